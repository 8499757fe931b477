#include "game/props/DisableAfterTime.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void DisableAfterTime::Reflect(TypeBuilder<DisableAfterTime>& t) {
    t.Field("Timer", &DisableAfterTime::Timer);
}
REGISTER_TYPE(DisableAfterTime)

void DisableAfterTime::OnEnable() {
    StartRoutine(DisableTimer());
}

// A wait cut short by switching off is dropped; the next activation counts afresh.
void DisableAfterTime::OnDisable() {
    StopAllRoutines();
}

Routine DisableAfterTime::DisableTimer() {
    co_await Wait(static_cast<float>(Timer));
    gameObject().SetActive(false);
}
