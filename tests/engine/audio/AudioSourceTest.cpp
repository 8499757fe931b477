/*
 * Covers the playing rules of AudioSource on the null device, where time moves only as the tests
 * step frames. A source has at most one voice for its own clip, started by Play, and any number of
 * one-shot voices beside it. The tests look at three places: plays() holds what was asked for with
 * its starting volume, Voices() holds the current state, and Pull() gives the samples themselves.
 * A change to a volume or mute field reaches running voices during the next Step, so a Step comes
 * before each such check.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace engine::testing;

class AudioSources : public AudioTest {
protected:
    // Its samples are all 0.5, so silence in Pull() can only come from the volume or from a voice
    // having ended.
    std::shared_ptr<AudioClip> halfSecond = LevelClip(0.5f);
};

TEST_F(AudioSources, OneShotsOverlap) {
    AudioSource& source = Source("Effects");
    source.PlayOneShot(halfSecond);
    source.PlayOneShot(halfSecond);
    EXPECT_EQ(source.voiceCount(), 2);
    Step();
    EXPECT_EQ(source.voiceCount(), 2);
    ASSERT_EQ(plays().size(), 2u);
    for (const PlayRecord& p : plays()) {
        EXPECT_EQ(p.source, "Effects");
        EXPECT_EQ(p.clip, "tone");
        EXPECT_TRUE(p.oneShot);
    }
    // isPlaying() follows only the voice started by Play, while voiceCount() includes one-shots.
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's own clip";
}

TEST_F(AudioSources, PlayRestartsTheClipFromTheStart) {
    AudioSource& source = Source("Feet");
    source.clip = AsAsset(halfSecond);
    source.Play();
    Run(0.2f);
    EXPECT_NEAR(source.time(), 0.2f, 1e-3);
    source.Play();
    // The second Play replaces the first voice instead of adding one, so the count stays 1 and the
    // time returns to 0, yet both calls are recorded.
    EXPECT_EQ(source.voiceCount(), 1);
    EXPECT_FLOAT_EQ(source.time(), 0.f);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_FALSE(plays()[1].oneShot);
}

TEST_F(AudioSources, PlayLeavesOneShotsSounding) {
    AudioSource& source = Source("Effects");
    source.clip = AsAsset(halfSecond);
    source.PlayOneShot(halfSecond);
    source.Play();
    source.Play();
    // One voice is the one-shot and the other is from the second Play, which replaced only the
    // voice of the first.
    EXPECT_EQ(source.voiceCount(), 2);
}

TEST_F(AudioSources, PlayOneShotScalesTheSourceVolume) {
    struct Case {
        float volume, scale, expected;
    };
    // The recorded volume is volume times scale, held within 0 to 1: 0.5 x 0.7 gives 0.35, 1 x 2
    // is cut to 1, and 1 x -1 is raised to 0.
    const Case cases[] = {
        {1.f, 0.7f, 0.7f}, {0.5f, 0.7f, 0.35f}, {1.f, 2.f, 1.f}, {1.f, -1.f, 0.f}};
    AudioSource& source = Source("Mover");
    for (const Case& c : cases) {
        source.volume = c.volume;
        source.PlayOneShot(halfSecond, c.scale);
        // Records pile up across the cases because the engine is not reset, so only the last one
        // belongs to this case.
        EXPECT_FLOAT_EQ(plays().back().volume, c.expected) << c.volume << " x " << c.scale;
    }
}

TEST_F(AudioSources, ListenerVolumeScalesEverySound) {
    struct Case {
        float listener, recorded;
    };
    const Case cases[] = {{1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listener);
        // A reset gives each case an empty play list, which the size check of 2 depends on. The
        // new scene gives Source() somewhere to put its object.
        Engine::Reset();
        SceneManager::CreateScene("Test");
        AudioListener::volume = c.listener;
        AudioSource& music = Source("Music");
        music.clip = AsAsset(halfSecond);
        music.Play();
        music.PlayOneShot(halfSecond);
        ASSERT_EQ(plays().size(), 2u);
        EXPECT_FLOAT_EQ(plays()[0].volume, c.recorded);
        EXPECT_FLOAT_EQ(plays()[1].volume, c.recorded);
        EXPECT_EQ(Silent(Pull()), c.listener == 0.f);
    }
}

TEST_F(AudioSources, ListenerVolumeZeroSilencesWhatIsAlreadyPlaying) {
    AudioSource& music = Source("Music");
    music.clip = AsAsset(halfSecond);
    music.loop = true;
    music.Play();
    Step();
    AudioListener::volume = 0.f;
    Step();
    // The voice stays alive at volume 0, so it can be heard again if the listener's volume is
    // raised.
    ASSERT_EQ(Audio::Get().Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::Get().Voices()[0].volume, 0.f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(Silent(Pull()));
}

TEST_F(AudioSources, MuteSilencesButKeepsPlaying) {
    AudioSource& music = Source("Music");
    music.clip = AsAsset(halfSecond);
    music.mute = true;
    music.Play();
    EXPECT_FLOAT_EQ(plays().back().volume, 0.f);
    Run(0.1f);
    EXPECT_TRUE(music.isPlaying());
    // A muted clip keeps its place in time, so unmuting resumes where it would have been and not
    // at the start.
    EXPECT_NEAR(music.time(), 0.1f, 1e-3);
    EXPECT_TRUE(Silent(Pull()));

    music.mute = false;
    Step();
    EXPECT_FLOAT_EQ(Audio::Get().Voices()[0].volume, 1.f);
    EXPECT_FALSE(Silent(Pull()));
    music.mute = true;
    Step();
    EXPECT_FLOAT_EQ(Audio::Get().Voices()[0].volume, 0.f);
}

TEST_F(AudioSources, VolumeChangesReachPlayingVoicesWithinTheFrame) {
    AudioSource& source = Source("Music");
    source.clip = AsAsset(halfSecond);
    source.Play();
    source.PlayOneShot(halfSecond, 0.5f);
    source.volume = 0.5f;
    Step();
    auto voices = Audio::Get().Voices();
    ASSERT_EQ(voices.size(), 2u);
    // Voices are listed in the order they started. The clip's voice follows the new source volume
    // of 0.5, and the one-shot keeps its own scale on top of it: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
}

TEST_F(AudioSources, IsPlayingEndsOnceTheLengthHasPassed) {
    AudioSource& source = Source("Feet");
    source.clip = AsAsset(halfSecond);
    source.Play();
    source.PlayOneShot(halfSecond);
    // The half-second clip is still running at 0.4 s and over at 0.6 s, which leaves a margin on
    // both sides of its end.
    Run(0.4f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.voiceCount(), 2);
    Run(0.2f);
    EXPECT_FALSE(source.isPlaying());
    // With no clip voice left, time() gives 0 and not the clip's length.
    EXPECT_FLOAT_EQ(source.time(), 0.f);
    EXPECT_EQ(source.voiceCount(), 0);
    EXPECT_TRUE(Audio::Get().Voices().empty());
}

TEST_F(AudioSources, ALoopKeepsPlayingPastItsLength) {
    AudioSource& music = Source("Music");
    music.clip = AsAsset(halfSecond);
    music.loop = true;
    music.Play();
    Run(1.2f);
    EXPECT_TRUE(music.isPlaying());
    // 1.2 s is two full passes of 0.5 s plus 0.2 s, and time() counts within the current pass.
    EXPECT_NEAR(music.time(), 0.2f, 1e-3);
    // Clearing the flag affects the voice already running: it finishes its pass, as 0.2 + 0.4 s
    // goes beyond 0.5 s.
    music.loop = false;
    Run(0.4f);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSources, VoicesPlayInRealTimeWhileTheGameIsPaused) {
    AudioSource& source = Source("Music");
    source.clip = AsAsset(halfSecond);
    source.Play();
    // A time scale of 0 stops game time, but the voice still moves 0.3 s in each run and ends
    // after 0.6 s.
    Time::SetTimeScale(0.f);
    Run(0.3f);
    EXPECT_NEAR(source.time(), 0.3f, 1e-3);
    Run(0.3f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSources, ASwitchedOffSourcePlaysNothing) {
    struct Case {
        const char* name;
        bool objectOff;
    };
    for (const Case& c : {Case{"object inactive", true}, Case{"component disabled", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one engine, so earlier records are dropped before checking that nothing
        // was played.
        device().ClearPlays();
        AudioSource& source = Source("Grenade");
        source.clip = AsAsset(halfSecond);
        if (c.objectOff)
            source.gameObject().SetActive(false);
        else
            source.SetEnabled(false);
        LogCapture log;
        source.Play();
        source.PlayOneShot(halfSecond);
        EXPECT_TRUE(plays().empty());
        EXPECT_FALSE(source.isPlaying());
        // Play and PlayOneShot each log one line, and neither counts as an error.
        EXPECT_EQ(log.Count("is switched off; 'tone' not played"), 2);
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

TEST_F(AudioSources, SwitchingOffOrDestroyingStopsEveryVoice) {
    struct Case {
        const char* name;
        void (*end)(AudioSource&);
    };
    const Case cases[] = {
        {"object switched off", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"object destroyed", [](AudioSource& s) { Destroy(&s.gameObject()); }},
        {"Stop", [](AudioSource& s) { s.Stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = Source("Music");
        source.clip = AsAsset(halfSecond);
        source.loop = true;
        source.Play();
        source.PlayOneShot(halfSecond);
        ASSERT_EQ(Audio::Get().Voices().size(), 2u);
        // After the destroy case the source must not be used again, so the checks below go only
        // through Audio and the device. Voices are gone at once, before the next Step.
        c.end(source);
        EXPECT_TRUE(Audio::Get().Voices().empty());
        Step();
        EXPECT_TRUE(Silent(Pull()));
    }
}

TEST_F(AudioSources, PlayOnAwakePlaysWhenSwitchedOn) {
    GameObject& music = Make("Music");
    // Components on an active object wake inside AddComponent, before the clip and playOnAwake
    // could be set. Keeping the object inactive delays waking until both are in place.
    music.SetActive(false);
    AudioSource& source = music.AddComponent<AudioSource>();
    source.clip = AsAsset(halfSecond);
    source.playOnAwake = true;
    EXPECT_TRUE(plays().empty());
    music.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_FALSE(plays()[0].oneShot);
}

TEST_F(AudioSources, PlayingNothingLogsAndPlaysNothing) {
    AudioSource& source = Source("Feet");
    LogCapture log;
    source.Play();
    // The null pointer carries its type, and it is handled like the unset clip above: one log line
    // and no record.
    source.PlayOneShot(std::shared_ptr<const AudioClip>());
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(log.Count("no clip"), 2);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AudioSources, ThePlayLogNamesTheObjectPath) {
    GameObject& player = Make("Player");
    GameObject& feet = Make("Feet");
    feet.transform().SetParent(&player.transform());
    feet.AddComponent<AudioSource>().PlayOneShot(halfSecond);
    ASSERT_EQ(plays().size(), 1u);
    // The recorded source is the path from the root object, with names joined by slashes.
    EXPECT_EQ(plays()[0].source, "Player/Feet");
}

TEST_F(AudioSources, SpatialSourcesFadeWithDistanceToTheListener) {
    struct Case {
        const char* name;
        bool listener;
        float blend, distance, expected;
    };
    // Full blend gives minDistance / distance, with the distance held between minDistance and
    // maxDistance: 1 / 10 = 0.1, 0.5 counts as 1, and 1000 counts as 100, giving 0.01. A blend of
    // 0.5 lies halfway between the flat 1 and 0.1, which is 0.55. Without a listener there is no
    // distance to measure, so the volume stays 1.
    const Case cases[] = {
        {"flat source ignores distance", true, 0.f, 10.f, 1.f},
        {"inside the near distance", true, 1.f, 0.5f, 1.f},
        {"ten times the near distance", true, 1.f, 10.f, 0.1f},
        {"half spatial", true, 0.5f, 10.f, 0.55f},
        {"beyond the far distance", true, 1.f, 1000.f, 0.01f},
        {"no listener", false, 1.f, 10.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        SceneManager::CreateScene("Test");
        if (c.listener) Make("Camera").AddComponent<AudioListener>();
        AudioSource& source = Source("Monster");
        source.spatialBlend = c.blend;
        source.minDistance = 1.f;
        source.maxDistance = 100.f;
        source.transform().SetPosition(Vec3(c.distance, 0.f, 0.f));
        source.PlayOneShot(halfSecond);
        EXPECT_NEAR(plays().back().volume, c.expected, 1e-5);
    }
}

TEST_F(AudioSources, ADisabledListenerIsNotHeardFrom) {
    AudioListener& near = Make("Near").AddComponent<AudioListener>();
    Make("Far").AddComponent<AudioListener>().transform().SetPosition(Vec3(0.f, 0.f, 50.f));
    AudioSource& source = Source("Monster");
    source.spatialBlend = 1.f;
    // The first listener shares the source's position, so there is no fading. Once it is disabled
    // the other one, 50 units away, is used, and no Step is needed because EffectiveVolume() works
    // from the current state.
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 1.f);
    near.SetEnabled(false);
    EXPECT_NEAR(source.EffectiveVolume(), 1.f / 50.f, 1e-5);
}
