#include "quiz/TebakHijaiyah.h"

namespace qa {

const TebakHijaiyah::Table TebakHijaiyah::kListSoal = {{
    {"Ta", "c"}, {"Syin", "b"}, {"Kha", "d"}, {"Ro", "b"}, {"Jim", "a"}, {"Fa", "b"}, {"Nun", "c"},
    {"Ya", "d"}, {"Sin", "d"}, {"Shod", "a"}, {"Mim", "c"}, {"Lam", "b"}, {"Qof", "c"}, {"Tsa", "b"},
    {"Dzal", "b"}, {"Zai", "d"}, {"Tho", "c"}, {"'Ain", "d"}, {"Ghoin", "a"}, {"Wawu", "c"},
}};

// In English each letter is asked by the name its letter page gives it (Haa' is the letter the
// Indonesian rows call Kha; the English page's Kha' is another letter).
const TebakHijaiyah::Table TebakHijaiyah::kListSoalEnglish = {{
    {"Taa'", "c"}, {"Sheen", "b"}, {"Haa'", "d"}, {"Raa'", "b"}, {"Jeem", "a"}, {"Faa'", "b"}, {"Nuun", "c"},
    {"Yaa'", "d"}, {"Seen", "d"}, {"Saad", "a"}, {"Meem", "c"}, {"Laam", "b"}, {"Qaaf", "c"}, {"Thaa'", "b"},
    {"Thaal", "b"}, {"Zaay", "d"}, {"Taa'", "c"}, {"'Ayn", "d"}, {"Ghayn", "a"}, {"Waaw", "c"},
}};

const std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kLetterOfRow = {
    "3_ta", "13_syin", "6_kha", "10_ro", "5_ja", "20_fa", "25_nun", "30_ya", "12_sin", "14_sho",
    "24_mim", "23_lam", "21_qof", "4_tsa", "9_dzal", "11_za", "16_tho", "18_ain", "19_ghoin", "26_wau",
};

void TebakHijaiyah::drawQuestion(Gui& gui, GuiStyle& style)
{
    style.fontSize = stringSoal.size() > 3 ? 80 : 100;
    gui.label("stringSoal", {370, 130, 200, 300}, stringSoal, style);
}

// The choice under the key's answer object must show the letter the row asks for, and no
// other choice may show it.
void TebakHijaiyah::checkContent(ContentCheck& check) const
{
    checkTableQuiz(check, kListSoal, [](int row) { return std::string(kLetterOfRow[std::size_t(row)]); });
}

}  // namespace qa
