// Whether a physics query reports trigger volumes.
#pragma once

namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers() says (on unless changed)
    Collide,    // triggers are reported
    Ignore,     // triggers are passed over
};

}  // namespace engine
