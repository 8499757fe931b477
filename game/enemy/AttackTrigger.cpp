/*
 * Turns a contact into melee damage: the touched object must carry the target tag and a
 * PlayerStats component, and the amount is drawn at random for each hit.
 */
#include "game/enemy/AttackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/PlayerStats.h"

using namespace engine;

void AttackTrigger::Reflect(TypeBuilder<AttackTrigger>& t) {
    t.Field("TargetTag", &AttackTrigger::TargetTag);
    t.Field("minDamageAmnt", &AttackTrigger::minDamageAmnt);
    t.Field("maxDamageAmnt", &AttackTrigger::maxDamageAmnt);
}
REGISTER_TYPE(AttackTrigger)

void AttackTrigger::Start() {
    // Off until the first swing arms it.
    gameObject().SetActive(false);
}

void AttackTrigger::OnTriggerEnter(Collider& other) {
    GameObject& touched = other.gameObject();
    Log::Info(touched.name());
    // An object that fails this test or the next leaves the volume armed, so touching a wall first
    // does not use up the swing.
    if (!touched.CompareTag(TargetTag)) return;
    PlayerStats* stats = touched.GetComponent<PlayerStats>();
    if (!stats) return;
    currentTarget = stats;
    // With a minimum of 10 and a maximum of 15 the damage is 10 to 14.
    stats->TakeDamage(Random::Range(minDamageAmnt, maxDamageAmnt), DamageType::MeleeDamage);
    gameObject().SetActive(false);
}
