// The steps every quiz shares: posing questions without repeats, question pages, the answer
// tap test and its pause flag, the praise and wrong-answer sequences, the score labels and the
// result hand-off at the end of a run. Each quiz adds its own table, question order and labels.
#pragma once

#include "engine/Engine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qa {

// A question entry of the quizzes whose code holds the question texts.
struct SoalHijaiyah {
    std::string nomorCurrentSoal;
    std::string isisoal;
    std::string jawaban;
    Clip audioName;
    void fields(Fields& f) { f("audioName", audioName); }
};

class QuizEngine : public Script {
public:
    // Editor fields
    std::string soalHijaiyahNamePrefix;  // question pages are this prefix and their 1-based number
    Clip audioClipDefault;
    std::vector<Clip> audioJawabanBenarIndo;
    std::vector<Clip> audioJawabanBenarEnglish;
    Clip audioJawabanSalah;

    // Working state
    std::string availableAnswer = "abcd";
    int totalSoal;
    std::vector<int> latestSoal;
    int nomorSoal = 0;
    int nomorCurrentSoal = 0;
    int scoreBenar = 0;
    int scoreSalah = 0;
    std::string jawabanBenar;
    std::vector<Clip> audioJawabanBenar;
    std::vector<Vec3> vectorTransformPosition;
    bool boolPauseButton = false;

    void update() override;  // the answer tap test
    void onGUI() override;   // the quiz's own labels, then the two counts

protected:
    explicit QuizEngine(int total) : totalSoal(total) {}

    void clipFields(Fields& f);
    bool choosePraise();  // true when the app speaks Indonesian
    // Entries beyond the quiz's table have no question to ask; the rest are numbered from 1.
    template <class Entry> void numberEntries(std::vector<Entry>& soal, int rows)
    {
        if (soal.size() > std::size_t(rows)) {
            engine().log("quiz has " + std::to_string(soal.size()) + " entries; only " + std::to_string(rows) + " are asked");
            soal.resize(std::size_t(rows));
        }
        for (std::size_t i = 0; i < soal.size(); ++i) soal[i].nomorCurrentSoal = "Nomor " + std::to_string(i + 1);
    }
    void generateSoal();

    virtual int entryCount() const = 0;
    virtual bool hasNextSoal() const { return hasFreshSoal(); }
    virtual int nextSoal() { return getRandomSoal(); }
    virtual void poseSoal(int k) = 0;  // show entry k and set `jawabanBenar`
    virtual int loggedNumber(int /*k*/) const { return nomorSoal; }
    // The letter id entry k asks for, for the child's record; empty where it asks for no letter.
    virtual std::string letterOf(int /*k*/) const { return {}; }
    // An answer tapped (object "a" to "d") to the question now asked, before its sound: by
    // default the letter asked goes into the child's record, right or wrong.
    virtual void answerTapped(const std::string& answer, bool right);
    virtual void runEnded() {}  // the result is handed over; "Scoreboard" opens next
    virtual void drawQuestion(Gui&, GuiStyle&) {}

    int getRandomSoal();
    bool hasFreshSoal() const;

    // Question pages
    Object* page(int n) const;
    void recordPagePositions();
    void openPage(int p);
    void playQuestion(const Clip& clip);

    // Content checks shared by the quizzes. A choice's picture keeps this many reference pixels
    // from the edges of the card it stands on ("card_a" to "card_d", where the screen has them).
    static constexpr float kChoiceMarginPx = 10;
    void checkEntriesAndPraise(ContentCheck& check, int entries) const;
    // Every page from 1 to `pages` exists, and on page n the choice under the answer object
    // `key(n)` is the one `expected(n, page)` names (by sprite name), and no other choice is;
    // every choice fits on its card.
    void checkChoices(ContentCheck& check, int pages, const std::function<std::string(int)>& key,
                      const std::function<std::string(int, const Object&)>& expected) const;

private:
    // What a child sees on an answer: the tapped card pops and glows green and a star flies to
    // the right-answer count, which goes up as it lands, or the card shakes gently and dims under
    // a red cross. Nothing of it is counted,
    // heard or waited for: the sequences above keep their own clips and times.
    std::vector<Object*> answerTiles(const Object& answer) const;
    Sequence showRightAnswer(std::vector<Object*> tiles, int question);
    Sequence showWrongAnswer(std::vector<Object*> tiles);
    Sequence flyStar(Vec3 from);
    Sequence showCross(Vec3 at);
    Object* star_ = nullptr;
    Object* cross_ = nullptr;
    std::optional<Vec3> crossSize_;
    unsigned crossShown_ = 0;
    int starsLanded_ = 0;  // right answers whose star has reached the count
    std::vector<std::pair<Object*, Color>> tinted_;  // tiles tinted now, with the colour they had

    void endRun();
    Sequence playSoundThenSetDefault();
    Sequence playSoundThenGenerateSoal();
    Sequence playWrongAnswerSoundThenSetDefault();
};

}  // namespace qa
