/*
 * Fronts TweenSystem with one call per property: each start call packs its arguments into the
 * shared Start form and returns the handle, and no state is kept here. Starting goes through
 * GetSystem, while Kill and IsTweening use FindSystem and take a null result to mean that nothing
 * is running.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

TweenSystem& Tweens() {
    return Engine::Get().GetSystem<TweenSystem>();
}

}  // namespace

TweenHandle Tween::Move(Transform& target, const Vec3& position, float duration) {
    return Tweens().Start(TweenProperty::Position, target, position, duration);
}

TweenHandle Tween::LocalMove(Transform& target, const Vec3& localPosition, float duration) {
    return Tweens().Start(TweenProperty::LocalPosition, target, localPosition, duration);
}

TweenHandle Tween::LocalRotate(Transform& target, const Vec3& eulerDegrees, float duration) {
    return Tweens().Start(TweenProperty::LocalRotation, target, eulerDegrees, duration);
}

TweenHandle Tween::Scale(Transform& target, const Vec3& scale, float duration) {
    return Tweens().Start(TweenProperty::Scale, target, scale, duration);
}

TweenHandle Tween::ScaleX(Transform& target, float x, float duration) {
    // The value fills all three components, so the axis picked when stepping finds it there; the
    // other two are not written to the target.
    return Tweens().Start(TweenProperty::ScaleX, target, Vec3(x), duration);
}

TweenHandle Tween::ScaleY(Transform& target, float y, float duration) {
    return Tweens().Start(TweenProperty::ScaleY, target, Vec3(y), duration);
}

TweenHandle Tween::ScaleZ(Transform& target, float z, float duration) {
    return Tweens().Start(TweenProperty::ScaleZ, target, Vec3(z), duration);
}

TweenHandle Tween::Value(const Object& owner, float from, float to, float duration,
                         std::function<void(float)> apply) {
    // The end travels in the vector's x and the start as its own argument, because a plain float
    // has no transform to read a start from.
    return Tweens().Start(TweenProperty::Value, owner, Vec3(to), duration, from, std::move(apply));
}

int Tween::Kill(const Object& target) {
    TweenSystem* s = Engine::Get().FindSystem<TweenSystem>();
    return s ? s->Kill(target) : 0;
}

bool Tween::IsTweening(const Object& target) {
    const TweenSystem* s = Engine::Get().FindSystem<TweenSystem>();
    return s && s->IsTweening(target);
}

}  // namespace engine
