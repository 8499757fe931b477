// A valuable: name and value, its HUD marker, the timed freeze that lets it ride in the
// cart, a visible destruction, and the collision-damage rule behind the CanDamage switch.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeFwd.h"

class ValueableObject : public engine::Component {
public:
    std::string ItemName;
    int ItemValue = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> Hud;
    engine::Ref<engine::Transform> TargetParent;
    int ItemHealth = 100;
    // Off as shipped; a scene may switch it on (see the damage rule).
    bool CanDamage = false;

    static void Reflect(engine::TypeBuilder<ValueableObject>& t);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void DisablePhysicsAfterTimer(engine::Transform* t);
    void ItemDestroyed();
    // The grab beam took this valuable: freezes still waiting would pull it back into the cart.
    void CancelFreezeTimers();
    int waitingFreezeTimers() const { return static_cast<int>(freezeTimers_.size()); }

private:
    engine::Routine WaitTimer();
    void EnableDamageAfterTime() {}
    std::vector<engine::RoutineHandle> freezeTimers_;
};
