#include "frame/ParentsGate.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "frame/Animate.h"
#include "frame/LanguageSetting.h"

#include <array>

namespace qa {

namespace {

constexpr std::array<const char*, 10> kWordsIndo = {"nol",  "satu", "dua",   "tiga",    "empat",
                                                     "lima", "enam", "tujuh", "delapan", "sembilan"};
constexpr std::array<const char*, 10> kWordsEnglish = {"zero", "one", "two",   "three", "four",
                                                        "five", "six", "seven", "eight", "nine"};

// Both factors from 3 to 9 and the second from 4: every answer has two digits.
constexpr int kLeftFrom = 3, kRightFrom = 4, kTo = 10;

Object* gateRoot(Engine& engine) { return engine.findIncludingInactive(names::parents_gate); }

}  // namespace

std::string ParentsGate::questionText(int left, int right, bool indonesian)
{
    if (indonesian)
        return std::string("Khusus orang tua\nBerapa ") + kWordsIndo[std::size_t(left)] + " kali " +
               kWordsIndo[std::size_t(right)] + "? Ketuk angkanya.";
    return std::string("For parents only\nWhat is ") + kWordsEnglish[std::size_t(left)] + " times " +
           kWordsEnglish[std::size_t(right)] + "? Tap the number.";
}

ParentsGate* ParentsGate::asking(Engine& engine)
{
    Object* root = gateRoot(engine);
    ParentsGate* gate = root ? root->script<ParentsGate>() : nullptr;
    return gate && gate->open_ ? gate : nullptr;
}

bool ParentsGate::holdsBackKey(Engine& engine)
{
    Object* root = gateRoot(engine);
    ParentsGate* gate = root ? root->script<ParentsGate>() : nullptr;
    return gate && (gate->open_ || gate->leftByBackKeyAt_ == engine.time());
}

void ParentsGate::ask(Engine& engine, const std::string& what, std::function<void()> pass)
{
    Object* root = gateRoot(engine);
    ParentsGate* gate = root ? root->script<ParentsGate>() : nullptr;
    if (!gate) {
        engine.trace().add("gate", "refused\t" + what + "\tno gate on this screen");
        return;
    }
    if (gate->open_) {
        engine.trace().add("gate", "refused\t" + what + "\tanother question is open");
        return;
    }
    gate->open(what, std::move(pass));
}

// The gate rests hidden until it is asked.
void ParentsGate::awake() { gameObject().setActive(false); }

void ParentsGate::open(const std::string& what, std::function<void()> pass)
{
    Engine& e = engine();
    what_ = what;
    pass_ = std::move(pass);
    left_ = e.sideRandomRange(kLeftFrom, kTo);
    right_ = e.sideRandomRange(kRightFrom, kTo);
    digits_.clear();
    open_ = true;
    if (question && question->text) {
        question->text->text = questionText(left_, right_, LanguageSetting::isIndonesian());
        question->text->traceAgain();  // one line a question, also when it repeats the last one
    }
    showTyped();
    gameObject().setActive(true);
    e.trace().add("gate", "asked\t" + what_);
}

// Closes the gate; an answer runs what lies behind it, after the gate is shut.
void ParentsGate::close(bool passed, const std::string& why)
{
    open_ = false;
    gameObject().setActive(false);
    engine().trace().add("gate", std::string(passed ? "passed\t" : "refused\t") + what_ + (why.empty() ? "" : "\t" + why));
    auto pass = std::move(pass_);
    pass_ = nullptr;
    if (passed && pass) pass();
}

void ParentsGate::showTyped()
{
    if (!typed || !typed->text) return;
    std::string shown;
    for (std::size_t i = 0; i < 2; ++i) {
        if (i) shown += ' ';
        shown += i < digits_.size() ? digits_[i] : '_';
    }
    typed->text->text = shown;
}

void ParentsGate::update()
{
    if (!open_) return;
    Engine& e = engine();
    if (e.input().backKey) {
        leftByBackKeyAt_ = e.time();
        close(false, "left");
        return;
    }
    // A tap is a press and a release on the same object, both while the gate asks: the release of
    // the press that opened it answers nothing.
    const PointerState& p = e.pointer();
    if (!p.released || !p.hit || p.pressedOn != p.hit) return;
    const std::string& name = p.hit->name;
    for (int d = 0; d < 10; ++d)
        if (name == names::kGateKeys[d]) {
            key(d, *p.hit);
            return;
        }
    if (name == names::gate_close) close(false, "closed");
    else if (p.hit == &gameObject()) close(false, "left");  // a tap beside the panel
}

void ParentsGate::key(int digit, Object& pressed)
{
    Engine& e = engine();
    e.play(pressed);
    startCoroutine(PressBounce(e, &pressed));
    digits_ += char('0' + digit);
    showTyped();
    const std::string want = std::to_string(answer());
    if (digits_.size() < want.size()) return;
    if (digits_ == want) close(true);
    else close(false, "wrong answer");
}

void ParentsGate::onDestroy()
{
    if (open_) close(false, "screen left");
}

void ParentsGate::checkScreenHasGate(ContentCheck& check)
{
    const Object* root = check.scene.find(names::parents_gate, true);
    if (!root || !root->script<ParentsGate>())
        check.fail("its screen has no parents' gate (an object \"" + std::string(names::parents_gate) + "\" with ParentsGate)");
}

void ParentsGate::checkContent(ContentCheck& check) const
{
    if (gameObject().name != names::parents_gate)
        check.fail(std::string("the gate's object must be named \"") + names::parents_gate + "\"");
    if (!gameObject().collider) check.fail("the gate needs a collider over the whole screen, to keep taps from what is behind it");
    for (const char* name : names::kGateKeys)
        if (!check.scene.find(name, true)) check.fail(std::string("its screen has no key named \"") + name + "\"");
    if (!check.scene.find(names::gate_close, true)) check.fail("its screen has no close control");
    if (!question || !question->text) check.fail("its question must name an object with a text label");
    if (!typed || !typed->text) check.fail("its typed must name an object with a text label");
}

}  // namespace qa
