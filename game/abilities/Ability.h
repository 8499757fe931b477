// A counted ability's HUD button. Only what the level hub calls is here so far; the counts,
// the use and the refill come with the abilities themselves. The type is not registered,
// so no scene can carry one yet.
#pragma once

#include "engine/core/Component.h"

class Ability : public engine::Component {
public:
    void RefreshAbility();
    void WatchAdToGetAbility();
};
