// The player's health and stamina, the hurt reaction and the damage and death events.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Text.h"
#include "game/common/DamageType.h"

class PlayerStats : public engine::Component {
public:
    int MaxHealth = 0;
    // Start overwrites this with MaxHealth, so a value set in the scene does not survive it.
    int currentHealth = 0;
    engine::Ref<engine::Text> HealthIndicator;
    float MaxStamina = 0.f;
    float currentStamina = 0.f;
    engine::Ref<engine::Text> StaminaIndicator;
    engine::Ref<engine::GameObject> DamageEffect;
    engine::Ref<engine::AudioSource> EffectSource;
    engine::AssetRef<engine::AudioClip> FallDamageAudio;
    // May be empty, in which case a hit other than a fall plays no sound.
    std::vector<engine::AssetRef<engine::AudioClip>> HitGrunts;
    // Raised for each hit on a living player, the fatal one included, and ahead of OnDeath.
    engine::SceneEvent OnTakeDamage;
    engine::SceneEvent OnDeath;
    // Set by TakeDamage and cleared by ResetHealth; RestoreHealth does not touch it.
    bool isDead = false;

    static void Reflect(engine::TypeBuilder<PlayerStats>& t);

    void Start() override;

    void TakeDamage(int Damage, DamageType _DamageType);
    void RestoreHealth(int Amnt);
    void ResetHealth();

private:
    void ShowHealth();
};
