/*
 * Each setter looks its tween up again by slot and id, changes the stored settings in place and
 * returns the handle for chaining. Without a system or a matching live record the call changes
 * nothing.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

TweenSystem* Tweens() {
    return Engine::Get().FindSystem<TweenSystem>();
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Overshoot and period are reset as well, so values given for an earlier ease do not carry
    // over.
    return SetEase(ease, DefaultOvershoot(ease), 0.f);
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot, float period) {
    if (TweenSystem* s = Tweens())
        if (auto* r = s->Find(*this)) {
            r->ease = ease;
            r->overshoot = overshoot;
            r->period = period;
        }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenSystem* s = Tweens())
        if (auto* r = s->Find(*this)) {
            // Any negative count becomes -1, which is endless; 0 becomes 1.
            r->loops = loops < 0 ? -1 : std::max(loops, 1);
            r->loopType = type;
        }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenSystem* s = Tweens())
        if (auto* r = s->Find(*this)) {
            r->relative = relative;
            // A started tween has already worked out its end from the earlier setting, so it is
            // resolved again; otherwise the first step does it.
            if (r->started) TweenSystem::ResolveEnd(*r);
        }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenSystem* s = Tweens())
        if (s->Find(*this)) s->callbacks_[slot_].onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill() {
    if (TweenSystem* s = Tweens())
        if (auto* r = s->Find(*this)) s->Retire(*r);
}

bool TweenHandle::active() const {
    const TweenSystem* s = Tweens();
    return s && s->Find(*this);
}

}  // namespace engine
