// The harakat quiz: twenty vowelled syllables and words asked in table order, each by the boy
// or (questions 11 to 15) the girl, in his or her speech bubble.
#pragma once

#include "quiz/TableQuiz.h"

#include <string>

namespace qa {

class TebakHarokat : public TableQuiz {
public:
    static const Table kListSoal;
    static const Table kListSoalEnglish;

    std::string activeGender = "cowok";
    Object* bubbleShown = nullptr;
    Object* bubbleHidden = nullptr;

    TebakHarokat() : TableQuiz(kListSoal, kListSoalEnglish) {}

    // The sprite name of the choice that row `row` asks for.
    static std::string choiceOfRow(int row);

    void checkContent(ContentCheck& check) const override;

protected:
    bool hasNextSoal() const override { return nomorSoal - 1 < entryCount(); }
    int nextSoal() override { return nomorSoal - 1; }
    void entriesFilled() override;
    void pageOpened(int page) override;
    void drawQuestion(Gui& gui, GuiStyle& style) override;

private:
    void showBubble(const std::string& gender);
};

}  // namespace qa
