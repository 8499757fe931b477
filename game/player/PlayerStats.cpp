/*
 * Holds the player's health and stamina and announces damage and death through events. TakeDamage
 * is the path into death and ResetHealth the path out of it, with isDead as the gate between them.
 * Methods that change health end in ShowHealth, so the indicator follows the stored number. The
 * indicator, the damage effect and the audio source are optional and skipped when unset.
 */
#include "game/player/PlayerStats.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void PlayerStats::Reflect(TypeBuilder<PlayerStats>& t) {
    t.Field("MaxHealth", &PlayerStats::MaxHealth);
    t.Field("currentHealth", &PlayerStats::currentHealth);
    t.Field("HealthIndicator", &PlayerStats::HealthIndicator);
    t.Field("MaxStamina", &PlayerStats::MaxStamina);
    t.Field("currentStamina", &PlayerStats::currentStamina);
    t.Field("StaminaIndicator", &PlayerStats::StaminaIndicator);
    t.Field("DamageEffect", &PlayerStats::DamageEffect);
    t.Field("EffectSource", &PlayerStats::EffectSource);
    t.Field("FallDamageAudio", &PlayerStats::FallDamageAudio);
    t.Field("HitGrunts", &PlayerStats::HitGrunts);
    t.Field("OnTakeDamage", &PlayerStats::OnTakeDamage);
    t.Field("OnDeath", &PlayerStats::OnDeath);
    t.Field("isDead", &PlayerStats::isDead);
    t.Method("RestoreHealth", &PlayerStats::RestoreHealth);
    t.Method("ResetHealth", &PlayerStats::ResetHealth);
}
REGISTER_TYPE(PlayerStats)

void PlayerStats::Start() {
    // Health and stamina begin at their maximums, whatever values the current fields held before.
    ResetHealth();
}

void PlayerStats::TakeDamage(int Damage, DamageType _DamageType) {
    // Hits after death are ignored, so OnDeath is not raised again until ResetHealth clears the
    // flag.
    if (isDead) return;
    currentHealth -= Damage;
    if (DamageEffect) DamageEffect->SetActive(true);
    if (EffectSource) {
        if (_DamageType == DamageType::FallDamage) {
            EffectSource->PlayOneShot(FallDamageAudio);
        } else if (!HitGrunts.empty()) {
            int pick = Random::Range(0, static_cast<int>(HitGrunts.size()));
            EffectSource->PlayOneShot(HitGrunts[static_cast<size_t>(pick)]);
        }
    }
    // Raised before the death check, so listeners can see health below zero: 10 minus a hit of 25
    // reads -15 here, with isDead still false.
    OnTakeDamage.Invoke();
    if (currentHealth <= 0) {
        // The flag and the zero are set before OnDeath, so listeners see the final state, and a
        // hit dealt from within one returns at once.
        isDead = true;
        currentHealth = 0;
        OnDeath.Invoke();
    }
    // Comes after the correction to zero, so the indicator does not show a negative number. It
    // also picks up a reset made by an OnDeath listener.
    ShowHealth();
}

void PlayerStats::RestoreHealth(int Amnt) {
    // Healing stops at the maximum: 90 + 25 with a MaxHealth of 100 gives 100. isDead is left as
    // it is; only ResetHealth clears it.
    currentHealth = std::min(currentHealth + Amnt, MaxHealth);
    ShowHealth();
}

void PlayerStats::ResetHealth() {
    currentHealth = MaxHealth;
    isDead = false;
    currentStamina = MaxStamina;
    ShowHealth();
}

void PlayerStats::ShowHealth() {
    if (HealthIndicator) HealthIndicator->text = std::to_string(currentHealth);
}
