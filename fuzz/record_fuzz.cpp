// Any bytes as the record's file: read as a record or as none, never a crash; what is read
// writes back to the same record, within its bounds, every child's and its practice.
#include "frame/ChildRecord.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using qa::ChildRecord;
    using qa::LetterMastery;
    auto family = qa::FamilyRecord::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!family) return 0;
    if (family->children.empty() || int(family->children.size()) > qa::FamilyRecord::kMaxChildren) __builtin_trap();
    if (!family->byId(family->playing)) __builtin_trap();
    for (const ChildRecord& record : family->children) {
        if (record.quizzes.size() > ChildRecord::kKeep || record.games.size() > ChildRecord::kKeep) __builtin_trap();
        for (const auto& t : record.letters)
            if (t.heard < 0 || t.heard > ChildRecord::kMaxCount || t.wrong < 0 || t.right < 0) __builtin_trap();
        for (const auto& l : record.practice.letters)
            if (l.box < 0 || l.box > LetterMastery::kBoxes || l.due < 0 || l.right < 0 || l.wrong < 0) __builtin_trap();
        for (const auto& [pair, n] : record.practice.confusions)
            if (pair.first == pair.second || n <= 0) __builtin_trap();
    }
    std::string text = family->dump();
    auto again = qa::FamilyRecord::parse(text);
    if (!again || again->dump() != text) __builtin_trap();
    return 0;
}
