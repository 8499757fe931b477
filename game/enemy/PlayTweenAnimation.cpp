/*
 * Runs tweens on a single head transform, through methods registered by name. Only the scale pulse
 * is tracked, by a handle and the scale from before it, because it can be cut short and restarted.
 */
#include "game/enemy/PlayTweenAnimation.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"

using namespace engine;

void PlayTweenAnimation::Reflect(TypeBuilder<PlayTweenAnimation>& t) {
    t.Field("Head", &PlayTweenAnimation::Head);
    t.Method("PlayAttack", &PlayTweenAnimation::PlayAttack);
    t.Method("PlayStun", &PlayTweenAnimation::PlayStun);
    t.Method("ReturnFromStun", &PlayTweenAnimation::ReturnFromStun);
}
REGISTER_TYPE(PlayTweenAnimation)

void PlayTweenAnimation::PlayAttack() {
    Transform* head = Head.get();
    if (!head) return;
    if (pulse_.active()) {
        pulse_.Kill();
        head->SetLocalScale(pulseBase_);
    }
    // Read after the restore above, or a mid-pulse scale would become the new base.
    pulseBase_ = head->localScale();
    // The offset is relative, so a z scale of 1 aims for 2.3; the second loop leads back, 0.3 s in
    // all.
    pulse_ = Tween::Scale(*head, {0.f, 0.f, 1.3f}, 0.15f)
                 .SetRelative()
                 .SetLoops(2, LoopType::Yoyo)
                 .SetEase(Ease::Flash);
}

void PlayTweenAnimation::PlayStun() {
    if (Transform* head = Head.get()) Tween::LocalRotate(*head, {90.f, 0.f, 0.f}, 0.4f);
}

void PlayTweenAnimation::ReturnFromStun() {
    if (Transform* head = Head.get()) Tween::LocalRotate(*head, {0.f, 0.f, 0.f}, 0.4f);
}
