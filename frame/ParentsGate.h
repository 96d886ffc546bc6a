// The parents' gate: before anything leaves the app (a web page, the mail composer, a share) or
// opens the parents' corner, a question in words, in the app language, whose answer is a
// two-digit number to tap on the gate's keys ("What is seven times three?"). A reading adult
// answers in a few seconds; a child's taps pass by chance once in ninety. It fails closed: a
// wrong answer, the close control, a tap beside the panel or leaving the screen closes it and
// nothing happens. The trace shows each question asked, passed and refused as `gate` lines.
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

    int answer() const { return left_ * right_; }
    // For the checks of the scripts that ask: their screen must carry a gate.
    static void checkScreenHasGate(ContentCheck& check);
    // The question in words, in the app language.
    static std::string questionText(int left, int right, bool indonesian);

private:
    void open(const std::string& what, std::function<void()> pass);
    void close(bool passed, const std::string& why = "");
    void key(int digit, Object& key);
    void showTyped();

    bool open_ = false;
    std::string what_;
    std::function<void()> pass_;
    int left_ = 0, right_ = 0;
    std::string digits_;
    double leftByBackKeyAt_ = -1;  // the engine time of the frame the back key closed it
};

}  // namespace qa
