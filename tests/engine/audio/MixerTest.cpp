/*
 * Drives Mixer directly, with no engine or device, and compares the samples it writes with sums
 * worked out by hand. Clips have a known level or a ramp, so a sample's value shows which frame
 * and gain produced it. Output is interleaved, left at f * 2 and right at f * 2 + 1. Voices move
 * on only through Mix or Skip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioFixture.h"
#include "engine/audio/Mixer.h"

using namespace engine;
using namespace engine::testing;

namespace {

// LevelClip takes seconds and multiplies by the rate again, cutting off any fraction, so the count
// is divided by the rate here.
std::shared_ptr<AudioClip> Frames(int frames, float level) {
    return LevelClip(static_cast<float>(frames) / kMixRate, level);
}

// A clip whose frame i holds i / 100 on both sides.
std::shared_ptr<AudioClip> Ramp(int frames) {
    PcmSound pcm;
    pcm.rate = kMixRate;
    pcm.channels = 1;
    for (int i = 0; i < frames; ++i) pcm.samples.push_back(i / 100.f);
    return AudioClip::FromPcm("ramp", pcm);
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
    // The filler is far outside the range of -1 to 1, so a sample that Mix fails to write makes
    // the test fail.
    std::vector<float> out(static_cast<size_t>(frames) * kMixChannels, 123.f);
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(Mixer, SumsVoicesAndClamps) {
    struct Case {
        const char* name;
        float a, gainA, b, gainB;
        float expected;
    };
    // Each voice is scaled by its gain before adding, as in 0.5 x 0.5 + 0.5 x 1 = 0.75. The sum is
    // then clamped, so 0.8 + 0.7 = 1.5 becomes 1.
    const Case cases[] = {
        {"two quiet voices add up", 0.25f, 1.f, 0.5f, 1.f, 0.75f},
        {"gains scale each voice", 0.5f, 0.5f, 0.5f, 1.f, 0.75f},
        {"opposite voices cancel", 0.5f, 1.f, -0.5f, 1.f, 0.f},
        {"too loud clamps at the top", 0.8f, 1.f, 0.7f, 1.f, 1.f},
        {"too loud clamps at the bottom", -0.8f, 1.f, -0.7f, 1.f, -1.f},
        {"gain 0 is silence", 0.9f, 0.f, 0.9f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer;
        mixer.Add(Frames(64, c.a), c.gainA, false);
        mixer.Add(Frames(64, c.b), c.gainB, false);
        for (float s : MixFrames(mixer, 64)) ASSERT_FLOAT_EQ(s, c.expected);
    }
}

TEST(Mixer, AnEndedVoiceLeavesSilenceAndReportsNoTime) {
    Mixer mixer;
    VoiceId id = mixer.Add(Frames(10, 0.5f), 1.f, false);
    std::vector<float> out = MixFrames(mixer, 20);
    // The clip ends halfway through the buffer, and the remaining ten frames must be written as
    // zeros.
    for (int f = 0; f < 20; ++f) EXPECT_FLOAT_EQ(out[f * 2], f < 10 ? 0.5f : 0.f) << f;
    EXPECT_FALSE(mixer.Time(id));
    EXPECT_EQ(mixer.playing(), 0);
    EXPECT_TRUE(Silent(MixFrames(mixer, 8)));
}

TEST(Mixer, ALoopingVoiceWrapsAround) {
    Mixer mixer;
    VoiceId id = mixer.Add(Ramp(10), 1.f, true);
    std::vector<float> out = MixFrames(mixer, 25);
    // 25 frames of a 10-frame clip wrap twice within one buffer and leave the voice at frame 5.
    for (int f = 0; f < 25; ++f) EXPECT_FLOAT_EQ(out[f * 2 + 1], (f % 10) / 100.f) << f;
    ASSERT_TRUE(mixer.Time(id));
    EXPECT_DOUBLE_EQ(*mixer.Time(id), 5.0 / kMixRate);
}

TEST(Mixer, StopAndGainChangesApplyToTheNextBuffer) {
    Mixer mixer;
    VoiceId quiet = mixer.Add(Frames(100, 0.5f), 1.f, false);
    VoiceId stopped = mixer.Add(Frames(100, 0.25f), 1.f, false);
    mixer.SetGain(quiet, 0.5f);
    mixer.Stop(stopped);
    // The first voice gives 0.5 x 0.5 = 0.25. If the stopped one still sounded, the sum would be
    // 0.5.
    for (float s : MixFrames(mixer, 16)) ASSERT_FLOAT_EQ(s, 0.25f);
    EXPECT_FALSE(mixer.Time(stopped));
    EXPECT_EQ(mixer.playing(), 1);
}

TEST(Mixer, SkipMovesVoicesOnLikeMixing) {
    Mixer mixer;
    VoiceId once = mixer.Add(Frames(100, 0.5f), 1.f, false);
    VoiceId looped = mixer.Add(Frames(100, 0.5f), 1.f, true);
    mixer.Skip(60);
    EXPECT_DOUBLE_EQ(*mixer.Time(once), 60.0 / kMixRate);
    mixer.Skip(60);
    EXPECT_FALSE(mixer.Time(once));
    // After 120 frames the 100-frame clip has ended, while the loop is 20 frames into its second
    // pass.
    EXPECT_DOUBLE_EQ(*mixer.Time(looped), 20.0 / kMixRate);
    mixer.Collect();
    EXPECT_EQ(mixer.playing(), 1);
}

TEST(Mixer, RefusesAMissingClip) {
    Mixer mixer;
    EXPECT_EQ(mixer.Add(nullptr, 1.f, false), kNoVoice);
    EXPECT_EQ(mixer.playing(), 0);
}
