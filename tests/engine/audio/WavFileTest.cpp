/*
 * Builds WAV files byte by byte in memory and checks that DecodeWav reads the good ones and
 * refuses the broken ones with a fitting reason. WavSpec describes a file, MakeWav turns it into
 * bytes through FmtBody and PutChunk, and a test changes only the fields it is about. The
 * MixFormat tests then check the separate step that turns decoded samples into stereo at the mixer
 * rate.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/MixFormat.h"
#include "engine/audio/WavFile.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void Put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// The id is exactly four characters, copied without its terminator. The size field counts only the
// body, while an odd body gets a padding byte: "abc" has size 3 but takes up 4 bytes.
void PutChunk(Bytes& b, const char* id, const Bytes& body) {
    b.insert(b.end(), id, id + 4);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

// The defaults describe a valid mono 16-bit file, so a case that sets one field differs from a
// good file in that alone.
struct WavSpec {
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    int frames = 8;
    unsigned format = 1;
    int blockAlign = -1;  // -1: the correct value
    bool withFmt = true;
    bool withData = true;
    bool oddChunkFirst = false;
};

Bytes FmtBody(const WavSpec& s) {
    Bytes fmt;
    // Stereo at 16 bits gives 2 x 16 / 8 = 4 bytes per frame. A spec value of 0 or more replaces
    // this, which lets a case write a wrong size.
    const int align = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
    Put16(fmt, s.format);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    // This is the byte rate, so it follows a forced block size too.
    Put32(fmt, s.rate * align);
    Put16(fmt, align);
    Put16(fmt, s.bits);
    // 0xFFFE marks the extensible header, where the real format is given by the sub-format. The
    // fields after the size add up to its 22 bytes: 2 + 4 + 2 + 14.
    if (s.format == 0xFFFE) {
        Put16(fmt, 22);  // extension size
        Put16(fmt, s.bits);
        Put32(fmt, 0);  // speaker mask
        Put16(fmt, 1);  // the PCM sub-format GUID begins with 1
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    return fmt;
}

// 16-bit frames hold +0.5 on the left and -0.25 on the right; 8-bit frames hold +0.5.
Bytes MakeWav(const WavSpec& s) {
    Bytes data;
    for (int f = 0; f < s.frames; ++f)
        for (int c = 0; c < s.channels; ++c) {
            // 16-bit samples are signed, so 16384 / 32768 = 0.5 and -8192 / 32768 = -0.25. 8-bit
            // samples are unsigned around 128, so 192 means (192 - 128) / 128 = 0.5.
            if (s.bits == 16)
                Put16(data, static_cast<std::uint16_t>(c == 0 ? 16384 : -8192));
            else
                for (int k = 0; k < s.bits / 8; ++k) data.push_back(192);
        }
    Bytes body = {'W', 'A', 'V', 'E'};
    if (s.oddChunkFirst) PutChunk(body, "LIST", Bytes{'a', 'b', 'c'});
    if (s.withFmt) PutChunk(body, "fmt ", FmtBody(s));
    if (s.withData) PutChunk(body, "data", data);
    Bytes file = {'R', 'I', 'F', 'F'};
    // The RIFF size covers "WAVE" and the chunks but not the eight bytes of id and size before
    // them.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct GoodCase {
    const char* name;
    WavSpec spec;
    float left, right;
};

// Designated initializers must follow the order of the fields in WavSpec. Mono cases expect the
// same value twice because their first and last channels are one.
const GoodCase kGood[] = {
    {"mono 16-bit", {.channels = 1, .rate = 22050, .bits = 16}, 0.5f, 0.5f},
    {"stereo 16-bit", {.channels = 2, .rate = 44100, .bits = 16}, 0.5f, -0.25f},
    {"mono 8-bit", {.channels = 1, .rate = 11025, .bits = 8}, 0.5f, 0.5f},
    {"extensible header",
     {.channels = 2, .rate = 48000, .bits = 16, .format = 0xFFFE},
     0.5f,
     -0.25f},
    {"odd-sized chunk before the format", {.oddChunkFirst = true}, 0.5f, 0.5f},
};

}  // namespace

TEST(WavFile, DecodesPcmFiles) {
    for (const GoodCase& c : kGood) {
        SCOPED_TRACE(c.name);
        PcmSound pcm;
        std::string error;
        ASSERT_TRUE(DecodeWav(MakeWav(c.spec), pcm, error)) << error;
        EXPECT_EQ(pcm.rate, c.spec.rate);
        EXPECT_EQ(pcm.channels, c.spec.channels);
        EXPECT_EQ(pcm.frames(), static_cast<size_t>(c.spec.frames));
        EXPECT_FLOAT_EQ(pcm.samples[0], c.left);
        // The last channel of the first frame is the right side in stereo and the only channel in
        // mono.
        EXPECT_FLOAT_EQ(pcm.samples[pcm.channels - 1], c.right);
    }
}

TEST(WavFile, RefusesBrokenFilesWithAReason) {
    struct Case {
        const char* name;
        std::function<Bytes()> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }, "not a RIFF/WAVE"},
        {"text", [] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}; },
         "not a RIFF/WAVE"},
        {"cut short",
         [] {
             Bytes b = MakeWav({});
             // The default file has 8 x 2 = 16 data bytes. Dropping five leaves 11, while the
             // chunk's size field still says 16.
             b.resize(b.size() - 5);
             return b;
         },
         "cut short"},
        {"no format chunk", [] { return MakeWav({.withFmt = false}); }, "no format chunk"},
        {"no data chunk", [] { return MakeWav({.withData = false}); }, "no data chunk"},
        {"24-bit", [] { return MakeWav({.bits = 24}); }, "24-bit samples"},
        {"float samples", [] { return MakeWav({.bits = 32, .format = 3}); }, "not integer PCM"},
        {"three channels", [] { return MakeWav({.channels = 3}); }, "3 channels"},
        {"rate 0", [] { return MakeWav({.rate = 0}); }, "out of range"},
        {"wrong block size", [] { return MakeWav({.blockAlign = 3}); }, "block size"},
        {"no samples", [] { return MakeWav({.frames = 0}); }, "no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmSound pcm;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes(), pcm, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(MixFormat, ConvertsToStereoAtTheMixRate) {
    struct Case {
        const char* name;
        int channels, rate, frames;
        size_t mixFrames;
    };
    // The length scales by the mix rate over the source rate: 480 x 44100 / 48000 = 441. One frame
    // at 8000 Hz covers about 5.5 mix frames and gives 6.
    const Case cases[] = {
        {"mono at half rate doubles", 1, 22050, 100, 200},
        {"stereo at the mix rate is kept", 2, 44100, 100, 100},
        {"48 kHz shrinks", 2, 48000, 480, 441},
        {"a single frame stays", 1, 8000, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> in;
        for (int f = 0; f < c.frames; ++f) {
            in.push_back(0.5f);
            if (c.channels == 2) in.push_back(-0.25f);
        }
        std::vector<float> out = ConvertToMixFormat(in, c.channels, c.rate);
        ASSERT_EQ(out.size(), c.mixFrames * kMixChannels);
        // Constant input must stay constant through resampling, the last frames included, and mono
        // is copied to both sides.
        for (size_t f = 0; f < c.mixFrames; ++f) {
            EXPECT_FLOAT_EQ(out[f * 2], 0.5f);
            EXPECT_FLOAT_EQ(out[f * 2 + 1], c.channels == 2 ? -0.25f : 0.5f);
        }
    }
}

TEST(MixFormat, ResamplingInterpolatesBetweenFrames) {
    // A mono ramp 0, 1, 2, 3 at half the mix rate lands halfway points in between.
    std::vector<float> out = ConvertToMixFormat({0.f, 1.f, 2.f, 3.f}, 1, kMixRate / 2);
    ASSERT_EQ(out.size(), 8u * kMixChannels);
    // Each output frame moves half an input frame. The last one falls at 3.5, where there is no
    // next frame to blend with, so it holds 3.
    const float expected[] = {0.f, 0.5f, 1.f, 1.5f, 2.f, 2.5f, 3.f, 3.f};
    for (size_t f = 0; f < 8; ++f) EXPECT_FLOAT_EQ(out[f * 2], expected[f]) << "frame " << f;
}
