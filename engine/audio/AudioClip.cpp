/*
 * Turns WAV files into clips in the mixer's format. Load goes through the shared asset cache,
 * whose loader hook calls FromFile; that reads the bytes, decodes them and hands the samples to
 * FromPcm, which also serves sounds that come from no file. Errors travel up as text, and only
 * Load logs them.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/MixFormat.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

// Sounds of the game are seconds long; anything far bigger is not a sound we made.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

bool ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes,
               std::string& error) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "the file cannot be found";
        return false;
    }
    // Checked before reading, so an oversized file never fills memory; exactly 64 MiB still
    // passes.
    if (size > kMaxFileBytes) {
        error = "the file is too large for a sound";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Scene files load clips through the shared asset cache.
[[maybe_unused]] const bool registered = [] {
    // Set during static initialisation; the cache passes paths relative to the assets folder.
    AssetLoader<AudioClip>::load = [](const std::string& path, std::string& error) {
        return AudioClip::FromFile(Paths::Assets() / path, error);
    };
    return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    std::string error;
    auto clip = LoadAsset<AudioClip>(assetPath, error);
    if (!clip) Log::Error("Cannot load sound '" + assetPath + "': " + error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file,
                                               std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(file, bytes, error)) return nullptr;
    PcmSound pcm;
    if (!DecodeWav(bytes, pcm, error)) return nullptr;
    return FromPcm(file.stem().string(), pcm);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, const PcmSound& pcm) {
    // The rate must be positive because length() divides by it.
    if (pcm.frames() == 0 || pcm.rate <= 0) return nullptr;
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frequency_ = pcm.rate;
    clip->channels_ = pcm.channels;
    // Counts frames before conversion: one second of stereo at 22050 Hz gives 22050 here, while
    // mix_ holds 44100 frames, or 88200 floats.
    clip->samples_ = static_cast<int>(pcm.frames());
    clip->mix_ = ConvertToMixFormat(pcm.samples, pcm.channels, pcm.rate);
    return clip;
}

}  // namespace engine
