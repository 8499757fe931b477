/*
 * UseAbility takes the pack out of the hand at once and leaves the rest to the AbilityTimer
 * routine, which runs on the pack itself and ends by destroying it.
 */
#include "game/abilities/HealthPack.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/abilities/Ability.h"
#include "game/player/PlayerStats.h"

using namespace engine;

void HealthPack::Reflect(TypeBuilder<HealthPack>& t) {
    t.Base<AbilityItem>();
    t.Field("RestoreAmount", &HealthPack::RestoreAmount);
    t.Field("_PlayerStats", &HealthPack::_PlayerStats);
    t.Field("_Particle", &HealthPack::_Particle);
    t.Field("_Abiltity", &HealthPack::_Abiltity);
    t.Field("Mesh", &HealthPack::Mesh);
}
REGISTER_TYPE(HealthPack)

void HealthPack::UseAbility() {
    OnUseAbility.Invoke();
    _Abiltity->RemoveAbility();
    LeaveHand();
    StartRoutine(AbilityTimer());
}

Routine HealthPack::AbilityTimer() {
    _Particle->transform().SetParent(&_PlayerStats->transform(), true);
    // Only the mesh is hidden. Switching off the whole object would make EmptyHand take the pack
    // for finished and destroy it before the heal.
    Mesh->SetActive(false);
    _Particle->Play();
    AbilitySound->Play();
    co_await Wait(0.5f);
    _PlayerStats->RestoreHealth(RestoreAmount);
    co_await Wait(2.f);
    // The particle comes back from the player so that it does not stay attached there once the
    // pack is gone.
    _Particle->transform().SetParent(&transform(), true);
    Destroy(&gameObject());
}
