// AnimatorSystem: steps every enabled animator on an active object once per frame, in the
// order they were first enabled, at the engine's animation step.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
public:
    void Add(Animator& animator);
    void Animate(float dt) override;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
