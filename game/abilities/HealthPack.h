// The health pack: used, it plays its effect on the player, heals half a second later and
// removes itself two seconds after that.
#pragma once

#include "engine/core/Routine.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/render/ParticleSystem.h"
#include "game/abilities/AbilityItem.h"

class Ability;
class PlayerStats;

class HealthPack : public AbilityItem {
public:
    int RestoreAmount = 0;
    engine::Ref<PlayerStats> _PlayerStats;
    engine::Ref<engine::ParticleSystem> _Particle;
    engine::Ref<Ability> _Abiltity;
    engine::Ref<engine::GameObject> Mesh;

    static void Reflect(engine::TypeBuilder<HealthPack>& t);

    void UseAbility() override;

private:
    engine::Routine AbilityTimer();
};
