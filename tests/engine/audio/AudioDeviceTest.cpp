/*
 * Checks which audio backend is in use after different calls to Audio::Init: the null one by
 * default, the null one again when SDL cannot open its driver, and SDL's own when it can. The
 * tests steer SDL through an environment variable, so a DriverOverride has to be built before
 * Audio::Init(true) runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "AudioFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Chooses SDL's audio driver for one test and restores the caller's choice after it.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        // A variable that was unset before is removed again, since an empty value is not the same
        // as none.
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> previous_;
};

}  // namespace

class AudioDevice : public AudioTest {};

TEST_F(AudioDevice, TheNullDeviceIsUsedUntilInitAsksForSound) {
    EXPECT_STREQ(Audio::Get().backend().name(), "null");
    LogCapture log;
    EXPECT_FALSE(Audio::Init(false));
    EXPECT_STREQ(Audio::Get().backend().name(), "null");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioDevice, ADeviceThatCannotOpenFallsBackToNullWithOneInfoLine) {
    DriverOverride driver("no-such-driver");
    LogCapture log;
    EXPECT_FALSE(Audio::Init(true));
    EXPECT_TRUE(Audio::Get().nullBackend());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("No sound device"), 1);
    EXPECT_EQ(log.ErrorCount(), 0);

    // After the fallback, sources still play and are recorded, so callers need no branch for a
    // missing device.
    AudioSource& source = Source("Effects");
    source.PlayOneShot(LevelClip(0.5f));
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(AudioDevice, SourcesPlayOnTheSdlDevice) {
    DriverOverride driver("dummy");
    ASSERT_TRUE(Audio::Init(true));
    EXPECT_STREQ(Audio::Get().backend().name(), "sdl");
    // With no null backend, device() and plays() would throw, so this test reads Audio::Voices()
    // instead.
    EXPECT_EQ(Audio::Get().nullBackend(), nullptr);

    AudioSource& music = Source("Music");
    music.clip = AsAsset(LevelClip(0.5f));
    music.loop = true;
    music.Play();
    Step();
    EXPECT_TRUE(music.isPlaying()) << "a looping clip never ends by itself";
    ASSERT_EQ(Audio::Get().Voices().size(), 1u);
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(Audio::Get().Voices().empty());
}
