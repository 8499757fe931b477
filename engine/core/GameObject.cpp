/*
 * Builds game objects, keeps their active state and removes them or their components. A new object
 * starts inactive and gets its Transform, then joins its scene, and only then can its real state
 * be worked out. RefreshActive passes a change to Lifecycle, which runs the hooks and calls
 * RefreshActive on the children, so the change travels down the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    // activeInHierarchy_ is still false here, so Attach stores the Transform without waking it;
    // that waits for the first activation.
    Attach(std::move(transform), nullptr);
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = &SceneManager::ActiveSceneOrCreate();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& object = *owned;
    scene->Add(std::move(owned));
    object.RefreshActive();
    return object;
}

GameObject& GameObject::CreateSuspended(std::string name, Scene& scene, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject& object = *owned;
    scene.Add(std::move(owned));
    // Only a root carries the flag. A child stays inactive because its parent's activeInHierarchy_
    // is false, so one Resume on the root can wake the whole tree.
    if (parent)
        object.transform().SetParent(&parent->transform(), false);
    else
        object.suspended_ = true;
    return object;
}

namespace {

uint64_t layerChanges = 0;

}  // namespace

uint64_t GameObject::layerChangeCount() {
    return layerChanges;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range for " + Path());
        return;
    }
    if (layer != layer_) ++layerChanges;
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (destroying_ || activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    GameObject* parent = parentObject();
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    bool now = activeSelf_ && parentActive && !suspended_ && !destroying_;
    // An unchanged result ends the walk: switching a parent off does not visit what lies below a
    // child that was already off.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks run, because Lifecycle and the children's own RefreshActive read it.
    activeInHierarchy_ = now;
    if (now)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (GameObject* p = parentObject(); p; p = p->parentObject()) path = p->name_ + "/" + path;
    return path;
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

int GameObject::childCount() const {
    return transform_->childCount();
}

GameObject& GameObject::child(int index) const {
    return transform_->GetChild(index)->gameObject();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c.owner_ = this;
    c.type_ = type ? type : TypeRegistry::FindByType(typeid(c));
    components_.push_back(std::move(component));
    Engine::Get().phases().Register(&c);
    // The component is already owned and in the list, so its Awake can find it through the object.
    // On an inactive object, Awake waits until the object is first activated.
    if (activeInHierarchy_) Lifecycle::Wake(c);
    return c;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
    return Attach(std::move(component), type);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->alive() && c->type_ && c->type_->IsA(type)) return c.get();
    return nullptr;
}

void Destroy(GameObject* object) {
    if (!object || !object->alive()) return;
    Lifecycle::DestroyObject(*object);
}

void Destroy(Component* component) {
    if (!component || !component->alive()) return;
    // transform() dereferences transform_ without a check, so the Transform has to last as long as
    // its object.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("A Transform cannot be destroyed on its own: " + component->DebugName());
        return;
    }
    Lifecycle::DestroyComponent(*component);
    GameObject& owner = component->gameObject();
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == component) {
            // Ownership passes on instead of ending here, so a hook of this component that is
            // still on the call stack keeps valid memory.
            Engine::Get().scenes().Bury(std::move(*it));
            list.erase(it);
            break;
        }
}

void DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    SceneManager::PersistentScene().Adopt(root.gameObject());
}

}  // namespace engine
