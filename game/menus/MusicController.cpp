/*
 * Keeps one player alive across scene loads and applies the stored sound switches to it. Awake and
 * Start both call RemoveIfSecond, and only a copy that passes the check in Start claims the shared
 * instance and reads the preferences. The mute methods later write the preference and the audio
 * source together, so that both agree.
 */
#include "game/menus/MusicController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void MusicController::Reflect(TypeBuilder<MusicController>& t) {
    t.Field("musicSource", &MusicController::musicSource);
    t.Field("effectSource", &MusicController::effectSource);
    t.Field("clickSfx", &MusicController::clickSfx);
    t.Field("DingSFx", &MusicController::DingSFx);
    t.Method("PlayClickSound", &MusicController::PlayClickSound);
    t.Method("PlayDing", &MusicController::PlayDing);
    t.Method("MuteMusic", &MusicController::MuteMusic);
    t.Method("UnMuteMusic", &MusicController::UnMuteMusic);
}
REGISTER_TYPE(MusicController)

void MusicController::Awake() {
    RemoveIfSecond();
}

void MusicController::Start() {
    // Checked again because the instance is claimed only here: two copies that wake before either
    // has started both pass Awake, and the second is caught now. The return keeps it from taking
    // over the reference.
    if (RemoveIfSecond()) return;
    instance = this;
    DontDestroyOnLoad(gameObject());
    // The "Sound" key alone marks a first run; both switches are then stored as on, before the
    // reads below, whose fallback of 0 means off.
    if (!Preferences::HasKey("Sound")) {
        Preferences::SetInt("Sound", 1);
        Preferences::SetInt("Music", 1);
    }
    if (Preferences::GetInt("Music", 0) == 0) musicSource->mute = true;
    // "Music" mutes one source, while "Sound" turns down the listener and so silences the effects
    // too.
    if (Preferences::GetInt("Sound", 0) == 0) AudioListener::volume = 0.f;
}

void MusicController::PlayClickSound() {
    effectSource->PlayOneShot(clickSfx);
}
void MusicController::PlayDing() {
    effectSource->PlayOneShot(DingSFx);
}

void MusicController::MuteMusic() {
    Preferences::SetInt("Music", 0);
    musicSource->mute = true;
}

void MusicController::UnMuteMusic() {
    Preferences::SetInt("Music", 1);
    musicSource->mute = false;
}

bool MusicController::RemoveIfSecond() {
    // The comparison with this keeps the registered player from removing itself; a dead or unset
    // instance means there is no rival.
    if (!instance.alive() || instance.get() == this) return false;
    Log::Info("Music player already playing; the copy in " + gameObject().Path() +
              " removes itself");
    Destroy(&gameObject());
    return true;
}
