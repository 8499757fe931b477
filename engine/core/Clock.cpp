#include "engine/core/Clock.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Rounding slack so that steps summing to a whole fixed step are not one step short.
constexpr double kStepSlack = 1e-9;

}  // namespace

void Clock::SetTimeScale(float scale) {
    timeScale_ = scale < 0.f ? 0.f : scale;
}

void Clock::BeginFrame(float realDelta) {
    realtime_ += realDelta;
    unscaledDelta_ = std::min(std::max(realDelta, 0.f), Time::kMaxDelta);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frame_;
}

int Clock::TakeFixedSteps() {
    fixedAccumulator_ += delta_;
    int steps = 0;
    while (fixedAccumulator_ + kStepSlack >= Time::kFixedStep && steps < kMaxFixedSteps) {
        fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
    }
    if (steps == kMaxFixedSteps) fixedAccumulator_ = 0.0;
    return steps;
}

}  // namespace engine
