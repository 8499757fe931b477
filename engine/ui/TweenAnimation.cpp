/*
 * Turns a running clock into a loop number and a progress in 0..1, eases that, and writes the
 * result to one transform property. Restart and Play take the resting value before they set
 * playing_; until then Update does nothing. Read and Write pick the property by the same rule, so
 * a value taken by one can be put back by the other.
 */
#include "engine/ui/TweenAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TweenAnimation::Reflect(TypeBuilder<TweenAnimation>& t) {
    t.Field("target", &TweenAnimation::target);
    t.Field("punch", &TweenAnimation::punch);
    t.Field("punchAmount", &TweenAnimation::punchAmount);
    t.Field("vibrato", &TweenAnimation::vibrato).Range(1.f, 20.f);
    t.Field("damping", &TweenAnimation::damping).Range(0.f, 1.f);
    t.Field("from", &TweenAnimation::from);
    t.Field("to", &TweenAnimation::to);
    t.Field("duration", &TweenAnimation::duration).Range(0.f, 60.f);
    t.Field("delay", &TweenAnimation::delay).Range(0.f, 60.f);
    t.Field("loops", &TweenAnimation::loops);
    t.Field("loopType", &TweenAnimation::loopType);
    t.Field("ease", &TweenAnimation::ease);
    t.Field("autoplay", &TweenAnimation::autoplay);
    t.Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
    t.Method("Restart", &TweenAnimation::Restart);
    t.Method("Play", &TweenAnimation::Play);
    t.Method("Pause", &TweenAnimation::Pause);
}

void TweenAnimation::OnEnable() {
    if (autoplay) Restart();
}

void TweenAnimation::OnDisable() {
    playing_ = false;
    // A punch cut short would leave its object swollen or shifted.
    if (punch && restCaptured_) Write(rest_);
}

// The first pose is written at once, so it already shows while the delay runs. CaptureRest has to
// come before ApplyProgress, because a punch is added to rest_.
void TweenAnimation::Restart() {
    CaptureRest();
    elapsed_ = 0.f;
    finished_ = false;
    playing_ = true;
    ApplyProgress(0.f);
}

void TweenAnimation::Play() {
    if (finished_) {
        Restart();
        return;
    }
    CaptureRest();
    playing_ = true;
}

void TweenAnimation::Pause() {
    playing_ = false;
}

void TweenAnimation::Update() {
    if (!playing_) return;
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = elapsed_ - delay;
    if (t < 0.f) return;
    auto forward = [&](long loop) { return loopType == LoopType::Restart || loop % 2 == 0; };
    // Kept ahead of the division by duration. The tween ends here in one step whatever loops says,
    // even -1.
    if (duration <= 0.f) {
        if (punch)
            Write(rest_);
        else
            ApplyProgress(1.f);
        playing_ = false;
        finished_ = true;
        return;
    }
    // With duration 0.3 and t 0.75 the quotient is 2.5: loop 2, and local comes out as 0.5 below.
    long loop = static_cast<long>(std::floor(t / duration));
    if (loops >= 0 && loop >= std::max(loops, 1)) {
        // A yoyo of 2 loops ends on loop 1, which runs backward, so it finishes at progress 0.
        if (punch)
            Write(rest_);
        else
            ApplyProgress(forward(std::max(loops, 1) - 1) ? 1.f : 0.f);
        playing_ = false;
        finished_ = true;
        return;
    }
    float local = (t - static_cast<float>(loop) * duration) / duration;
    ApplyProgress(forward(loop) ? local : 1.f - local);
}

// Taken once only: a second reading in mid-swing would make the displaced value the new rest, and
// repeated punches would drift.
void TweenAnimation::CaptureRest() {
    if (restCaptured_) return;
    rest_ = Read();
    restCaptured_ = true;
}

void TweenAnimation::ApplyProgress(float progress) {
    float e = Evaluate(ease, progress);
    if (punch) {
        // One unit of vibrato is one half wave, so the swings alternate between punchAmount and
        // its opposite. With vibrato 1, damping 0.5 and e 0.5 the swing is 1 and the fade 0.75: an
        // amount of 0.2 adds 0.15.
        float swing = std::sin(math::kPi * static_cast<float>(std::max(vibrato, 1)) * e);
        Write(rest_ + punchAmount * swing * (1.f - math::Clamp01(damping) * e));
    } else {
        Write(from + (to - from) * e);
    }
}

Vec3 TweenAnimation::Read() const {
    const Transform& t = transform();
    switch (target) {
        case TweenTarget::Scale:
            return t.localScale();
        case TweenTarget::Position:
            if (const auto* rt = GetComponent<RectTransform>())
                return Vec3(rt->anchoredPosition, 0.f);
            return t.localPosition();
        case TweenTarget::Rotation:
            return t.localEulerAngles();
    }
    return Vec3(0.f);
}

void TweenAnimation::Write(const Vec3& value) {
    Transform& t = transform();
    switch (target) {
        case TweenTarget::Scale:
            t.SetLocalScale(value);
            return;
        case TweenTarget::Position:
            if (auto* rt = GetComponent<RectTransform>())
                rt->anchoredPosition = Vec2(value);
            else
                t.SetLocalPosition(value);
            return;
        case TweenTarget::Rotation:
            t.SetLocalEulerAngles(value);
            return;
    }
}

REGISTER_TYPE(TweenAnimation)

}  // namespace engine
