// Any bytes as a sound file: the clip-length reader gives a finite, positive length or none,
// the comment-header check an answer, and neither reads outside the file; nothing may crash or leak.
#include "platform/ClipLength.h"

#include <cmath>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto seconds = qa::clipSeconds(std::span(data, size));
    if (seconds && !(std::isfinite(*seconds) && *seconds > 0)) __builtin_trap();
    qa::vorbisCommentsSound(std::span(data, size));
    return 0;
}
