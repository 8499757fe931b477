// Graphic: the base of what a canvas draws (images, texts). A graphic that is a raycast target
// catches pointers over its rect, for its own object's controls or its parents'.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);
    // The placement on the same object; null when it has none (then it is not drawn).
    RectTransform* rectTransform() const;

protected:
    Graphic() = default;
};

}  // namespace engine
