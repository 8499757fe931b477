// Audio: the audio system. It owns the backend (the SDL device or the null device) and the
// table of voices that sources play. Voices play in real time: a paused game (time scale 0)
// keeps its music going. At the start of each frame the null device moves on by the frame's
// real delta; at its end every voice gets its source's current volume (volume, mute,
// listener volume, distance) and loop flag, so field changes are heard within the frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class AudioListener;
class AudioSource;
class NullAudioBackend;

class Audio : public System {
public:
    struct VoiceInfo {
        std::string source;  // path of the playing object
        std::string clip;
        bool oneShot = false;
        bool loop = false;
        float volume = 0.f;  // effective volume, as last given to the backend
        double time = 0.0;   // seconds into the clip
    };

    Audio();  // starts on the null device
    // Also puts AudioListener::volume back to 1, so that an engine reset starts afresh.
    ~Audio() override;

    static Audio& Get();
    // Picks the backend of this run: the SDL device when `device`, else the null device.
    // When the device cannot open, the null device is used and one info line says why.
    // Voices of the previous backend stop. True when the device plays.
    static bool Init(bool device);

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }
    // The null device with its play log, or null when the SDL device plays.
    NullAudioBackend* nullBackend() const { return null_; }

    // Voices still playing, in start order.
    std::vector<VoiceInfo> Voices() const;

    // Used by AudioSource.
    VoiceId Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip,
                 float volumeScale, bool oneShot);
    void Stop(VoiceId id);
    void StopAll(const AudioSource& source);
    std::optional<double> Time(VoiceId id) const;
    int CountVoices(const AudioSource& source) const;

    // Used by AudioListener. Spatial sources are heard from the first listener added that
    // is still enabled.
    void AddListener(const AudioListener& listener);
    void RemoveListener(const AudioListener& listener);
    std::optional<Vec3> ListenerPosition() const;

    void BeginFrame() override;
    void EndFrame() override;

private:
    struct Entry {
        VoiceId id;
        ObjectHandle source;
        std::string sourcePath;
        std::string clip;
        float volumeScale;
        bool oneShot;
        bool loop;
        float volume;
    };
    // Forgets voices that ended.
    void Prune();
    // Gives every voice its source's current volume and loop flag.
    void Refresh();

    std::unique_ptr<AudioBackend> backend_;
    NullAudioBackend* null_ = nullptr;
    std::vector<Entry> voices_;
    std::vector<ObjectHandle> listeners_;
};

}  // namespace engine
