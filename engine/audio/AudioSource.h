// AudioSource: plays clips from its object.
//
// `Play` plays `clip` from the start, cutting off what an earlier Play started; one-shots
// (`PlayOneShot`) overlap it and each other. Changes of volume, mute and loop reach the
// voices already playing within the frame. A muted source plays on silently.
//
// A source that is switched off (its object inactive, or the component disabled) plays
// nothing and logs one info line per request; switching it off stops its voices.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class Audio;

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1.f;  // 0..1
    bool loop = false;
    bool mute = false;
    // Plays `clip` whenever the source is switched on (scene load included).
    bool playOnAwake = false;
    // 0: heard the same everywhere; 1: fades with distance to the listener.
    float spatialBlend = 0.f;
    float minDistance = 1.f;    // full volume up to here
    float maxDistance = 500.f;  // no further fading beyond here

    static void Reflect(TypeBuilder<AudioSource>& t);

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.f);
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.f);
    // Stops every voice of this source, one-shots included.
    void Stop();

    // The clip started by Play is still playing (one-shots are not counted).
    bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    float time() const;
    // Voices of this source still playing, one-shots included.
    int voiceCount() const;

    // The volume a voice of this source is heard at now: volume x scale, 0 when muted,
    // times the listener volume and, for spatial sources, the distance fade.
    float EffectiveVolume(float volumeScale = 1.f) const;

private:
    Audio& system() const;
    bool CanPlay(const AudioClip& what) const;

    mutable Audio* audio_ = nullptr;  // set on first use; outlives every source
    VoiceId main_ = kNoVoice;
};

// Gain of a spatial source at `distance` from the listener: 1 up to `minDistance`, then
// falling as minDistance / distance, and level beyond `maxDistance`.
float DistanceGain(float distance, float minDistance, float maxDistance);

}  // namespace engine
