/*
 * Manages ownership of a coroutine frame and records in its promise what a suspended routine waits
 * for. The Wait functions only build an awaiter; co_await then calls await_suspend, which fills
 * the promise.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        // Cleared so that the frame is not destroyed a second time by the other Routine.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    const Clock& clock = Engine::Get().clock();
    auto& p = h.promise();
    p.wait = kind;
    p.suspendedFrame = clock.frame();
    p.until = std::move(until);
    // The wake time belongs to the clock of its kind: Wait(3) at game time 10 gives 13.
    if (kind == WaitKind::GameTime) p.wakeAt = clock.time() + seconds;
    if (kind == WaitKind::RealTime) p.wakeAt = clock.realtime() + seconds;
}

WaitAwaiter Wait(float seconds) {
    return {WaitKind::GameTime, seconds, {}};
}
WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealTime, seconds, {}};
}
WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, std::move(condition)};
}

}  // namespace engine
