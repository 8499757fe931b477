/*
 * Two independent mechanisms act on a valuable. A freeze timer makes it kinematic and parents it
 * to a given transform after four seconds, unless a pick-up cancels the timer first. Collisions
 * wear down health and value while CanDamage is on, and refresh the price panel for the current
 * item. At zero health the item is hidden, not deleted.
 */
#include "game/valuables/ValueableObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/level/UI_Manager.h"
#include "game/valuables/PricePanel.h"

using namespace engine;

void ValueableObject::Reflect(TypeBuilder<ValueableObject>& t) {
    t.Field("ItemName", &ValueableObject::ItemName);
    t.Field("ItemValue", &ValueableObject::ItemValue);
    t.Field("rb", &ValueableObject::rb);
    t.Field("Hud", &ValueableObject::Hud);
    t.Field("ItemHealth", &ValueableObject::ItemHealth);
    t.Field("CanDamage", &ValueableObject::CanDamage);
    t.Method("ItemDestroyed", &ValueableObject::ItemDestroyed);
    t.Method("EnableDamageAfterTime", &ValueableObject::EnableDamageAfterTime);
}
REGISTER_TYPE(ValueableObject)

void ValueableObject::Start() {
    rb = GetComponent<Rigidbody>();
    ItemHealth = 100;
    Invoke("EnableDamageAfterTime", 3.f);
}

void ValueableObject::DisablePhysicsAfterTimer(Transform* t) {
    // A kinematic body counts as frozen already and starts no further timer.
    if (rb->isKinematic) return;
    TargetParent = t;
    freezeTimers_.push_back(StartRoutine(WaitTimer()));
}

Routine ValueableObject::WaitTimer() {
    // Each timer waits the same four seconds, so they finish in the order they started and the
    // front entry is the one ending here.
    co_await Wait(4.f);
    // This timer is done: it no longer waits to be cancelled by a pick-up.
    if (!freezeTimers_.empty()) freezeTimers_.erase(freezeTimers_.begin());
    rb->isKinematic = true;
    transform().SetParent(TargetParent.get(), true);
}

void ValueableObject::CancelFreezeTimers() {
    // The handles are cleared after stopping, so that later timers start from an empty list and
    // the front entry stays the oldest.
    for (RoutineHandle h : freezeTimers_) StopRoutine(h);
    freezeTimers_.clear();
}

void ValueableObject::ItemDestroyed() {
    GameManager& gm = *GameManager::instance;
    gm.BreakParticle->transform().SetPosition(transform().position());
    gm.BreakParticle->Play();
    gameObject().SetActive(false);
    UI_Manager::instance->_PricePanel->gameObject().SetActive(false);
    UI_Manager::instance->ShowHint("Item Destoryed");
}

void ValueableObject::OnCollisionEnter(const Collision& collision) {
    if (!CanDamage) return;
    GameObject* other = collision.gameObject.get();
    if (other && other->CompareTag("IgnoreCollision")) return;
    float impulse = glm::length(collision.impulse);
    // A hit must exceed 2 to count, so the lightest one that does takes 20 health.
    if (impulse <= 2.f) return;
    ItemHealth -= static_cast<int>(10.f * impulse);
    // The health percentage is applied to the already reduced value, so losses compound. From 200,
    // an impulse of 5 leaves 50 health and a value of 100; a further 2.5 leaves 25 health and a
    // value of 25.
    ItemValue =
        static_cast<int>(static_cast<float>(ItemHealth) / 100.f * static_cast<float>(ItemValue));
    UI_Manager::instance->ShowHint("Item Damaged");
    if (GameManager::instance->currentItem.get() == this)
        UI_Manager::instance->_PricePanel->PriceText->text = PricePanel::PriceOf(ItemValue);
    if (ItemHealth <= 0) ItemDestroyed();
}
