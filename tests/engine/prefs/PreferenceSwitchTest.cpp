/*
 * Checks that a PreferenceSwitch shows one of two objects according to a stored integer, looking
 * it up when its object is enabled or Refresh is called, but not when the preference changes.
 */
#include <gtest/gtest.h>

#include "PrefsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceSwitch.h"

namespace engine::test {

class PreferenceSwitchTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        Engine::Reset();
        SceneManager::CreateScene("Test");
        on = &GameObject::Create("On");
        off = &GameObject::Create("Off");
        holder = &GameObject::Create("Switch");
        // Kept inactive until a test enables it, so the key, fallback and both targets are in
        // place before the first look.
        holder->SetActive(false);
        sw = &holder->AddComponent<PreferenceSwitch>();
        sw->key = "Music";
        sw->fallback = 1;
        sw->whenSet = on;
        sw->whenClear = off;
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the scene goes first, then the preferences it reads.
        Engine::Reset();
        PrefsTest::TearDown();
    }
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    GameObject* holder = nullptr;
    PreferenceSwitch* sw = nullptr;
};

TEST_F(PreferenceSwitchTest, ShowsTheStoredStateWhenEnabledAndOnRefresh) {
    holder->SetActive(true);  // nothing stored: the fallback (set)
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    Preferences::SetInt("Music", 0);
    EXPECT_TRUE(on->activeSelf());  // only looks when asked
    sw->Refresh();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    // Any nonzero value counts as set, not just 1.
    Preferences::SetInt("Music", 3);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

}  // namespace engine::test
