// Plays a randomly chosen clip every `clipDelay` seconds, the first one `clipDelay`
// seconds after the first frame. Exactly one timed call is pending at any time.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class PlayRandomSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> randomSound;
    std::vector<engine::AssetRef<engine::AudioClip>> audioSources;
    int clipDelay = 5;  // whole seconds of game time between two sounds

    static void Reflect(engine::TypeBuilder<PlayRandomSound>& t);

    void Start() override;

private:
    void StartAudio();
    void RandomSoundness();
};
