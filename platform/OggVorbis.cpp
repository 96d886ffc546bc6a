/*
 * Turns mono float samples into Ogg Vorbis bytes with libvorbis and libogg, and turns such bytes
 * back into mono samples with stb_vorbis. Encoding feeds the sound in pieces to the analysis
 * state, which yields blocks, then packets, then pages that are appended to the result. Decoding
 * vets the input first, then reads it piece by piece under a length limit. The two directions
 * share no state, and each refusal comes back as an empty optional.
 */
#include "platform/OggVorbis.h"

#include "platform/ClipLength.h"

#include <vorbis/vorbisenc.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <climits>

namespace qa {

namespace {

constexpr float kQuality = 0.4f;  // about 40 kbit/s for a voice at 22050 Hz: a few kilobytes a word
constexpr int kSerial = 0x51616C61;  // any fixed serial number keeps the bytes the same run to run
constexpr std::size_t kDecoderBytes = 1u << 20;  // stb_vorbis's memory, taken from us, never from malloc

// A page only points into the stream's own buffers, so its bytes are copied out before the stream
// is used again.
void append(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeVorbis(const Sound& sound, const std::string& title)
{
    if (sound.rate <= 0 || sound.samples.empty()) return std::nullopt;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sound.rate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return std::nullopt;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<std::uint8_t> out;
    ogg_packet header, commentPacket, codebooks;
    // A decoder needs these three header packets, in this order, before it can read any audio.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(out, page);  // the audio starts on a page of its own

    // Moves every finished packet into the stream. Pageout gives a page only once enough data has
    // gathered, so a remainder waits for the flush at the end.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append(out, page);
            }
        }
    };
    constexpr std::size_t kPiece = 4096;
    for (std::size_t at = 0; at < sound.samples.size(); at += kPiece) {
        // 10000 samples go in as 4096, 4096 and 1808.
        std::size_t n = std::min(kPiece, sound.samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        std::copy_n(sound.samples.begin() + std::ptrdiff_t(at), n, buffer[0]);
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Writing zero samples makes the encoder release its last blocks; without it the tail of the
    // sound would be missing.
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    drain();
    while (ogg_stream_flush(&stream, &page)) append(out, page);

    // The block refers to the analysis state and that to the info, so they are cleared in this
    // order.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::optional<Sound> decodeVorbis(std::span<const std::uint8_t> file, double maxSeconds, std::string& why)
{
    if (file.size() > std::size_t(INT_MAX) || !clipSeconds(file) || !vorbisCommentsSound(file)) {
        why = "not an Ogg Vorbis clip";
        return std::nullopt;
    }
    std::vector<char> arena(kDecoderBytes);
    // The decoder itself lives in the arena, which must therefore outlive `v`; a file needing more
    // than this fails to open.
    stb_vorbis_alloc alloc{arena.data(), int(arena.size())};
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(file.data(), int(file.size()), &error, &alloc);
    if (!v) {
        why = "not an Ogg Vorbis clip";
        return std::nullopt;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    Sound out{int(info.sample_rate), {}};
    const int channels = info.channels;
    if (channels < 1 || channels > 2 || out.rate < 8000 || out.rate > 48000) {
        stb_vorbis_close(v);
        why = "not a clip of one or two channels at 8 to 48 kHz";
        return std::nullopt;
    }
    // Counted in frames: 2.5 s at 22050 Hz allows 55125. The check follows each piece, so at most
    // 4096 frames too many are ever held.
    const auto most = std::size_t(maxSeconds * out.rate);
    std::vector<float> piece(std::size_t(4096 * channels));
    for (;;) {
        // The size passed counts floats but `got` counts frames: for two channels, 8192 floats
        // hold 4096 frames. Left 0.6 and right 0.2 mix to 0.4.
        int got = stb_vorbis_get_samples_float_interleaved(v, channels, piece.data(), int(piece.size()));
        if (got <= 0) break;
        for (int i = 0; i < got; ++i)
            out.samples.push_back(channels == 1 ? piece[std::size_t(i)] : 0.5f * (piece[std::size_t(2 * i)] + piece[std::size_t(2 * i + 1)]));
        if (out.samples.size() > most) {
            stb_vorbis_close(v);
            why = "longer than " + std::to_string(int(maxSeconds)) + " s";
            return std::nullopt;
        }
    }
    stb_vorbis_close(v);
    if (out.samples.empty()) {
        why = "holds no sound";
        return std::nullopt;
    }
    // Lossy coding can overshoot full scale a little.
    for (float& s : out.samples) s = std::clamp(s, -1.f, 1.f);
    return out;
}

}  // namespace qa
