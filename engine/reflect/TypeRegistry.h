// The type registry: each component (and each plain record used in designer data) lists
// its designer fields and bindable methods once, in a static Reflect function:
//
//   static void Reflect(TypeBuilder<PlayerStats>& t) {
//       t.Field("MaxHealth", &PlayerStats::MaxHealth).Range(1, 1000);
//       t.Method("ResetHealth", &PlayerStats::ResetHealth);
//   }
//   REGISTER_TYPE(PlayerStats)
//
// The same registry serves scene loading, cloning, JSON records, named timed calls and
// event bindings.
#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/reflect/TypeBuilder.h"

#define REGISTER_TYPE_NAMED(T, NAME)                                               \
    namespace {                                                                    \
    [[maybe_unused]] const bool registered_##NAME = (::engine::TypeOf<T>(), true); \
    }
#define REGISTER_TYPE(T) REGISTER_TYPE_NAMED(T, T)
