// The practice screen, "latihan": rounds of the letter quiz's questions chosen for this child
// from the record (learn/PracticeRound.h): a letter's name shown and spoken, four letters on "a"
// to "d", praise and a star for a right one, a second try after a wrong one, a missed letter back
// later in the round, and the result screen at the end.
#pragma once

#include "learn/PracticeRound.h"
#include "quiz/QuizEngine.h"

#include <optional>
#include <string>
#include <vector>

namespace qa {

class LatihanHuruf : public QuizEngine {
public:
    // A letter as the screen asks for it: its id (as in learn/Hijaiyah.h), its spoken name and
    // its picture on a choice; its written name is the app's (frame/LetterNames.h).
    struct Huruf {
        std::string id;
        Clip audio;
        Sprite sprite;
        void fields(Fields& f)
        {
            f("id", id);
            f("audio", audio);
            f("sprite", sprite);
        }
    };

    // Editor fields
    std::vector<Huruf> huruf;  // the 28 letters

    // Working state
    std::string stringSoal;
    bool indonesian = true;

    LatihanHuruf() : QuizEngine(kMaxQuestions) {}

    void fields(Fields& f) override;
    void start() override;
    void checkContent(ContentCheck& check) const override;

protected:
    int entryCount() const override { return 1; }  // one page; its four choices change
    bool hasNextSoal() const override { return round_ && round_->hasNext(); }
    int nextSoal() override { return 0; }
    void poseSoal(int k) override;
    void answerTapped(const std::string& answer, bool right) override;
    void runEnded() override;
    void drawQuestion(Gui& gui, GuiStyle& style) override;

private:
    // More than a round can ask (its letters, each back at most twice): the round ends first.
    static constexpr int kMaxQuestions = 3 * 2 * PracticeRound::kQuestions + 3 * kHijaiyahLetters;

    const Huruf* hurufOf(int letter) const;
    LetterMastery mastery_;
    std::optional<PracticeRound> round_;
    PracticeRound::Question asked_;
    int today_ = 0;
    bool tappedBefore_ = false;  // this question has had a tap already
};

}  // namespace qa
