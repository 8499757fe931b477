// The engine's scene slots: the loaded scene, the persistent scene, the loads asked for and
// the memory of what was destroyed or replaced this frame, kept until the end of the frame.
// SceneManager is the way in for everyone else.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

class SceneSlots {
public:
    SceneSlots();
    ~SceneSlots();

    Scene* active() const { return active_.get(); }
    // The loaded scene, or a new empty one put in place when none is loaded.
    Scene& ActiveOrCreate();
    // Made on first use.
    Scene& persistent();
    // Destroys the loaded scene's objects (their memory waits for the frame end) and puts
    // `next` in its place.
    void ReplaceActive(std::unique_ptr<Scene> next);
    // Keeps a scene that never became the loaded one until the frame end.
    void Retire(std::unique_ptr<Scene> scene);

    void QueueLoad(std::string nameOrPath) { pendingLoads_.push_back(std::move(nameOrPath)); }
    bool loading() const { return !pendingLoads_.empty(); }
    // The latest load asked for; the earlier ones are dropped.
    std::optional<std::string> TakeLoad();

    // Keeps a destroyed component, taken off its object, until the frame end.
    void Bury(std::unique_ptr<Component> component);

    // Destroys the objects of both scenes.
    void DestroyAll();
    // Frees the memory of destroyed objects and components and of replaced scenes.
    void CollectGarbage();
    // Frees everything.
    void Clear();

private:
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::string> pendingLoads_;
    std::vector<std::unique_ptr<Scene>> retired_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> buried_;
};

}  // namespace engine
