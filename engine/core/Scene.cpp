/*
 * Keeps a scene's game objects in one flat owning list and searches, moves and clears them. The
 * hierarchy lives in the transforms, so a root is simply an object without a parent. Dead objects
 * stay in the list until CollectGarbage hands them to the caller's graveyard, which is why the
 * queries filter on alive().
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->alive() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o->alive()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o->alive() || o->transform().parent() || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        // A miss does not end the search, since another root of the same name may hold the rest of
        // the path.
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    // Removes the emptied entry at once, because the other methods dereference each entry without
    // a null check.
    objects_.erase(it);
    return out;
}

void Scene::Adopt(GameObject& object) {
    if (object.scene_ != this && object.scene_) {
        if (auto owned = object.scene_->Release(object)) Add(std::move(owned));
    }
    // Children are visited even when the parent already belongs here, as each object is owned
    // separately and may sit in another scene.
    for (int i = 0; i < object.childCount(); ++i) Adopt(object.child(i));
}

void Scene::DestroyAll() {
    for (GameObject* root : rootObjects()) Destroy(root);
    loaded_ = false;
}

void Scene::CollectGarbage(std::vector<std::unique_ptr<GameObject>>& graveyard) {
    // The stable form keeps live objects in their relative order, which rootObjects, objects and
    // Find expose.
    auto firstDead = std::stable_partition(objects_.begin(), objects_.end(),
                                           [](const auto& o) { return o->alive(); });
    for (auto it = firstDead; it != objects_.end(); ++it) graveyard.push_back(std::move(*it));
    objects_.erase(firstDead, objects_.end());
}

}  // namespace engine
