/*
 * Keeps a table of playing voices beside the backend that sounds them. Play adds an entry under
 * the id the backend hands out, and the entry remembers its source by handle, so a destroyed
 * source is noticed rather than dereferenced. Each frame advances the backend, prunes voices that
 * ended, and at its end pushes the sources' current settings to the voices that remain.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend_internal.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Audio::Audio() {
    SetBackend(std::make_unique<NullAudioBackend>());
}

// The volume is static and so would otherwise outlive this system.
Audio::~Audio() {
    AudioListener::volume = 1.f;
}

Audio& Audio::Get() {
    return Engine::Get().GetSystem<Audio>();
}

bool Audio::Init(bool device) {
    Audio& audio = Get();
    if (device) {
        std::string error;
        if (auto sdl = OpenSdlAudioBackend(error)) {
            audio.SetBackend(std::move(sdl));
            return true;
        }
        // Not an error: the call goes on to the null backend below.
        Log::Info("No sound device (" + error + "); sounds are mixed silently");
    }
    audio.SetBackend(std::make_unique<NullAudioBackend>());
    return false;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The ids in the table belong to the old backend, so they go before it is replaced.
    voices_.clear();
    backend_ = std::move(backend);
    null_ = dynamic_cast<NullAudioBackend*>(backend_.get());
}

std::vector<Audio::VoiceInfo> Audio::Voices() const {
    std::vector<VoiceInfo> out;
    // Voices that ended since the last prune are still in the table; the backend has no time for
    // them, so they are left out.
    for (const Entry& e : voices_)
        if (auto time = backend_->Time(e.id))
            out.push_back({e.sourcePath, e.clip, e.oneShot, e.loop, e.volume, *time});
    return out;
}

VoiceId Audio::Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip,
                    float volumeScale, bool oneShot) {
    if (!clip) return kNoVoice;
    VoiceStart start;
    start.clip = clip;
    start.volume = source.EffectiveVolume(volumeScale);
    // A one-shot never loops, even when its source is set to loop; Refresh applies the same rule.
    start.loop = !oneShot && source.loop;
    start.oneShot = oneShot;
    start.source = source.gameObject().Path();
    const VoiceId id = backend_->Start(start);
    if (id == kNoVoice) return id;
    // The volume scale is kept beside the effective volume so that Refresh can work the latter out
    // again.
    voices_.push_back({id, source.handle(), start.source, clip->name(), volumeScale, oneShot,
                       start.loop, start.volume});
    return id;
}

void Audio::Stop(VoiceId id) {
    backend_->Stop(id);
    std::erase_if(voices_, [id](const Entry& e) { return e.id == id; });
}

void Audio::StopAll(const AudioSource& source) {
    const ObjectHandle handle = source.handle();
    // The backend is told first, while the entries still hold the ids.
    for (const Entry& e : voices_)
        if (e.source == handle) backend_->Stop(e.id);
    std::erase_if(voices_, [handle](const Entry& e) { return e.source == handle; });
}

std::optional<double> Audio::Time(VoiceId id) const {
    if (id == kNoVoice) return std::nullopt;
    return backend_->Time(id);
}

int Audio::CountVoices(const AudioSource& source) const {
    const ObjectHandle handle = source.handle();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Entry& e) {
        return e.source == handle && backend_->Time(e.id).has_value();
    }));
}

void Audio::AddListener(const AudioListener& listener) {
    // A listener that is already present keeps its place in the order.
    if (std::find(listeners_.begin(), listeners_.end(), listener.handle()) == listeners_.end())
        listeners_.push_back(listener.handle());
}

void Audio::RemoveListener(const AudioListener& listener) {
    std::erase(listeners_, listener.handle());
}

std::optional<Vec3> Audio::ListenerPosition() const {
    // Handles that no longer resolve are passed over, so the next live listener is used.
    for (ObjectHandle h : listeners_)
        if (auto* listener = static_cast<AudioListener*>(Object::Lookup(h)))
            return listener->transform().position();
    return std::nullopt;
}

void Audio::BeginFrame() {
    // Unscaled time keeps voices moving while the game's time scale is 0.
    backend_->Advance(Time::unscaledDeltaTime());
    Prune();
}

void Audio::EndFrame() {
    // Pruning first spares Refresh from updating voices that have ended.
    Prune();
    Refresh();
}

void Audio::Prune() {
    std::erase_if(voices_, [this](const Entry& e) { return !backend_->Time(e.id).has_value(); });
}

void Audio::Refresh() {
    for (Entry& e : voices_) {
        auto* source = static_cast<AudioSource*>(Object::Lookup(e.source));
        if (!source) {
            // The source is gone, so its voice is silenced here; the entry is erased after the
            // loop, since erasing inside it would invalidate the iteration.
            backend_->Stop(e.id);
            continue;
        }
        e.volume = source->EffectiveVolume(e.volumeScale);
        e.loop = !e.oneShot && source->loop;
        backend_->Update(e.id, e.volume, e.loop);
    }
    std::erase_if(voices_, [](const Entry& e) { return !Object::Lookup(e.source); });
}

}  // namespace engine
