// Tests that run in the shipped level: load "GamePlay" and reach its objects by path.
#pragma once

#include "GameFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game_testing {

class LevelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlay", &error)) << error;
        Step(2);
    }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* o = engine::SceneManager::FindObject(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Find(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
};

}  // namespace game_testing
