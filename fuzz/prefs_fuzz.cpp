// Any bytes as a preference file: read as stored texts or as no choice, never a crash.
#include "platform/FilePreferences.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto values = qa::FilePreferences::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (values)
        for (const auto& [key, value] : *values)
            if (key.size() + value.size() > size) __builtin_trap();  // nothing stored that the file did not hold
    return 0;
}
