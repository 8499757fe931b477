// A fresh engine on the null audio device for every test, with the project's sound set as
// the assets folder, and clips of known length and level.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixFormat.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/EngineFixture.h"

namespace engine::testing {

// A clip holding `level` in every sample, at the mixer rate so that frames map one to one.
inline std::shared_ptr<AudioClip> LevelClip(float seconds, float level = 0.5f,
                                            std::string name = "tone") {
    PcmSound pcm;
    pcm.rate = kMixRate;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<size_t>(seconds * kMixRate), level);
    return AudioClip::FromPcm(std::move(name), pcm);
}

inline AssetRef<AudioClip> AsAsset(std::shared_ptr<AudioClip> clip) {
    AssetRef<AudioClip> ref;
    ref.path = clip->name();
    ref.asset = std::move(clip);
    return ref;
}

inline bool Silent(const std::vector<float>& samples) {
    for (float s : samples)
        if (s != 0.f) return false;
    return true;
}

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Paths::SetAssets(PROJECT_SOURCE_DIR "/assets");
        AudioListener::volume = 1.f;
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioListener::volume = 1.f;
    }

    NullAudioBackend& device() {
        NullAudioBackend* null = Audio::Get().nullBackend();
        if (!null) throw std::runtime_error("the null audio device is not in use");
        return *null;
    }
    const std::vector<PlayRecord>& plays() { return device().plays(); }

    AudioSource& Source(const std::string& name) { return Make(name).AddComponent<AudioSource>(); }

    // What the device would play next, `frames` long.
    std::vector<float> Pull(int frames = 256) {
        std::vector<float> out(static_cast<size_t>(frames) * kMixChannels);
        device().Pull(out.data(), frames);
        return out;
    }
};

}  // namespace engine::testing
