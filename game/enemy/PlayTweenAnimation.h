// The monster head's tweens: a pulse at every swing, a droop when stunned and the way back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/tween/TweenHandle.h"

class PlayTweenAnimation : public engine::Component {
public:
    engine::Ref<engine::Transform> Head;

    static void Reflect(engine::TypeBuilder<PlayTweenAnimation>& t);

    // A swing that comes while the last pulse still runs first puts the head back to the
    // scale it had before that pulse, so pulses never stack up.
    void PlayAttack();
    void PlayStun();
    void ReturnFromStun();

private:
    engine::TweenHandle pulse_;
    engine::Vec3 pulseBase_{1.f};
};
