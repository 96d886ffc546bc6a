// Written by tools/gen_tables.py from tools/data/letter_quiz.json and tools/data/hijaiyah.json: edit them and run it.
#include "quiz/TebakHijaiyah.h"

namespace qa {

// Holds the letter quiz's rows as three parallel arrays, from which asked() builds the Indonesian
// and English tables.
static_assert(TableQuiz::kRows == 20, "the quiz's data and its table have as many rows");

// Row 0 joins "3_ta", "c" and "Ta". Being constant-initialised, the arrays are ready before
// asked() reads them during another source file's start-up.
const std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kLetterOfRow = {
    "3_ta", "13_syin", "6_kha", "10_ro", "5_ja", "20_fa", "25_nun", "30_ya", "12_sin", "14_sho",
    "24_mim", "23_lam", "21_qof", "4_tsa", "9_dzal", "11_za", "16_tho", "18_ain", "19_ghoin",
    "26_wau",
};

const std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kKeyOfRow = {
    "c", "b", "d", "b", "a", "b", "c", "d", "d", "a", "c", "b", "c", "b", "b", "d", "c", "d", "a",
    "c",
};

// English rows start from this text too, replaced where kLetterNames has the row's id.
const std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kReadOfRow = {
    "Ta", "Syin", "Kha", "Ro", "Jim", "Fa", "Nun", "Ya", "Sin", "Shod", "Mim", "Lam", "Qof", "Tsa",
    "Dzal", "Zai", "Tho", "'Ain", "Ghoin", "Wawu",
};

}  // namespace qa
