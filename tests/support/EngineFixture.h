// A fresh engine for every test, and frame stepping helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::CreateScene("Test");
    }
    void TearDown() override { Engine::Reset(); }

    // Runs frames of `dt` real seconds each.
    void Step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) Engine::Get().Frame(dt);
    }
    // Runs frames until `seconds` of real time have passed.
    void Run(float seconds, float dt = 1.f / 60.f) {
        int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
        Step(frames, dt);
    }

    GameObject& Make(const std::string& name) { return GameObject::Create(name); }
};

}  // namespace engine::testing

#define EXPECT_VEC3_NEAR(a, b, tol)     \
    do {                                \
        auto va_ = (a);                 \
        auto vb_ = (b);                 \
        EXPECT_NEAR(va_.x, vb_.x, tol); \
        EXPECT_NEAR(va_.y, vb_.y, tol); \
        EXPECT_NEAR(va_.z, vb_.z, tol); \
    } while (0)
