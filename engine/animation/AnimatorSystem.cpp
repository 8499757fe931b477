/*
 * Steps the registered animators once per call, skipping disabled ones, and sweeps out references
 * to destroyed ones only after the loop.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    animators_.emplace_back(animator);
}

void AnimatorSystem::Animate(float dt) {
    // Animators enabled during this pass wait for the next frame.
    const size_t count = animators_.size();
    bool anyGone = false;
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each turn, because a Step that adds an animator may reallocate the
        // vector.
        Animator* a = animators_[i].get();
        if (!a) {
            anyGone = true;
            continue;
        }
        if (!a->isActiveAndEnabled()) continue;
        try {
            a->Step(dt);
        } catch (...) {
            Engine::ReportException(a, "Animate");
        }
    }
    if (anyGone) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a.alive(); });
}

}  // namespace engine
