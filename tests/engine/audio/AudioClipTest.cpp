/*
 * Loads WAV files as clips and checks their format, their sharing and the ways loading can fail.
 * The tests go through AudioClip::Load, which logs a failure and returns null, except the last
 * one, which calls FromFile and gets the reason as a string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "AudioFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

class AudioClips : public AudioTest {};

TEST_F(AudioClips, GeneratedSoundsLoadWithTheirLengthAndRate) {
    struct Case {
        const char* path;
        const char* name;
        int samples;
        float length;
    };
    // Length is samples divided by rate: 4410 / 22050 = 0.2 s, 9261 / 22050 = 0.42 s and 176400 /
    // 22050 = 8 s.
    const Case cases[] = {
        {"sounds/footstep_1.wav", "footstep_1", 4410, 0.2f},
        {"sounds/hurt_3.wav", "hurt_3", 9261, 0.42f},
        {"sounds/music_loop.wav", "music_loop", 176400, 8.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = AudioClip::Load(c.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_NEAR(clip->length(), c.length, 1e-4);
        // The mix data holds two frames for one source sample, so 4410 samples become 8820 frames.
        EXPECT_EQ(clip->mixFrames(), static_cast<size_t>(c.samples) * 2);
    }
}

TEST_F(AudioClips, EverySoundOfTheGameIsShortMonoAndAudible) {
    const char* names[] = {"click",      "ding",       "footstep_1",     "footstep_2", "footstep_3",
                           "footstep_4", "hurt_1",     "hurt_2",         "hurt_3",     "fall",
                           "chase",      "scream",     "countdown_beep", "explosion",  "heal",
                           "door_open",  "door_close", "pipe",           "extract",    "music_loop",
                           "menu_music"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(std::string("sounds/") + name + ".wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        // music_loop lasts exactly 8 s, so the limit has to include 8.
        EXPECT_LE(clip->length(), 8.f);
        float peak = 0.f;
        // The absolute value counts negative swings as well, so the peak is the loudest sample of
        // either sign.
        for (float s : clip->mixData()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.5f);
    }
}

TEST_F(AudioClips, LoadsAreSharedByPath) {
    // Compares the returned pointers, not the sound: the second load must give the same clip.
    EXPECT_EQ(AudioClip::Load("sounds/click.wav"), AudioClip::Load("sounds/click.wav"));
}

TEST_F(AudioClips, AMissingFileLogsAnErrorAndGivesNoClip) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("sounds/no_such_sound.wav"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("sounds/no_such_sound.wav"));
}

TEST_F(AudioClips, ABrokenFileLogsWhyAndGivesNoClip) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A RIFF/WAVE header and one unknown chunk, but no format chunk.
    const std::string bytes("RIFF\x10\0\0\0WAVEjunk\x04\0\0\0abcd", 24);
    // The stream is a temporary, so the file is written and closed before Load opens it.
    std::ofstream(dir / "broken.wav", std::ios::binary) << bytes;
    Paths::SetAssets(dir);
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("broken.wav"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("broken.wav"));
    EXPECT_TRUE(log.Contains("no format chunk"));
    // The checks above are EXPECTs, so a failing one still lets the test reach this cleanup.
    std::filesystem::remove_all(dir);
}

TEST_F(AudioClips, FromFileReportsWithoutLogging) {
    LogCapture log;
    std::string error;
    // A file that exists but holds a script, so the failure comes from its content and not from a
    // missing path.
    EXPECT_EQ(AudioClip::FromFile(PROJECT_SOURCE_DIR "/tools/gen_sounds.py", error), nullptr);
    EXPECT_NE(error.find("not a RIFF/WAVE"), std::string::npos) << error;
    EXPECT_EQ(log.Lines().size(), 0u);
}
