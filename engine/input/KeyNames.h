// Key names: the enumerator names of KeyCode ("LeftShift", "Space", "E"), for text that
// names keys (scripted playthroughs, settings files).
#pragma once

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

// The key with this name, compared without regard to case ("leftshift" is LeftShift);
// nothing for a name no key has.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The name of a key ("" for a code no key has).
std::string_view KeyCodeName(KeyCode code);

}  // namespace engine
