/*
 * Both entry points only log an error; neither changes any state.
 */
#include "game/abilities/Ability.h"

#include "engine/core/Log.h"

void Ability::RefreshAbility() {
    engine::Log::Error("Ability: abilities are not in this build");
}

void Ability::WatchAdToGetAbility() {
    engine::Log::Error("Ability: abilities are not in this build");
}
