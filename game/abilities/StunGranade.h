// The stun grenade: thrown from the hand, it explodes two seconds later and stuns every
// monster within its range.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/render/ParticleSystem.h"
#include "game/abilities/AbilityItem.h"

class Ability;

// The held item has its physics switched on only by UseAbility, so the collider and body play no
// part in the throw before that.
class StunGranade : public AbilityItem {
public:
    // Strength of the single impulse given along the forward axis of ThrowDir; 0 gives no push.
    float ThrowForce = 0.f;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> ThrowDir;
    engine::Ref<engine::ParticleSystem> ExplosionParticle;
    engine::Ref<Ability> _Abiltity;
    // Limits the blast query, so a monster whose colliders lie on other layers is not stunned.
    engine::LayerMask _TargetLayer;
    engine::AssetRef<engine::AudioClip> CountDownSfx;
    engine::AssetRef<engine::AudioClip> ExplosionSfx;
    float ExplosionRange = 0.f;

    static void Reflect(engine::TypeBuilder<StunGranade>& t);

    void UseAbility() override;

    // Seconds from the throw to the explosion, counted by the routine whether or not the grenade
    // has landed.
    static constexpr float kFuse = 2.f;

private:
    engine::Routine ExplosionSequence();

    std::vector<engine::Ref<engine::Collider>> hits_;
};
