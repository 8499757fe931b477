// The monster's melee hit volume: armed by the attack state at each swing, it hurts the
// first tagged player it touches once and switches its own object off.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeFwd.h"

class PlayerStats;

class AttackTrigger : public engine::Component {
public:
    std::string TargetTag;
    int minDamageAmnt = 0;
    int maxDamageAmnt = 0;  // exclusive

    static void Reflect(engine::TypeBuilder<AttackTrigger>& t);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<PlayerStats> currentTarget;
};
