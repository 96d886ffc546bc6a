#include "quiz/TebakHijaiyah.h"

#include "frame/LetterNames.h"

namespace qa {

namespace {

// In Indonesian each row asks by the quiz's own text; in English by the one name the app's
// English screens give the letter, so "Taa'" and "Toa" are two letters.
TebakHijaiyah::Table asked(bool indonesian)
{
    TebakHijaiyah::Table table{};
    for (std::size_t row = 0; row < table.size(); ++row) {
        table[row] = {TebakHijaiyah::kReadOfRow[row], TebakHijaiyah::kKeyOfRow[row]};
        if (!indonesian)
            for (const LetterName& l : kLetterNames)
                if (std::string_view(l.id) == TebakHijaiyah::kLetterOfRow[row]) table[row][0] = l.english;
    }
    return table;
}

}  // namespace

const TebakHijaiyah::Table TebakHijaiyah::kListSoal = asked(true);
const TebakHijaiyah::Table TebakHijaiyah::kListSoalEnglish = asked(false);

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
