/*
 * Start arms a delayed call; each call plays a random clip and arms the next, so the chain keeps
 * itself going.
 */
#include "game/props/PlayRandomSound.h"

#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void PlayRandomSound::Reflect(TypeBuilder<PlayRandomSound>& t) {
    t.Field("randomSound", &PlayRandomSound::randomSound);
    t.Field("audioSources", &PlayRandomSound::audioSources);
    t.Field("clipDelay", &PlayRandomSound::clipDelay);
    t.Method("StartAudio", &PlayRandomSound::StartAudio);
    t.Method("RandomSoundness", &PlayRandomSound::RandomSoundness);
}
REGISTER_TYPE(PlayRandomSound)

void PlayRandomSound::Start() {
    StartAudio();
}

void PlayRandomSound::StartAudio() {
    // The call is made by name, so the string must match the method name registered in Reflect.
    Invoke("RandomSoundness", static_cast<float>(clipDelay));
}

// With no clips there is nothing to choose from: the chain ends here.
void PlayRandomSound::RandomSoundness() {
    if (audioSources.empty()) return;
    int index = Random::Range(0, static_cast<int>(audioSources.size()));
    // audioSources holds clips; all play through one source, so the clip is set before Play.
    randomSound->clip = audioSources[static_cast<size_t>(index)];
    randomSound->Play();
    StartAudio();
}
