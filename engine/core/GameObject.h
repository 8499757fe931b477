// GameObject: a named scene object with a tag, a layer, an active flag, a Transform and
// its components. Objects are owned by their scene; code holds Refs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Transform;
template <class T>
class TypeBuilder;
class Component;
struct TypeInfo;

class GameObject : public Object {
public:
    // Creates an active object at the origin in the given scene (the active scene when null).
    static GameObject& Create(std::string name, Scene* scene = nullptr);
    // For loaders: the object (a root, or a child of `parent`) makes no lifecycle calls
    // until Lifecycle::Resume is called on its root.
    static GameObject& CreateSuspended(std::string name, Scene& scene, GameObject* parent);
    ~GameObject() override;
    static void Reflect(TypeBuilder<GameObject>& t);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Bumped whenever any object's layer changes: lets a cache of many layers skip its scan.
    static uint64_t layerChangeCount();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enable and disable hooks of the affected components run inside this call.
    void SetActive(bool active);

    Scene* scene() const { return scene_; }
    Transform& transform() const { return *transform_; }
    // "Root/Child/Grandchild" by names.
    std::string Path() const;
    std::string DebugName() const override { return Path(); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds a component created by the type registry (scene loading, cloning).
    Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo* type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;
    int childCount() const;
    GameObject& child(int index) const;

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Transform;
    friend void Destroy(Component*);
    GameObject(std::string name, Scene* scene);
    Component& Attach(std::unique_ptr<Component> component, const TypeInfo* type);
    void RefreshActive();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool suspended_ = false;  // under construction: no lifecycle calls yet
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at once: disable and destroy hooks run inside the call and every Ref to it
// (and to its children and components) stops being alive. Memory is freed at frame end.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Marks a root object (and so its subtree) to survive scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->SetPhaseMask(PhaseMaskOf<T>());
    T& ref = *component;
    Attach(std::move(component), nullptr);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->alive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->alive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < childCount(); ++i)
        if (T* t = child(i).GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject())
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine

#include "engine/core/Transform.h"
