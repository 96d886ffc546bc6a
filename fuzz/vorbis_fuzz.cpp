// Any bytes as an Ogg Vorbis clip, read as the mixer reads one: its comment header checked,
// opened with its memory in a buffer of ours, measured, and decoded in pieces through
// stb_vorbis. Nothing may crash or leak.
#include "platform/ClipLength.h"

#include <stb/stb_vorbis.h>

#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!qa::vorbisCommentsSound(std::span(data, size))) return 0;  // the mixer refuses these too
    static std::vector<char> arena(1u << 20);  // as the mixer gives it
    stb_vorbis_alloc alloc{arena.data(), int(arena.size())};
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(data, int(size), &error, &alloc);
    if (!v) return 0;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    stb_vorbis_stream_length_in_samples(v);
    float piece[2048];  // as the mixer decodes a clip
    int channels = info.channels > 0 && info.channels <= 8 ? info.channels : 1;
    // A second of sound reaches every path of the decoder; more only slows the search.
    for (long frames = 0; frames < 50000;) {
        int got = stb_vorbis_get_samples_float_interleaved(v, channels, piece, int(sizeof piece / sizeof piece[0]));
        if (got <= 0) break;
        frames += got;
    }
    stb_vorbis_close(v);
    return 0;
}
