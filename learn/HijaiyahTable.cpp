// Written by tools/gen_tables.py from tools/data/hijaiyah.json: edit that and run it.
#include "learn/Hijaiyah.h"

namespace qa {

// With a larger count the array would still compile, its extra rows filled with null pointers that
// hijaiyahIndex would then compare.
static_assert(kHijaiyahLetters == 28, "the letters' data and the table have as many letters");

// A letter's index is its row here, not the number in its id: "30_ya" is row 27.
const std::array<HijaiyahLetter, kHijaiyahLetters> kHijaiyah = {{
    {"1_alif", "ا"}, {"2_ba", "ب"}, {"3_ta", "ت"}, {"4_tsa", "ث"}, {"5_ja", "ج"}, {"6_kha", "ح"},
    {"7_kho", "خ"}, {"8_dal", "د"}, {"9_dzal", "ذ"}, {"10_ro", "ر"}, {"11_za", "ز"},
    {"12_sin", "س"}, {"13_syin", "ش"}, {"14_sho", "ص"}, {"15_dlo", "ض"}, {"16_tho", "ط"},
    {"17_dzo", "ظ"}, {"18_ain", "ع"}, {"19_ghoin", "غ"}, {"20_fa", "ف"}, {"21_qof", "ق"},
    {"22_kaf", "ك"}, {"23_lam", "ل"}, {"24_mim", "م"}, {"25_nun", "ن"}, {"26_wau", "و"},
    {"27_ha", "ه"}, {"30_ya", "ي"},
}};

}  // namespace qa
