// Internal: the activation, enable and destruction rules shared by GameObject and
// Component.
#pragma once

namespace engine {

class GameObject;
class Component;

class Lifecycle {
public:
    // Awake (first time), OnEnable and the Start queue for an object that became active
    // in the hierarchy, then its children.
    static void Activate(GameObject& object);
    // OnDisable for an object that stopped being active in the hierarchy; ends routines.
    static void Deactivate(GameObject& object);
    static void EnableComponent(Component& c);
    static void DisableComponent(Component& c);
    // Awake + OnEnable of one component on an active object.
    static void Wake(Component& c);
    static void DestroyObject(GameObject& object);
    static void DestroyComponent(Component& c);
    // Clears the suspended flag of a subtree built by a loader and activates it.
    static void Resume(GameObject& root);
};

}  // namespace engine
