/*
 * Registers the fields that drawn elements share, and looks up the placement on each call instead
 * of keeping a pointer.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

REGISTER_TYPE(Graphic)

}  // namespace engine
