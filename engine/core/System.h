// An engine system: a module (physics, input, tweens, rendering...) that the frame loop
// calls at fixed points. Systems are created on first use through Engine::GetSystem<T>().
#pragma once

namespace engine {

class Scene;

// Where a system stands among the others within each frame step; earlier values run first,
// systems of equal order run in no particular order.
enum class SystemOrder : int {
    // The touch-input layer takes this frame's platform events and scripted input, so that
    // every later system sees them.
    Input = -1000,
    // Finished HTTP transfers reach their requests, before anything reads a request.
    Transfers = -100,
    // Everything without a reason to go elsewhere.
    Default = 0,
    // Path agents plan once input and the services have had their frame start.
    Navigation = 50,
    // Drawing, after every other system's render step.
    Render = 1000,
};

class System {
public:
    virtual ~System() = default;
    // Frame step 1, frame start: input gathering, finished HTTP transfers, ad and analytics
    // stand-ins, the audio clock, path agents.
    virtual void BeginFrame() {}
    // Frame step 3, once per physics step after the FixedUpdate of every component: the
    // physics step and its contact and trigger calls.
    virtual void FixedStep(float /*dt*/) {}
    // Frame step 7: animator transitions, state-behaviour hooks, animation events.
    virtual void Animate(float /*dt*/) {}
    // Frame step 9, late tick after LateUpdate: tweens, particles.
    virtual void LateTick(float /*dt*/) {}
    // Frame step 10: drawing the scene and the UI on top.
    virtual void Render() {}
    // Frame step 11, before destroyed objects are freed: sounds follow their sources' volume
    // and let go of sources that are gone.
    virtual void EndFrame() {}
    // After a scene's objects were created and had their creation calls: baking what is
    // derived from the scene (the walkable grid).
    virtual void SceneLoaded(Scene& /*scene*/) {}
    virtual SystemOrder order() const { return SystemOrder::Default; }
};

}  // namespace engine
