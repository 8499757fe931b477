// Clone from a template: copies an object and its children field by field through the
// type registry. References that point inside the copied tree point to the copies;
// references to anything else keep pointing at the original targets.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// The copy is placed under `parent` (or at the root of the parent's or the active scene)
// at the given world pose, or at the template's pose. Creation calls run inside the call.
// Null, with an error line, when the template is gone.
GameObject* Instantiate(const GameObject& original, std::optional<Vec3> position = std::nullopt,
                        std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);

}  // namespace engine
