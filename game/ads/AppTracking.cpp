/*
 * Starts a routine that waits for `delay` and then calls ShowTracking, which is also registered so
 * that it can be reached by name.
 */
#include "game/ads/AppTracking.h"

#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void AppTracking::Reflect(TypeBuilder<AppTracking>& t) {
    t.Field("delay", &AppTracking::delay);
    t.Method("ShowTracking", &AppTracking::ShowTracking);
}
REGISTER_TYPE(AppTracking)

void AppTracking::Start() {
    StartRoutine(Prompt());
}

Routine AppTracking::Prompt() {
    co_await Wait(delay);
    ShowTracking();
}
