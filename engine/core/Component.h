// Component: the base of every behaviour on a game object, with the engine-called steps
// in frame order (see Engine.h for the order of one frame).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    std::string DebugName() const override;
    // The registered type, or null for unregistered (code-only) components.
    const TypeInfo* typeInfo() const { return type_; }

    // Looks on the same object.
    template <class T>
    T* GetComponent() const;

    // Engine-called steps. Each is optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Named timed calls, counted in game time; the name is a registered method of this
    // component's type. They end with the component.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float every);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Timed routines belong to this component: they end when its object is switched off
    // or destroyed. The first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class PhaseLists;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyCalled_ = false;

public:
    // Set by the engine: Start ran and the component is active and enabled.
    bool updatable() const { return started_ && enabledCalled_; }

    // Which per-frame steps a type overrides, so that the frame loop only visits those.
    enum Phase : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllPhases = 7 };
    uint8_t phaseMask() const { return phases_; }
    void SetPhaseMask(uint8_t mask) { phases_ = mask; }

private:
    uint8_t phases_ = kAllPhases;
};

template <class T>
constexpr uint8_t PhaseMaskOf() {
    uint8_t mask = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= Component::kLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= Component::kFixedUpdate;
    return mask;
}

}  // namespace engine

// GameObject completes the component lookups declared above.
#include "engine/core/GameObject.h"
