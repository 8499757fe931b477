// The persistent music and interface-sound player with the stored sound switches. One
// plays for the whole run: a copy that finds a live player (a scene that carries one
// loaded again) removes its own object.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class MusicController : public engine::Component {
public:
    // Set in Start rather than Awake, so it can still be empty while a scene wakes up. Callers
    // test alive() before playing a sound.
    static inline engine::Ref<MusicController> instance;

    // The source that the music switch mutes; clicks and dings go through effectSource and stay
    // audible.
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> effectSource;
    engine::AssetRef<engine::AudioClip> clickSfx;
    engine::AssetRef<engine::AudioClip> DingSFx;

    static void Reflect(engine::TypeBuilder<MusicController>& t);

    void Awake() override;
    void Start() override;

    void PlayClickSound();
    void PlayDing();
    void MuteMusic();
    void UnMuteMusic();

private:
    bool RemoveIfSecond();
};
