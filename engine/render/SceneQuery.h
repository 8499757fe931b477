// Lookups of the renderer over the loaded scenes.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Components of type T that are enabled, on objects active in the hierarchy, in the
// active scene and then the persistent one, each in creation order.
template <class T>
std::vector<T*> FindActiveComponents() {
    std::vector<T*> out;
    auto collect = [&out](const Scene* scene) {
        if (!scene) return;
        for (GameObject* object : scene->objects()) {
            if (!object->activeInHierarchy()) continue;
            for (const auto& c : object->components())
                if (c->alive() && c->enabled())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    };
    collect(SceneManager::GetActiveScene());
    collect(&SceneManager::PersistentScene());
    return out;
}

}  // namespace engine
