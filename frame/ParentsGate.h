// The parents' gate: before anything leaves the app (a web page, the mail composer, a share) or
// opens the parents' corner, a question in words, in the app language, whose answer is a
// two-digit number to tap on the gate's keys ("What is seven times three plus four?"). A
// reading adult answers in a few seconds. The answers are spread evenly over 10 to 90, so no
// pair of keys passes more often than another: a child's habit (always "2, 4") passes about once
// in eighty-one, as random taps do. After two wrong answers in a row the gate waits a few
// seconds before it asks again. It fails closed: a wrong answer, the close control, a tap beside
// the panel or leaving the screen closes it and nothing happens. Its shade covers the whole view
// at every window shape. The trace shows each question asked, passed and refused as `gate`
// lines, and each question as a `text gate_question` line of its own, also one that repeats.
#pragma once

#include "engine/Engine.h"

#include <functional>
#include <string>

namespace qa {

class ParentsGate : public Script {
public:
    ObjectRef question;  // the text label that asks
    ObjectRef typed;     // the text label that shows the digits tapped so far

    void fields(Fields& f) override { f("question", question); f("typed", typed); }
    void awake() override;
    void update() override;
    void onDestroy() override;
    void checkContent(ContentCheck& check) const override;

    // Asks the gate of the loaded screen; `pass` runs once an adult has answered. `what` names
    // what lies behind it (an address, "share", a screen) for the trace. A screen without a gate
    // refuses, and so does a gate that is already asking.
    static void ask(Engine& engine, const std::string& what, std::function<void()> pass);
    // The gate of the loaded screen while it asks, else none (scripted runs answer through it).
    static ParentsGate* asking(Engine& engine);

    // While a gate asks, and in the frame the back key closed it, the back key is the gate's:
    // the screen's own back key does nothing then.
    static bool holdsBackKey(Engine& engine);

    // "left times right plus plus".
    struct Question {
        int left = 0, right = 0, plus = 0;
        int answer() const { return left * right + plus; }
    };
    static constexpr int kLowest = 10, kHighest = 90;  // the answers, each as likely as another
    static constexpr double kPause = 5;                // seconds of waiting after two wrong answers in a row
    // A question from the engine's side stream: its answer first, evenly from kLowest to kHighest,
    // then one of the questions that give it, evenly.
    static Question draw(Engine& engine);

    int answer() const { return question_.answer(); }
    // For the checks of the scripts that ask: their screen must carry a gate.
    static void checkScreenHasGate(ContentCheck& check);
    // The question in words, in the app language.
    static std::string questionText(Engine& engine, const Question& q);  // in the app language

    // Wrong answers given one after another (a right one ends the run), and until when the
    // gate waits before it asks again: app-wide, so that leaving the screen does not end the wait.
    static inline int wrongInARow = 0;
    static inline double waitUntil = -1;  // engine time
    static void resetAppValues()
    {
        wrongInARow = 0;
        waitUntil = -1;
    }

private:
    void open(const std::string& what, std::function<void()> pass);
    void pose();  // the question, once any wait is over
    void close(bool passed, const std::string& why = "");
    void key(int digit, Object& key);
    void showTyped();
    void coverView();  // the shade over all the camera shows, whatever the window's shape

    bool open_ = false;
    bool posed_ = false;  // the question is shown (not waiting)
    std::string what_;
    std::function<void()> pass_;
    Question question_;
    std::string digits_;
    double leftByBackKeyAt_ = -1;  // the engine time of the frame the back key closed it
};

}  // namespace qa
