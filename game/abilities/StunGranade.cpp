/*
 * UseAbility turns the held item into a physics body, pushes it away and starts the fuse.
 * ExplosionSequence then plays the blast and puts each monster it finds into its stun state. The
 * grenade does not destroy itself: it only switches off, and AbilityController destroys it when
 * the hand is next emptied.
 */
#include "game/abilities/StunGranade.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/abilities/Ability.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/StunState.h"

using namespace engine;

void StunGranade::Reflect(TypeBuilder<StunGranade>& t) {
    t.Base<AbilityItem>();
    t.Field("ThrowForce", &StunGranade::ThrowForce);
    t.Field("col", &StunGranade::col);
    t.Field("rb", &StunGranade::rb);
    t.Field("ThrowDir", &StunGranade::ThrowDir);
    t.Field("ExplosionParticle", &StunGranade::ExplosionParticle);
    t.Field("_Abiltity", &StunGranade::_Abiltity);
    t.Field("_TargetLayer", &StunGranade::_TargetLayer);
    t.Field("CountDownSfx", &StunGranade::CountDownSfx);
    t.Field("ExplosionSfx", &StunGranade::ExplosionSfx);
    t.Field("ExplosionRange", &StunGranade::ExplosionRange);
}
REGISTER_TYPE(StunGranade)

void StunGranade::UseAbility() {
    OnUseAbility.Invoke();
    _Abiltity->RemoveAbility();
    transform().SetParent(nullptr, true);
    col->SetEnabled(true);
    // A kinematic body ignores forces, so this has to come before AddForce.
    rb->isKinematic = false;
    rb->AddForce(ThrowDir->forward() * ThrowForce, ForceMode::Impulse);
    AbilitySound->PlayOneShot(CountDownSfx);
    LeaveHand();
    StartRoutine(ExplosionSequence());
}

Routine StunGranade::ExplosionSequence() {
    co_await Wait(kFuse);
    // The particle is detached first, as it would otherwise go dark with the grenade on the next
    // line.
    ExplosionParticle->transform().SetParent(nullptr, true);
    gameObject().SetActive(false);
    ExplosionParticle->Play();
    AbilitySound->PlayOneShot(ExplosionSfx);
    Physics::OverlapSphere(transform().position(), ExplosionRange, hits_, _TargetLayer);
    for (const Ref<Collider>& hit : hits_) {
        // The list holds references, and one may have died by its turn, for example through an
        // earlier monster's state change.
        if (!hit.alive()) continue;
        if (auto* monster = hit->gameObject().GetComponent<AI_Manager>())
            monster->ChangeState(monster->stunState.get());
    }
}
