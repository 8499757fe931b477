#include "engine/core/SceneSlots.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

SceneSlots::SceneSlots() = default;
SceneSlots::~SceneSlots() = default;

Scene& SceneSlots::ActiveOrCreate() {
    if (!active_) active_ = std::make_unique<Scene>("Untitled", "");
    return *active_;
}

Scene& SceneSlots::persistent() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", "");
    return *persistent_;
}

void SceneSlots::ReplaceActive(std::unique_ptr<Scene> next) {
    if (active_) {
        active_->DestroyAll();
        retired_.push_back(std::move(active_));
    }
    active_ = std::move(next);
}

void SceneSlots::Retire(std::unique_ptr<Scene> scene) {
    retired_.push_back(std::move(scene));
}

std::optional<std::string> SceneSlots::TakeLoad() {
    if (pendingLoads_.empty()) return std::nullopt;
    // Requests made since the last scene change (two presses of one button, say) end in
    // one load: the latest wins, so a scene is never loaded twice in a row by accident.
    std::string next = std::move(pendingLoads_.back());
    pendingLoads_.clear();
    return next;
}

void SceneSlots::Bury(std::unique_ptr<Component> component) {
    buried_.push_back(std::move(component));
}

void SceneSlots::DestroyAll() {
    if (active_) active_->DestroyAll();
    if (persistent_) persistent_->DestroyAll();
}

void SceneSlots::CollectGarbage() {
    if (active_) active_->CollectGarbage(graveyard_);
    if (persistent_) persistent_->CollectGarbage(graveyard_);
    graveyard_.clear();
    buried_.clear();
    retired_.clear();
}

void SceneSlots::Clear() {
    buried_.clear();
    CollectGarbage();
    active_.reset();
    persistent_.reset();
    pendingLoads_.clear();
}

}  // namespace engine
