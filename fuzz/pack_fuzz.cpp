// Any bytes as what a voice pack brings: a zip archive (its entries read within their bounds or
// named as bad, never outside the file), a WAV file for the microphone's stand-in, and an Ogg
// Vorbis clip decoded whole within ten seconds; nothing may crash, hang or leak.
#include "platform/OggVorbis.h"
#include "platform/WavFile.h"
#include "platform/Zip.h"

#include <cmath>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> file(data, size);
    std::string why;
    if (auto items = qa::readZip(file, why, qa::ZipReadLimits{100, 1u << 16}))
        for (const auto& item : *items)
            if (item.bytes.size() > (1u << 16) || (!item.why.empty() && !item.bytes.empty())) __builtin_trap();
    if (auto sound = qa::readWav(file, why))
        for (float s : sound->samples)
            if (!(std::isfinite(s) && s >= -1 && s <= 1)) __builtin_trap();
    if (auto sound = qa::decodeVorbis(file, 10, why))
        if (sound->seconds() > 10 + 1.0 / sound->rate) __builtin_trap();
    return 0;
}
