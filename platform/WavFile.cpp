/*
 * Turns WAV bytes into mono float samples, and mono samples back into bytes. Reading walks the
 * chunks in order: a format chunk sets channels, width and rate, and the first data chunk after it
 * is decoded frame by frame and ends the walk. A refusal sets the caller's reason text and returns
 * nothing; on success that text is left untouched.
 */
#include "platform/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qa {

namespace {

std::uint32_t le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

float sampleAt(const std::uint8_t* p, int bits, bool isFloat)
{
    if (isFloat) {
        float f;
        std::uint32_t u = le32(p);
        std::memcpy(&f, &u, 4);
        // A NaN or infinity becomes silence, since it would otherwise spoil the whole frame's
        // channel sum.
        return std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f;
    }
    switch (bits) {
    // Eight-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 0.9921875.
    case 8: return (float(p[0]) - 128) / 128;
    case 16: return float(std::int16_t(le16(p))) / 32768;
    // The three bytes fill the top of a 32-bit word so that the shift back by 8 spreads the sign:
    // FF FF FF becomes 0xFFFFFF00, then -1.
    case 24: return float(std::int32_t(std::uint32_t(p[0] << 8 | p[1] << 16 | std::uint32_t(p[2]) << 24)) >> 8) / 8388608;
    default: return float(double(std::int32_t(le32(p))) / 2147483648.0);
    }
}

void put16(std::vector<std::uint8_t>& out, unsigned v) { out.push_back(std::uint8_t(v)); out.push_back(std::uint8_t(v >> 8)); }
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) { put16(out, v & 0xFFFF); put16(out, v >> 16); }

}  // namespace

std::optional<Sound> readWav(std::span<const std::uint8_t> file, std::string& why)
{
    auto refused = [&](const char* what) -> std::optional<Sound> {
        why = what;
        return std::nullopt;
    };
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return refused("not a WAV file");
    int channels = 0, bits = 0, rate = 0;
    bool isFloat = false, haveFormat = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::uint8_t* chunk = file.data() + at;
        std::size_t size = le32(chunk + 4), body = at + 8;
        std::size_t left = file.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || left < 16) return refused("its format chunk is cut short");
            unsigned tag = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = int(le32(chunk + 12));
            bits = le16(chunk + 22);
            if (tag == 0xFFFE && size >= 40 && left >= 40) tag = le16(chunk + 32);  // WAVE_FORMAT_EXTENSIBLE: its sub-format
            isFloat = tag == 3;
            if (!(tag == 1 || (isFloat && bits == 32)) || (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32))
                return refused("not PCM samples of 8, 16, 24 or 32 bits");
            if (channels < 1 || channels > 8 || rate < 8000 || rate > 192000) return refused("not 1 to 8 channels at 8 to 192 kHz");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return refused("its samples come before their format");
            const std::size_t frame = std::size_t(bits / 8 * channels);
            // A size larger than the file is cut to what is there, and a partial last frame is
            // dropped: 10 bytes of 16-bit stereo, 4 to a frame, give 2 frames.
            const std::size_t frames = std::min(size, left) / frame;
            Sound out{rate, {}};
            out.samples.reserve(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) sum += sampleAt(file.data() + body + f * frame + std::size_t(c * bits / 8), bits, isFloat);
                out.samples.push_back(sum / float(channels));
            }
            return out;
        }
        if (size > left) break;
        // An odd-sized chunk is followed by a pad byte: a 5-byte chunk at 12 has its body at 20
        // and the next chunk at 26.
        at = body + size + (size & 1);
    }
    return refused(haveFormat ? "it holds no samples" : "it has no format chunk");
}

std::vector<std::uint8_t> wavBytes(const Sound& sound)
{
    std::vector<std::uint8_t> out;
    const auto data = std::uint32_t(sound.samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // one channel
    put32(out, std::uint32_t(sound.rate));
    put32(out, std::uint32_t(sound.rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data);
    // Scaling by 32767 keeps +1 within 16 bits; the mask leaves the two's complement pattern, so
    // -1 is written as 0x8001.
    for (float s : sound.samples) put16(out, unsigned(std::int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767))) & 0xFFFF);
    return out;
}

}  // namespace qa
