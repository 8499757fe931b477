/*
 * Manages ownership of coroutine frames and records what a suspended routine waits for. The Wait
 * functions only build a WaitAwaiter; its await_suspend stores the details in the promise.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        // Emptying the source leaves one owner, so the frame is not destroyed twice.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    Engine& e = Engine::Get();
    auto& p = h.promise();
    p.wait = kind;
    p.suspendedFrame = e.frame_;
    p.until = std::move(until);
    // The deadline is absolute: waiting 3 seconds at game time 10 stores 13.
    if (kind == WaitKind::GameTime) p.wakeAt = e.time_ + seconds;
    if (kind == WaitKind::RealTime) p.wakeAt = e.realtime_ + seconds;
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
