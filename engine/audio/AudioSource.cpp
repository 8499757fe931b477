/*
 * Starts and stops voices through the audio system and works out how loud they are. The source
 * remembers only the id of the voice begun by Play; one-shots are tracked by the system alone,
 * under this source's handle. The audio system calls EffectiveVolume when a voice starts and again
 * every frame, so it must stay cheap and free of side effects on playback.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume).Range(0, 1);
    t.Field("loop", &AudioSource::loop);
    t.Field("mute", &AudioSource::mute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("spatialBlend", &AudioSource::spatialBlend).Range(0, 1);
    t.Field("minDistance", &AudioSource::minDistance);
    t.Field("maxDistance", &AudioSource::maxDistance);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

REGISTER_TYPE(AudioSource)

void AudioSource::OnEnable() {
    // An absent clip is skipped here, so Play does not log about it.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (main_ != kNoVoice) system().Stop(main_);
    // Cleared before the checks below, so a Play that returns early leaves no old id behind.
    main_ = kNoVoice;
    if (!clip) {
        Log::Info(DebugName() + " has no clip to play");
        return;
    }
    if (!CanPlay(*clip.get())) return;
    main_ = system().Play(*this, clip.asset, 1.f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Info(DebugName() + " was given no clip to play once");
        return;
    }
    if (!CanPlay(*oneShot)) return;
    system().Play(*this, std::move(oneShot), volumeScale, true);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    PlayOneShot(std::shared_ptr<const AudioClip>(oneShot.asset), volumeScale);
}

void AudioSource::Stop() {
    // Sources that never played have no voices, and during an engine reset the system
    // must not be looked up again.
    if (audio_) audio_->StopAll(*this);
    main_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
    // The id may belong to a voice that has ended; the system then has no time for it and the
    // answer is false.
    return audio_ && audio_->Time(main_).has_value();
}

float AudioSource::time() const {
    return audio_ ? static_cast<float>(audio_->Time(main_).value_or(0.0)) : 0.f;
}

int AudioSource::voiceCount() const {
    return audio_ ? audio_->CountVoices(*this) : 0;
}

float AudioSource::EffectiveVolume(float volumeScale) const {
    if (mute) return 0.f;
    // The scale has no upper limit here: volume 0.8 with scale 2 gives 1.6, which the last clamp
    // brings to 1 unless distance lowers it first.
    float v = std::clamp(volume, 0.f, 1.f) * std::max(volumeScale, 0.f) *
              std::clamp(AudioListener::volume, 0.f, 1.f);
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    if (blend > 0.f) {
        if (auto listener = system().ListenerPosition()) {
            const float distance = glm::distance(transform().position(), *listener);
            // Blends between full volume and the distance gain: blend 0.5 at distance 4 with
            // minDistance 1 gives 0.5 + 0.5 * 0.25 = 0.625. Without a listener there is no fade.
            v *= 1.f - blend + blend * DistanceGain(distance, minDistance, maxDistance);
        }
    }
    return std::clamp(v, 0.f, 1.f);
}

Audio& AudioSource::system() const {
    if (!audio_) audio_ = &Audio::Get();
    return *audio_;
}

bool AudioSource::CanPlay(const AudioClip& what) const {
    if (isActiveAndEnabled()) return true;
    Log::Info(DebugName() + " is switched off; '" + what.name() + "' not played");
    return false;
}

float DistanceGain(float distance, float minDistance, float maxDistance) {
    // The floor keeps the division below from being by zero.
    const float near = std::max(minDistance, 1e-4f);
    // std::clamp needs its low bound not above its high one, so far is never less than near.
    const float far = std::max(maxDistance, near);
    // With bounds 2 and 10, distance 1 gives 1, distance 5 gives 0.4, and 20 gives 0.2, the same
    // as 10.
    return near / std::clamp(distance, near, far);
}

}  // namespace engine
