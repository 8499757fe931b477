/*
 * Exposes the sprite and fill fraction to reflection, on top of the fields Graphic registers.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("fillAmount", &Image::fillAmount).Range(0.f, 1.f);
}

REGISTER_TYPE(Image)

}  // namespace engine
