#include "game/props/SpriteAnimator.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void SpriteAnimator::Reflect(TypeBuilder<SpriteAnimator>& t) {
    t.Field("targetImage", &SpriteAnimator::targetImage);
    t.Field("frames", &SpriteAnimator::frames);
    t.Field("frameRate", &SpriteAnimator::frameRate);
    t.Field("currentFrame", &SpriteAnimator::currentFrame);
    t.Field("timer", &SpriteAnimator::timer);
}
REGISTER_TYPE(SpriteAnimator)

// At most one frame advances per engine frame; time beyond the threshold is dropped. A
// frame rate of 0 makes the threshold infinite, so the image never changes.
void SpriteAnimator::Update() {
    if (frames.empty()) return;
    timer += Time::deltaTime();
    if (timer >= 1.f / frameRate) {
        currentFrame = (currentFrame + 1) % static_cast<int>(frames.size());
        targetImage->sprite = frames[static_cast<size_t>(currentFrame)];
        timer = 0.f;
    }
}
