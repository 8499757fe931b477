// A small arena with one monster, its states and a player, loaded from scene JSON so the
// monster's designer fields are set the way a level sets them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/enemy/AI_Manager.h"

namespace game_testing {

// Finds an object spec in a scene document by its path of ids.
nlohmann::json& Spec(nlohmann::json& doc, const std::string& path);
// The component of that type in an object spec.
nlohmann::json& Comp(nlohmann::json& object, const std::string& type);

class MonsterTest : public GameTest {
protected:
    // Objects of the arena: "Floor", "Wall" (inactive, on the obstacle layer), "Player",
    // "Monster" (with "Monster/Eye", "Monster/Head", "Monster/Hit"), "Waypoints/A".."C".
    // `tweak` may change the document before it is loaded.
    void LoadArena(const std::function<void(nlohmann::json&)>& tweak = {});

    engine::GameObject& Find(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        T* c = Find(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    AI_Manager& manager() { return Get<AI_Manager>("Monster"); }
    engine::Animator& anim() { return Get<engine::Animator>("Monster"); }
    // The name of the monster's current state's type, "" when none.
    std::string Current();
    void PlacePlayer(const engine::Vec3& position);

    std::filesystem::path sceneFile;
    void TearDown() override;
};

}  // namespace game_testing
