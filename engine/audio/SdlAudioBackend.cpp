#include <SDL.h>

#include <mutex>

#if HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/MixFormat.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioBackend_internal.h"

namespace engine {
namespace {

// About 23 ms per callback at 44100 Hz: short enough for clicks to feel immediate.
constexpr Uint16 kCallbackFrames = 1024;

#if HAVE_ALSA
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// While the device is searched for, the sound library's own lines (several per missing
// card) stay off the terminal: a failed search is reported once, by the caller.
class QuietDeviceSearch {
public:
#if HAVE_ALSA
    QuietDeviceSearch() {
        snd_lib_error_set_handler(&DropAlsaMessage);
    }
    ~QuietDeviceSearch() {
        snd_lib_error_set_handler(nullptr);
    }
#endif
};

class SdlAudioBackend : public AudioBackend {
public:
    // The callback uses the mutex and the mixer, so the device must close before these members are
    // destroyed.
    ~SdlAudioBackend() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to return
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        QuietDeviceSearch quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_F32SYS;
        want.channels = kMixChannels;
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioBackend::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    const char* name() const override { return "sdl"; }

    VoiceId Start(const VoiceStart& voice) override {
        std::lock_guard lock(mutex_);
        return mixer_.Add(voice.clip, voice.volume, voice.loop);
    }

    void Stop(VoiceId id) override {
        std::lock_guard lock(mutex_);
        mixer_.Stop(id);
    }

    void Update(VoiceId id, float volume, bool loop) override {
        std::lock_guard lock(mutex_);
        mixer_.SetGain(id, volume);
        mixer_.SetLoop(id, loop);
    }

    std::optional<double> Time(VoiceId id) const override {
        std::lock_guard lock(mutex_);
        return mixer_.Time(id);
    }

    // The device keeps its own time; ended voices are freed here, off the audio thread.
    void Advance(float) override {
        std::lock_guard lock(mutex_);
        mixer_.Collect();
    }

private:
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* backend = static_cast<SdlAudioBackend*>(self);
        // SDL gives the buffer size in bytes: a stereo float frame takes 8, so 8192 bytes are 1024
        // frames.
        const int frames = bytes / static_cast<int>(sizeof(float) * kMixChannels);
        std::lock_guard lock(backend->mutex_);
        backend->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
    }

    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    // Mutable so that Time, which is const, can lock it.
    mutable std::mutex mutex_;
    Mixer mixer_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlAudioBackend(std::string& error) {
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->Open(error)) return nullptr;
    return backend;
}

}  // namespace engine
