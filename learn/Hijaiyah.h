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

inline constexpr std::array<HijaiyahLetter, kHijaiyahLetters> kHijaiyah{{
    {"1_alif", "ا"}, {"2_ba", "ب"}, {"3_ta", "ت"}, {"4_tsa", "ث"},
    {"5_ja", "ج"}, {"6_kha", "ح"}, {"7_kho", "خ"}, {"8_dal", "د"},
    {"9_dzal", "ذ"}, {"10_ro", "ر"}, {"11_za", "ز"}, {"12_sin", "س"},
    {"13_syin", "ش"}, {"14_sho", "ص"}, {"15_dlo", "ض"}, {"16_tho", "ط"},
    {"17_dzo", "ظ"}, {"18_ain", "ع"}, {"19_ghoin", "غ"}, {"20_fa", "ف"},
    {"21_qof", "ق"}, {"22_kaf", "ك"}, {"23_lam", "ل"}, {"24_mim", "م"},
    {"25_nun", "ن"}, {"26_wau", "و"}, {"27_ha", "ه"}, {"30_ya", "ي"},
}};

// The letter's place in kHijaiyah; -1 for an id that is none of the 28.
constexpr int hijaiyahIndex(std::string_view id)
{
    for (int i = 0; i < kHijaiyahLetters; ++i)
        if (id == kHijaiyah[std::size_t(i)].id) return i;
    return -1;
}

}  // namespace qa
