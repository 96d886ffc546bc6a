#include "frame/ParentsGate.h"

#include "base/Assert.h"
#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "frame/Animate.h"
#include "frame/LanguageSetting.h"
#include "frame/Texts.h"

#include <array>
#include <cmath>
#include <vector>

namespace qa {

namespace {

// Both factors from 3 to 9, the number added from 1 to 9: every answer from 10 to 90 has at
// least one question (the products lie at most nine apart).
constexpr int kFactorFrom = 3, kFactorTo = 9, kPlusFrom = 1, kPlusTo = 9;

// The gate's object is inactive while it rests, so the search must include inactive objects.
Object* gateRoot(Engine& engine) { return engine.findIncludingInactive(names::parents_gate); }

}  // namespace

std::string ParentsGate::questionText(Engine& engine, const Question& q)
{
    auto word = [&](int n) { return text(engine, "number." + std::to_string(n)); };
    return text(engine, "gate.question", {{"left", word(q.left)}, {"right", word(q.right)}, {"plus", word(q.plus)}});
}

ParentsGate::Question ParentsGate::draw(Engine& engine)
{
    const int answer = engine.sideRandomRange(kLowest, kHighest + 1);
    std::vector<Question> ways;
    for (int left = kFactorFrom; left <= kFactorTo; ++left)
        for (int right = kFactorFrom; right <= kFactorTo; ++right)
            if (int plus = answer - left * right; plus >= kPlusFrom && plus <= kPlusTo) ways.push_back({left, right, plus});
    QA_ASSERT(!ways.empty());
    if (ways.empty()) return {kFactorFrom, kFactorFrom, kPlusFrom};
    return ways[std::size_t(engine.sideRandomRange(0, int(ways.size())))];
}

ParentsGate* ParentsGate::asking(Engine& engine)
{
    Object* root = gateRoot(engine);
    ParentsGate* gate = root ? root->script<ParentsGate>() : nullptr;
    return gate && gate->open_ && gate->posed_ ? gate : nullptr;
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
    // A refusal is only traced: `pass` is dropped unrun and the caller gets no signal.
    if (!gate) {
        engine.trace().add("gate", "refused\t" + what + "\tno gate on this screen");
        return;
    }
    // Opening again here would overwrite the pending action and its question.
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
    what_ = what;
    pass_ = std::move(pass);
    open_ = true;
    posed_ = false;
    coverView();
    gameObject().setActive(true);
    if (engine().time() < waitUntil) {
        // Two wrong answers came just before: a moment's wait, then the question comes by itself.
        if (question && question->text)
            question->text->text = text(engine(), "gate.wait");
        digits_.clear();
        showTyped();
        engine().trace().add("gate", "waiting\t" + what_);
        return;
    }
    pose();
}

void ParentsGate::pose()
{
    Engine& e = engine();
    question_ = draw(e);
    digits_.clear();
    posed_ = true;
    if (question && question->text) {
        question->text->text = questionText(e, question_);
        question->text->traceAgain();  // one line a question, also when it repeats the last one
    }
    showTyped();
    e.trace().add("gate", "asked\t" + what_);
}

// Closes the gate; an answer runs what lies behind it, after the gate is shut.
void ParentsGate::close(bool passed, const std::string& why)
{
    open_ = posed_ = false;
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
    // Two places match the two-digit answers: after a tap on 2 the label reads "2 _".
    for (std::size_t i = 0; i < 2; ++i) {
        if (i) shown += ' ';
        shown += i < digits_.size() ? digits_[i] : '_';
    }
    typed->text->text = shown;
}

void ParentsGate::coverView()
{
    const Camera& camera = engine().camera();
    Object& shade = gameObject();
    // A unit past every edge, over what the camera shows at this window's shape.
    Vec2 view{2 * camera.halfWidth() + 2, 2 * camera.halfHeight() + 2};
    Vec3 scale = shade.worldScale();
    Vec2 local{scale.x != 0 ? view.x / std::abs(scale.x) : view.x, scale.y != 0 ? view.y / std::abs(scale.y) : view.y};
    Vec3 at = shade.worldPosition();
    shade.setWorldPosition({camera.position.x, camera.position.y, at.z});
    if (shade.sprite) shade.sprite->size = local;
    if (shade.collider) {
        shade.collider->size = local;
        shade.collider->offset = {};
    }
}

void ParentsGate::update()
{
    if (!open_) return;
    Engine& e = engine();
    coverView();
    if (!posed_ && e.time() >= waitUntil) {
        wrongInARow = 0;  // the wait is served
        pose();
    }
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
            if (posed_) key(d, *p.hit);  // while it waits the keys answer nothing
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
    if (digits_ == want) {
        wrongInARow = 0;
        close(true);
        return;
    }
    if (++wrongInARow >= 2) waitUntil = e.time() + kPause;
    close(false, "wrong answer");
}

void ParentsGate::onDestroy()
{
    // A question still pending is traced as refused and its action dropped.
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
    // The same collider makes a tap beside the panel hit the gate's object, which update() treats
    // as leaving.
    if (!gameObject().collider) check.fail("the gate needs a collider over the whole screen, to keep taps from what is behind it");
    for (const char* name : names::kGateKeys)
        if (!check.scene.find(name, true)) check.fail(std::string("its screen has no key named \"") + name + "\"");
    if (!check.scene.find(names::gate_close, true)) check.fail("its screen has no close control");
    if (!question || !question->text) check.fail("its question must name an object with a text label");
    if (!typed || !typed->text) check.fail("its typed must name an object with a text label");
}

}  // namespace qa
