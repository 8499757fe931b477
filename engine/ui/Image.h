// Image: a sprite (or a plain rectangle without one) tinted by the colour and stretched over
// its rect. fillAmount shows that fraction of it from the left.
#pragma once

#include "engine/core/Asset.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    float fillAmount = 1.f;

    static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace engine
