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

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"
