// The level's state: level number and quota, banked value, pause flag, and the swap to the
// death camera and back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/render/ParticleSystem.h"

class FirstPersonController;
class PlayerInputs;
class ValueableObject;
class Ability;

class GameManager : public engine::Component {
public:
    // Claimed in Awake, so other components should read it from Start onwards.
    static inline engine::Ref<GameManager> instance;

    engine::Ref<engine::GameObject> Env;
    engine::Ref<FirstPersonController> _Player;
    engine::Ref<engine::CharacterController> _PlayerController;
    engine::Ref<engine::Transform> PlayerCam;
    engine::Ref<engine::Transform> DeathCam;
    engine::Ref<PlayerInputs> PlayerInput;
    int currentLevel = 0;
    std::vector<int> LevelQuotas;
    // Computed in Start, which overwrites a value set in the scene.
    int TargetValue = 0;
    // Compared with TargetValue when the player returns to the truck; reaching it exactly is
    // enough.
    int CurrentValue = 0;
    engine::Ref<engine::ParticleSystem> BreakParticle;
    engine::Ref<ValueableObject> currentItem;
    engine::Ref<engine::Transform> StartPos;
    // Just a flag: time is stopped separately through the time scale, and a player's death sets
    // this without stopping time.
    bool isPaused = false;
    std::vector<engine::Ref<Ability>> PlayerAbilities;

    static void Reflect(engine::TypeBuilder<GameManager>& t);

    void Awake() override;
    void Start() override;

    void PlayerDie();
    void PlayerRevive();
    void RefreshAbilities();

    // Start uses the same number as a literal for the tutorial quota, so change both together.
    static constexpr int kFallbackQuota = 1000;
};
