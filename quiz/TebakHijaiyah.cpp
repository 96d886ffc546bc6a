#include "quiz/TebakHijaiyah.h"

#include "frame/LetterNames.h"

namespace qa {

namespace {

// Each row asks for its letter by the one name the app gives it in that language.
TebakHijaiyah::Table askedByName(bool indonesian)
{
    TebakHijaiyah::Table table{};
    for (std::size_t row = 0; row < table.size(); ++row)
        for (const LetterName& l : kLetterNames)
            if (std::string_view(l.id) == TebakHijaiyah::kLetterOfRow[row])
                table[row] = {indonesian ? l.indonesian : l.english, TebakHijaiyah::kKeyOfRow[row]};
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
