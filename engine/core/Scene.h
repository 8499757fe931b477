// Scene: owns its game objects. One scene is loaded at a time (plus the persistent scene
// that holds objects marked to survive loads).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The file the scene came from ("" for scenes made in code).
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }

    // Live root objects in creation order.
    std::vector<GameObject*> rootObjects() const;
    // Live objects of the scene in creation order.
    std::vector<GameObject*> objects() const;
    // Finds a live object by a path of names from a root ("Canvas/HUD/Quota").
    GameObject* Find(std::string_view path) const;

    // Takes ownership of an object (and its subtree) from whichever scene holds it.
    void Adopt(GameObject& object);

private:
    friend class GameObject;
    friend class SceneSlots;
    friend class Lifecycle;
    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void DestroyAll();
    void CollectGarbage(std::vector<std::unique_ptr<GameObject>>& graveyard);

    std::string name_;
    std::string path_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
