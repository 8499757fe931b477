/*
 * Decodes a WAV file in two stages. DecodeWav first walks the chunks and keeps views of the format
 * and the data; ReadFormat then checks the header, and ReadSamples turns the bytes into floats.
 * Sizes are checked before the reads that depend on them, since the byte readers test no bounds,
 * and `out` is written only once the checks have passed.
 */
#include "engine/audio/WavFile.h"

#include <optional>
#include <string_view>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

std::uint16_t U16(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool IdIs(std::span<const std::uint8_t> b, size_t at, std::string_view id) {
    for (size_t i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(id[i])) return false;
    return true;
}

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

bool ReadFormat(std::span<const std::uint8_t> chunk, Format& f, std::string& error) {
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return false;
    }
    std::uint16_t tag = U16(chunk, 0);
    // The extensible header carries the real format in the first two bytes of its GUID.
    if (tag == kFormatExtensible && chunk.size() >= 26) tag = U16(chunk, 24);
    f.channels = U16(chunk, 2);
    // A stored rate above the int range turns negative here and fails the minimum check below.
    f.rate = static_cast<int>(U32(chunk, 4));
    f.blockAlign = U16(chunk, 12);
    f.bits = U16(chunk, 14);
    if (tag != kFormatPcm) {
        error = "it is not integer PCM (format " + std::to_string(tag) + ")";
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = std::to_string(f.bits) + "-bit samples are not supported (16-bit expected)";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "it has " + std::to_string(f.channels) + " channels (mono or stereo expected)";
        return false;
    }
    if (f.rate < kMinRate || f.rate > kMaxRate) {
        error = "its sample rate " + std::to_string(f.rate) + " Hz is out of range";
        return false;
    }
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. The match also rules out zero, by which
    // ReadSamples would divide.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "its block size does not match its channels and sample size";
        return false;
    }
    return true;
}

void ReadSamples(std::span<const std::uint8_t> data, const Format& f, PcmSound& out) {
    // Whole frames only: 10 bytes at 4 per frame give 2 frames, and the last 2 bytes are dropped.
    const size_t frames = data.size() / static_cast<size_t>(f.blockAlign);
    const size_t count = frames * static_cast<size_t>(f.channels);
    out.rate = f.rate;
    out.channels = f.channels;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // 16-bit samples are signed, so -32768 becomes -1 and 32767 just under 1. 8-bit samples
        // are unsigned around 128, so 0 becomes -1 and 128 becomes 0.
        if (f.bits == 16)
            out.samples[i] = static_cast<std::int16_t>(U16(data, i * 2)) / 32768.f;
        else
            out.samples[i] = (static_cast<int>(data[i]) - 128) / 128.f;
    }
}

}  // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error) {
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) {
        error = "it is not a RIFF/WAVE file";
        return false;
    }
    std::optional<std::span<const std::uint8_t>> fmt, data;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const size_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whatever
        // size the chunk claims.
        if (size > bytes.size() - body) {
            error = "it is cut short (a chunk runs past the end of the file)";
            return false;
        }
        // The first chunk of each kind counts, in either order; repeats and other kinds are
        // stepped over.
        if (IdIs(bytes, at, "fmt ") && !fmt) fmt = bytes.subspan(body, size);
        if (IdIs(bytes, at, "data") && !data) data = bytes.subspan(body, size);
        // A 5-byte chunk at 12 has its body at 20 and ends at 25, so the next header is at 26.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!fmt) {
        error = "it has no format chunk";
        return false;
    }
    if (!data) {
        error = "it has no data chunk";
        return false;
    }
    Format f;
    if (!ReadFormat(*fmt, f, error)) return false;
    if (data->size() < static_cast<size_t>(f.blockAlign)) {
        error = "it holds no samples";
        return false;
    }
    ReadSamples(*data, f, out);
    return true;
}

}  // namespace engine
