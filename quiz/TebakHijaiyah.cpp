#include "quiz/TebakHijaiyah.h"

#include "frame/LetterNames.h"

namespace qa {

const std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kLetterOfRow = {
    "3_ta", "13_syin", "6_kha", "10_ro", "5_ja", "20_fa", "25_nun", "30_ya", "12_sin", "14_sho",
    "24_mim", "23_lam", "21_qof", "4_tsa", "9_dzal", "11_za", "16_tho", "18_ain", "19_ghoin", "26_wau",
};

namespace {

const std::array<const char*, TebakHijaiyah::kRows> kKeys = {
    "c", "b", "d", "b", "a", "b", "c", "d", "d", "a", "c", "b", "c", "b", "b", "d", "c", "d", "a", "c",
};

// Each row asks for its letter by the one name the app gives it in that language.
TebakHijaiyah::Table askedByName(bool indonesian)
{
    TebakHijaiyah::Table table{};
    for (std::size_t row = 0; row < table.size(); ++row)
        for (const LetterName& l : kLetterNames)
            if (std::string_view(l.id) == TebakHijaiyah::kLetterOfRow[row])
                table[row] = {indonesian ? l.indonesian : l.english, kKeys[row]};
    return table;
}

}  // namespace

const TebakHijaiyah::Table TebakHijaiyah::kListSoal = askedByName(true);
const TebakHijaiyah::Table TebakHijaiyah::kListSoalEnglish = askedByName(false);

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
