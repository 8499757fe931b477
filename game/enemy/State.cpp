/*
 * Registers the common state type, which has no fields to reflect.
 */
#include "game/enemy/State.h"

#include "engine/reflect/TypeRegistry.h"

void State::Reflect(engine::TypeBuilder<State>&) {}
REGISTER_TYPE(State)
