// A flip-book for a UI image: shows its frames in turn at a frame rate, wrapping round.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class SpriteAnimator : public engine::Component {
public:
    engine::Ref<engine::Image> targetImage;
    std::vector<engine::AssetRef<engine::Sprite>> frames;
    float frameRate = 10.f;  // frames per second

    static void Reflect(engine::TypeBuilder<SpriteAnimator>& t);

    void Update() override;

    // Index of the frame shown last, and game time since the last change (readable by
    // tests and scenarios).
    int currentFrame = 0;
    float timer = 0.f;
};
