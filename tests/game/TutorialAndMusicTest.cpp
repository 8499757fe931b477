/*
 * Checks the tutorial's step sequence and the music player's stored switches and single-instance
 * rule. The tutorial tests complete steps by calling the manager directly, then run time forward
 * to see what its delayed call shows. The music tests set preferences before the player's first
 * frame, because that is when they are applied. Preferences, the listener volume and the player
 * instance are shared state, reached without going through any one object.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "game/level/TutorialManager.h"
#include "game/menus/MusicController.h"

using namespace engine;
using namespace game_testing;

class Tutorial : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        panel = &Make("Objective");
        text = &panel->AddComponent<Text>();
        tutorial = &Make("Tutorial").AddComponent<TutorialManager>();
        tutorial->ObjectivePanel = panel;
        tutorial->ObjectiveTxt = text;
        for (const char* step : {"Open the door", "Pick up the vase", "Zoom"}) {
            TutorialObj obj;
            obj.TutorialTxt = step;
            obj.HudObj = &Make(std::string("Hud ") + step);
            obj.HudObj->SetActive(false);
            std::string name = step;
            // Takes its own copy of the name, because the listener fires long after this pass of
            // the loop has ended.
            obj.OnComplete.AddListener([this, name] { completed.push_back(name); });
            tutorial->_TutorialObjs.push_back(std::move(obj));
        }
        // The panel, text and steps must be in place before this frame, in which the manager shows
        // the first step.
        Step();
    }
    GameObject* panel = nullptr;
    Text* text = nullptr;
    TutorialManager* tutorial = nullptr;
    std::vector<std::string> completed;
};

TEST_F(Tutorial, ShowsTheFirstStepAtOnceAndTheNextTwoSecondsAfterACompletion) {
    EXPECT_EQ(text->text, "Open the door");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(tutorial->_TutorialObjs[0].HudObj->activeSelf());
    tutorial->NextTutorial();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(tutorial->_TutorialObjs[0].HudObj->activeSelf());
    EXPECT_EQ(completed, (std::vector<std::string>{"Open the door"}));
    Run(1.9f);
    EXPECT_FALSE(panel->activeSelf());
    // Brings the total to 2.1 s, just past the two-second delay; the check at 1.9 s was just short
    // of it.
    Run(0.2f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "Pick up the vase");
}

TEST_F(Tutorial, TwoCompletionsWithinTwoSecondsSkipAStepAndBothCallsShowTheSameLaterStep) {
    tutorial->NextTutorial();
    Run(0.5f);
    tutorial->NextTutorial();
    EXPECT_EQ(completed, (std::vector<std::string>{"Open the door", "Pick up the vase"}));
    // The delayed call reads the index when it comes due, not when it was queued. The first one
    // lands at 2 s, after the second completion at 0.5 s moved the index to 2, so step 1 is
    // completed without being shown.
    EXPECT_EQ(tutorial->currentIndex, 2);
    Run(2.f);
    EXPECT_EQ(text->text, "Zoom");
    EXPECT_TRUE(tutorial->_TutorialObjs[2].HudObj->activeSelf());
}

TEST_F(Tutorial, NothingHappensPastTheLastStep) {
    for (int i = 0; i < 3; ++i) tutorial->NextTutorial();
    EXPECT_EQ(tutorial->currentIndex, 3);
    LogCapture log;
    tutorial->NextTutorial();
    tutorial->SetupTutorial();
    // Outlasts the delays queued by the three completions, which now come due with the index one
    // past the last step and must neither show the panel nor log an error.
    Run(3.f);
    EXPECT_EQ(tutorial->currentIndex, 3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(completed.size(), 3u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Tutorial, PausedTimeHoldsTheNextStep) {
    tutorial->NextTutorial();
    Time::SetTimeScale(0.f);
    // The delay counts scaled time, so five seconds at scale zero use up none of it.
    Run(5.f);
    EXPECT_FALSE(panel->activeSelf());
    Time::SetTimeScale(1.f);
    Run(2.1f);
    EXPECT_TRUE(panel->activeSelf());
}

class Music : public GameTest {
protected:
    MusicController& MakePlayer() {
        GameObject& o = Make("Music");
        auto& music = o.AddComponent<MusicController>();
        // The sources are attached after the controller exists, so its creation code cannot use
        // them; the switches reach them in the first frame.
        music.musicSource = &o.AddComponent<AudioSource>();
        music.effectSource = &o.AddComponent<AudioSource>();
        return music;
    }
    void TearDown() override {
        // The listener volume is static and one test leaves it at 0, which would silence later
        // tests.
        AudioListener::volume = 1.f;
        GameTest::TearDown();
    }
};

TEST_F(Music, FirstRunStoresBothSwitchesAndPlaysMusicAudibly) {
    MusicController& music = MakePlayer();
    Step();
    // The fallback of -1 tells a stored 1 apart from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 1);
    EXPECT_EQ(Preferences::GetInt("Music", -1), 1);
    EXPECT_FALSE(music.musicSource->mute);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.f);
    EXPECT_EQ(MusicController::instance.get(), &music);
    // Living in the persistent scene is what lets the player survive a scene change.
    EXPECT_EQ(music.gameObject().scene(), &SceneManager::PersistentScene());
}

TEST_F(Music, StoredSwitchesApplyAtStartAndMuteIsRemembered) {
    Preferences::SetInt("Sound", 1);
    Preferences::SetInt("Music", 0);
    MusicController& music = MakePlayer();
    Step();
    EXPECT_TRUE(music.musicSource->mute);
    music.UnMuteMusic();
    EXPECT_FALSE(music.musicSource->mute);
    EXPECT_EQ(Preferences::GetInt("Music", -1), 1);
    music.MuteMusic();
    EXPECT_EQ(Preferences::GetInt("Music", -1), 0);
}

TEST_F(Music, SilencedSoundMutesEverythingAtStart) {
    Preferences::SetInt("Sound", 0);
    Preferences::SetInt("Music", 1);
    MusicController& music = MakePlayer();
    Step();
    // The sound switch works on the listener, not the source: the music stays unmuted but is heard
    // at volume 0.
    EXPECT_FALSE(music.musicSource->mute);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.f);
}

TEST_F(Music, ASecondPlayerFindingOneAliveRemovesItself) {
    MusicController& first = MakePlayer();
    Step();
    // Made in the same scene before either started, and made after the first started.
    Ref<GameObject> sameScene = &MakePlayer().gameObject();
    Ref<GameObject> sameFrame = &MakePlayer().gameObject();
    Step();
    Ref<GameObject> later = &MakePlayer().gameObject();
    EXPECT_FALSE(sameScene.alive());
    EXPECT_FALSE(sameFrame.alive());
    EXPECT_FALSE(later.alive());  // removed at creation, before its music could start
    EXPECT_EQ(MusicController::instance.get(), &first);

    // A scene that carries a player, loaded after the one that made the first.
    SceneManager::CreateScene("Again");
    Ref<GameObject> reloaded = &MakePlayer().gameObject();
    Step();
    EXPECT_FALSE(reloaded.alive());
    EXPECT_TRUE(first.gameObject().alive());
    EXPECT_EQ(MusicController::instance.get(), &first);
}

TEST_F(Music, TwoPlayersOfOneSceneKeepTheFirstToStart) {
    // Held through Ref, because one of the two objects is destroyed during the step and a plain
    // reference to it could not be asked whether it is alive.
    Ref<MusicController> a = &MakePlayer();
    Ref<MusicController> b = &MakePlayer();
    Step();
    EXPECT_TRUE(a.alive());
    EXPECT_FALSE(b.alive());
    EXPECT_EQ(MusicController::instance.get(), a.get());
}
