// The 28 hijaiyah letters in their order, as every table of the child's learning names them: the
// letter id (as the letter pages name their tiles), the letter and its Indonesian name.
#pragma once

#include <array>
#include <string_view>

namespace qa {

struct HijaiyahLetter {
    const char* id;
    const char* arabic;
    const char* latin;
};

inline constexpr int kHijaiyahLetters = 28;

inline constexpr std::array<HijaiyahLetter, kHijaiyahLetters> kHijaiyah{{
    {"1_alif", "ا", "Alif"}, {"2_ba", "ب", "Ba"}, {"3_ta", "ت", "Ta"}, {"4_tsa", "ث", "Tsa"},
    {"5_ja", "ج", "Jim"}, {"6_kha", "ح", "Kha"}, {"7_kho", "خ", "Kho"}, {"8_dal", "د", "Dal"},
    {"9_dzal", "ذ", "Dzal"}, {"10_ro", "ر", "Ro'"}, {"11_za", "ز", "Zai"}, {"12_sin", "س", "Sin"},
    {"13_syin", "ش", "Syin"}, {"14_sho", "ص", "Shod"}, {"15_dlo", "ض", "Dhod"}, {"16_tho", "ط", "Tho"},
    {"17_dzo", "ظ", "Dzo"}, {"18_ain", "ع", "'Ain"}, {"19_ghoin", "غ", "Ghoin"}, {"20_fa", "ف", "Fa"},
    {"21_qof", "ق", "Qof"}, {"22_kaf", "ك", "Kaf"}, {"23_lam", "ل", "Lam"}, {"24_mim", "م", "Mim"},
    {"25_nun", "ن", "Nun"}, {"26_wau", "و", "Wawu"}, {"27_ha", "ه", "Ha"}, {"30_ya", "ي", "Ya"},
}};

// The letter's place in kHijaiyah; -1 for an id that is none of the 28.
constexpr int hijaiyahIndex(std::string_view id)
{
    for (int i = 0; i < kHijaiyahLetters; ++i)
        if (id == kHijaiyah[std::size_t(i)].id) return i;
    return -1;
}

}  // namespace qa
