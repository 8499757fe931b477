// An engine system: a module (physics, input, tweens, rendering...) that the frame loop
// calls at fixed points. Systems are created on first use through Engine::GetSystem<T>().
#pragma once

namespace engine {

class Scene;

class System {
public:
    virtual ~System() = default;
    // Frame step 1: gather input.
    virtual void BeginFrame() {}
    // Frame step 3: after the FixedUpdate of every component, once per physics step.
    virtual void FixedStep(float /*dt*/) {}
    // Frame step 7: animators.
    virtual void Animate(float /*dt*/) {}
    // Frame step 9: tweens.
    virtual void LateTick(float /*dt*/) {}
    // Frame step 10: draw.
    virtual void Render() {}
    // Frame step 11, before destroyed objects are freed.
    virtual void EndFrame() {}
    // After a scene's objects were created and had their creation calls.
    virtual void SceneLoaded(Scene& /*scene*/) {}
    // Lower runs first within a step.
    virtual int order() const { return 0; }
};

}  // namespace engine
