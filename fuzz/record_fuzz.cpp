// Any bytes as the child's record: read as a record or as none, never a crash; what is read
// writes back to the same record, within its bounds.
#include "frame/ChildRecord.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto record = qa::ChildRecord::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    if (record->quizzes.size() > qa::ChildRecord::kKeep || record->games.size() > qa::ChildRecord::kKeep) __builtin_trap();
    for (const auto& t : record->letters)
        if (t.heard < 0 || t.heard > qa::ChildRecord::kMaxCount || t.wrong < 0 || t.right < 0) __builtin_trap();
    std::string text = record->dump();
    auto again = qa::ChildRecord::parse(text);
    if (!again || again->dump() != text) __builtin_trap();
    return 0;
}
