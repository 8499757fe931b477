// Tweens: a transform property (or any float) driven from its value at the tween's start
// to an end value over a duration in game time, with an ease and loops. They stand still
// at time scale 0. Several tweens on one target run side by side; the one that writes
// last in a frame wins. A tween whose target is destroyed ends quietly.
//
//   Tween::LocalRotate(door, openEuler, 0.5f);            // out-quad, shortest way
//   Tween::Scale(head, {0, 0, 1.3f}, 0.15f).SetRelative().SetEase(Ease::Flash)
//       .SetLoops(2, LoopType::Yoyo);
//   Tween::Kill(door);                                    // stop where it stands
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

class Tween {
public:
    // World position.
    static TweenHandle Move(Transform& target, const Vec3& position, float duration);
    static TweenHandle LocalMove(Transform& target, const Vec3& localPosition, float duration);
    // Local rotation to Euler degrees, the shortest way round.
    static TweenHandle LocalRotate(Transform& target, const Vec3& eulerDegrees, float duration);
    // Local scale: all axes, or one axis leaving the others to whoever else writes them.
    static TweenHandle Scale(Transform& target, const Vec3& scale, float duration);
    static TweenHandle ScaleX(Transform& target, float x, float duration);
    static TweenHandle ScaleY(Transform& target, float y, float duration);
    static TweenHandle ScaleZ(Transform& target, float z, float duration);
    // A float from `from` to `to` handed to `apply` each frame; ends when `owner` dies.
    static TweenHandle Value(const Object& owner, float from, float to, float duration,
                             std::function<void(float)> apply);

    // Stops every tween of a target where it stands, without completing them; returns how
    // many were running.
    static int Kill(const Object& target);
    static bool IsTweening(const Object& target);
};

}  // namespace engine
