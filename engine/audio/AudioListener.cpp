/*
 * Registers enabled listeners with the audio system, caching its pointer so that OnDisable needs
 * no lookup.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

REGISTER_TYPE(AudioListener)

void AudioListener::OnEnable() {
    if (!audio_) audio_ = &Audio::Get();
    audio_->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (audio_) audio_->RemoveListener(*this);
}

}  // namespace engine
