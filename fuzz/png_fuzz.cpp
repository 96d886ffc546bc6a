// Any bytes as a picture file: both decoders (libpng straight into a caller's memory, as
// palette indices or as pixels, and stb) either give a picture within the size limit or refuse
// it; nothing may crash, leak or ask for more memory than the limit allows.
#include "platform/Images.h"

#include <cstdint>
#include <cstdio>
#include <vector>

using namespace qa;

namespace {

struct Target : PngTarget {
    bool asIndices = false;
    std::vector<std::uint8_t> memory;
    std::uint8_t* into(int w, int h, int& pitch) override
    {
        if (!pictureSizeAllowed(std::uint64_t(w), std::uint64_t(h))) __builtin_trap();
        pitch = w * 4 + 8;  // padded rows, as a texture's may be
        memory.assign(std::size_t(pitch) * std::size_t(h), 0);
        return memory.data();
    }
    std::uint8_t* indices(int w, int h, const std::uint32_t*) override
    {
        if (!pictureSizeAllowed(std::uint64_t(w), std::uint64_t(h))) __builtin_trap();
        if (!asIndices) return nullptr;
        memory.assign(std::size_t(w) * std::size_t(h), 0);
        return memory.data();
    }
};

std::FILE* open(const std::uint8_t* data, std::size_t size)
{
    return size ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (bool asIndices : {false, true}) {
        std::FILE* in = open(data, size);
        if (!in) return 0;
        Target target;
        target.asIndices = asIndices;
        bool mayBeClear = false;
        decodePngStream(in, target, mayBeClear);
        std::fclose(in);
    }
    if (std::FILE* in = open(data, size)) {
        if (auto image = decodeImageStream(in))
            if (!pictureSizeAllowed(std::uint64_t(image->w), std::uint64_t(image->h))) __builtin_trap();
        std::fclose(in);
    }
    return 0;
}
