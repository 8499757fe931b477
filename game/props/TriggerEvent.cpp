/*
 * Checks each entering collider, raises the event on the first tag match, then latches and
 * deactivates the object.
 */
#include "game/props/TriggerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void TriggerEvent::Reflect(TypeBuilder<TriggerEvent>& t) {
    t.Field("TagName", &TriggerEvent::TagName);
    t.Field("OnTriggerEvent", &TriggerEvent::OnTriggerEvent);
    t.Field("Triggered", &TriggerEvent::Triggered);
}
REGISTER_TYPE(TriggerEvent)

void TriggerEvent::OnTriggerEnter(Collider& other) {
    // The flag outlasts deactivation, so switching the object back on does not rearm it.
    if (Triggered) return;
    if (!other.gameObject().CompareTag(TagName)) return;
    OnTriggerEvent.Invoke();
    Triggered = true;
    gameObject().SetActive(false);
}
