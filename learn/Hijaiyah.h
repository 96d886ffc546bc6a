// The 28 hijaiyah letters in their order, as every table of the child's learning counts them: the
// letter id (as the letter pages name their tiles) and the letter (frame/LetterNames.h names them).
#pragma once

#include <array>
#include <string_view>

namespace qa {

struct HijaiyahLetter {
    const char* id;
    const char* arabic;
};

inline constexpr int kHijaiyahLetters = 28;

// Written from tools/data/hijaiyah.json into learn/HijaiyahTable.cpp by tools/gen_tables.py.
extern const std::array<HijaiyahLetter, kHijaiyahLetters> kHijaiyah;

// The letter's place in kHijaiyah; -1 for an id that is none of the 28.
inline int hijaiyahIndex(std::string_view id)
{
    for (int i = 0; i < kHijaiyahLetters; ++i)
        if (id == kHijaiyah[std::size_t(i)].id) return i;
    return -1;
}

}  // namespace qa
