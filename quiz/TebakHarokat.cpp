#include "quiz/TebakHarokat.h"

#include "frame/LanguageSetting.h"

#include <cctype>

namespace qa {

// The table of readings and keys, kListSoal and kListSoalEnglish, is written from the quiz's data
// by tools/gen_tables.py into TebakHarokatTable.cpp.

// Choices are named after the Indonesian reading they show, in lower case ("yukabbiru").
std::string TebakHarokat::choiceOfRow(int row)
{
    std::string name = kListSoal[std::size_t(row)][0];
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void TebakHarokat::entriesFilled() { engine().log(LanguageSetting::language); }

void TebakHarokat::pageOpened(int page) { showBubble(page >= 11 && page <= 15 ? "cewek" : "cowok"); }

void TebakHarokat::showBubble(const std::string& gender)
{
    activeGender = gender;
    bool girl = gender == "cewek";
    bubbleShown = engine().find("bubble_" + gender);
    bubbleHidden = engine().find(std::string("bubble_") + (girl ? "cowok" : "cewek"));
    if (bubbleShown) bubbleShown->localPosition = girl ? Vec3{1.99f, 1.3f, 0} : Vec3{-2.2f, 0.89f, 0};
    if (bubbleHidden) bubbleHidden->setWorldPosition(kOutOfView);
}

void TebakHarokat::drawQuestion(Gui& gui, GuiStyle& style)
{
    style.fontSize = stringSoal.size() > 4 ? 60 : 100;
    // A 200-pixel box breaks the longer words in two at 60 pixels ("Yukabbir" over "u"); the box
    // keeps its centre on the bubble and takes the bubble's inner width, so every word stays whole.
    float x = activeGender == "cowok" ? 370 : 700;
    constexpr float kWidth = 340;
    gui.label("stringSoal", {x + (200 - kWidth) / 2, 130, kWidth, 300}, stringSoal, style);
}

void TebakHarokat::checkContent(ContentCheck& check) const
{
    checkTableQuiz(check, kListSoal, choiceOfRow);
    for (const char* bubble : {"bubble_cowok", "bubble_cewek"}) {
        const Object* o = check.scene.find(bubble);
        if (!o) check.fail(std::string("speech bubble '") + bubble + "' is missing");
        else if (!o->parent()) check.fail(std::string("speech bubble '") + bubble + "' has no character to stand beside");
    }
}

}  // namespace qa
