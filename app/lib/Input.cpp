/*
 * Turns the text of an input script into commands, plays them as per-frame input, and separately
 * makes random input. Parsing looks up each line's verb in one table, whose reader fills in a
 * ScriptCommand, and stops at the first bad line. The player then performs at most one action a
 * frame; it keeps its position, waits, pending release and gate keys between calls, and finishes
 * those before fetching another command. The player and the random source each write to their own
 * InputSynth, which is opened, fed and read once per frame.
 */
#include "app/lib/App.h"

#include "engine/ObjectNames.h"
#include "frame/ParentsGate.h"

#include <cmath>
#include <map>
#include <sstream>

namespace qa {

namespace {

constexpr double kGateWait = 10;  // seconds a `gate pass` waits for the gate to ask

// Reads the words after a command's verb into `c`; returns why they are wrong, or nothing.
using ReadArguments = std::optional<std::string> (*)(std::istringstream& words, const std::string& verb, ScriptCommand& c);

std::optional<std::string> readCount(std::istringstream& words, const std::string& verb, ScriptCommand& c)
{
    // The cap keeps the later conversion to frames within an int: 1e6 seconds at 60 frames a
    // second is 60,000,000 frames.
    if (!(words >> c.number) || c.number < 0 || !std::isfinite(c.number) || c.number > 1e6)
        return verb + " wants a number from 0";
    // A fraction is refused because startWait() would cut it: 2.5 frames would quietly become 2.
    if (c.kind == ScriptCommand::Frames && c.number != std::floor(c.number)) return "frames wants a whole number of frames";
    return std::nullopt;
}

std::optional<std::string> readRestOfLine(std::istringstream& words, const std::string& verb, ScriptCommand& c)
{
    // Blanks before the text are skipped but those inside it stay, so `tap main menu` looks for
    // "main menu". The trailing trim also removes the carriage return that getline leaves on lines
    // ending in CRLF.
    std::getline(words >> std::ws, c.text);
    while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == ' ')) c.text.pop_back();
    if (c.text.empty()) return verb + " wants " + (c.kind == ScriptCommand::Tap ? "an object name" : "a file path");
    return std::nullopt;
}

bool readPoint(std::istringstream& words, ScriptCommand& c)
{
    double x, y;
    // On failure c.point keeps its old value; the callers word the error.
    if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) return false;
    c.point = {float(x), float(y)};
    return true;
}

std::optional<std::string> readPointer(std::istringstream& words, const std::string& verb, ScriptCommand& c)
{
    if (!readPoint(words, c)) return verb + " wants X Y in screen pixels";
    return std::nullopt;
}

std::optional<std::string> readTouch(std::istringstream& words, const std::string&, ScriptCommand& c)
{
    static const std::map<std::string, TouchPhase> phases{
        {"begin", TouchPhase::Began}, {"move", TouchPhase::Moved}, {"end", TouchPhase::Ended}, {"cancel", TouchPhase::Canceled}};
    std::string phase;
    words >> phase;
    auto it = phases.find(phase);
    if (it == phases.end()) return "touch wants begin, move, end or cancel";
    c.phase = it->second;
    if (!readPoint(words, c)) return "touch wants X Y in screen pixels";
    return std::nullopt;
}

std::optional<std::string> readGate(std::istringstream& words, const std::string&, ScriptCommand&)
{
    std::string what;
    words >> what;
    if (what != "pass") return "gate knows only 'pass'";
    return std::nullopt;
}

// `key back`, or a focus key: `key tab`, `shift-tab`, `left`, `right`, `up`, `down`, `enter`.
std::optional<std::string> readKey(std::istringstream& words, const std::string&, ScriptCommand& c)
{
    static const std::map<std::string, FocusKey> kFocusKeys{
        {"tab", FocusKey::Next}, {"shift-tab", FocusKey::Previous}, {"left", FocusKey::Left}, {"right", FocusKey::Right},
        {"up", FocusKey::Up}, {"down", FocusKey::Down}, {"enter", FocusKey::Press}};
    std::string key;
    words >> key;
    // The table row has already set the kind to KeyBack, so nothing is left to fill in; the other
    // keys replace that kind below.
    if (key == "back") return std::nullopt;
    auto focus = kFocusKeys.find(key);
    if (focus == kFocusKeys.end()) return "key knows 'back', 'tab', 'shift-tab', 'left', 'right', 'up', 'down' and 'enter'";
    c.kind = ScriptCommand::KeyFocus;
    c.focus = focus->second;
    return std::nullopt;
}

// One verb's row: the kind its command starts with, which the reader may still change, and the
// reader itself. takesRestOfLine marks readers that consume the whole line, so the parser skips
// its check for leftover words.
struct CommandForm {
    ScriptCommand::Kind kind;
    ReadArguments read;
    bool takesRestOfLine = false;
};

// A new verb needs a row here, and a new kind also needs a case in InputPlayer::step().
const std::map<std::string, CommandForm>& commandForms()
{
    static const std::map<std::string, CommandForm> forms{
        {"wait", {ScriptCommand::Wait, readCount}},
        {"frames", {ScriptCommand::Frames, readCount}},
        {"tap", {ScriptCommand::Tap, readRestOfLine, true}},
        {"screenshot", {ScriptCommand::Screenshot, readRestOfLine, true}},
        {"press", {ScriptCommand::Press, readPointer}},
        {"move", {ScriptCommand::Move, readPointer}},
        {"release", {ScriptCommand::Release, readPointer}},
        {"touch", {ScriptCommand::Touch, readTouch}},
        {"key", {ScriptCommand::KeyBack, readKey}},
        {"gate", {ScriptCommand::GatePass, readGate}},
    };
    return forms;
}

}  // namespace

// The whole script is checked before any of it is played. Text without commands gives an empty
// list, not an error.
std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text, std::string& error)
{
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto bad = [&](const std::string& why) {
        error = "script line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Counted before comments and blank lines are skipped, so the number in a message matches
        // the line in the script.
        ++lineNo;
        // Only a # in the first column makes a comment; after a blank it is read as a verb and
        // refused.
        if (line.starts_with('#')) continue;
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        auto form = commandForms().find(verb);
        if (form == commandForms().end()) return bad("unknown command '" + verb + "'");
        ScriptCommand c;
        c.kind = form->second.kind;
        c.line = lineNo;
        if (auto why = form->second.read(words, verb, c)) return bad(*why);
        // Catches extra words, as in `press 10 20 30`, where 30 is reported as unexpected.
        if (std::string rest; !form->second.takesRestOfLine && (words >> rest)) return bad("unexpected '" + rest + "'");
        out.push_back(c);
    }
    return out;
}

// The input is filled in even when this returns false. The caller tells a finished script from a
// failed one by whether `error` is empty.
bool InputPlayer::next(Engine& engine, InputState& input, std::string& error, std::string& screenshot)
{
    synth_.beginFrame();
    bool more = step(engine, error, screenshot);
    input = synth_.state();
    return more;
}

// The order of the checks matters: a pending release comes before waits and gate keys, so a press
// is let go on the very next frame and two gate keys cannot run together.
bool InputPlayer::step(Engine& engine, std::string& error, std::string& screenshot)
{
    if (tapReleasePending_) {
        tapReleasePending_ = false;
        // Releases where the pointer already is instead of looking the object up again, since the
        // press may have made it move or vanish.
        synth_.button(synth_.state().pointer, false);
        return true;
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    if (gateFramesLeft_ >= 0 || !kGateKeys_.empty()) return answerGate(engine, error);
    while (pc_ < commands_.size()) {
        // The position moves on before the command runs, so no command is started twice, even one
        // that spans several frames.
        const ScriptCommand& c = commands_[pc_++];
        switch (c.kind) {
        case ScriptCommand::Wait:
        case ScriptCommand::Frames:
            if (startWait(c)) return true;
            continue;  // a wait of no frames
        case ScriptCommand::Tap: return tap(engine, c, error);
        case ScriptCommand::Press: synth_.button(c.point, true); return true;
        case ScriptCommand::Move: synth_.move(c.point); return true;
        case ScriptCommand::Release: synth_.button(c.point, false); return true;
        case ScriptCommand::Touch: synth_.touch(c.phase, c.point); return true;
        case ScriptCommand::KeyBack: synth_.backKey(); return true;
        case ScriptCommand::KeyFocus: synth_.focusKey(c.focus); return true;
        case ScriptCommand::Screenshot: screenshot = c.text; return true;
        case ScriptCommand::GatePass:
            // 10 s at 1/60 s a frame is 600 frames. The gate is looked for at once, in this same
            // frame.
            gateFramesLeft_ = int(std::lround(kGateWait / kFrameTime));
            gateLine_ = c.line;
            return answerGate(engine, error);
        }
    }
    return false;
}

// The current frame counts as the first of the wait, hence the minus one: `wait 0.5` is 30 frames,
// this one and 29 more. A wait under half a frame, such as 0.005 s, rounds to none, and step()
// goes on to the next command within the same frame.
bool InputPlayer::startWait(const ScriptCommand& c)
{
    int frames = c.kind == ScriptCommand::Wait ? int(std::lround(c.number / kFrameTime)) : int(c.number);
    if (frames <= 0) return false;
    framesLeft_ = frames - 1;
    return true;
}

bool InputPlayer::tap(Engine& engine, const ScriptCommand& c, std::string& error)
{
    return tapNamed(engine, c.text, c.line, error);
}

// The name is looked up when the tap is played, so the object must be shown by then. This frame
// only presses; step() releases in the next.
bool InputPlayer::tapNamed(Engine& engine, const std::string& name, int line, std::string& error)
{
    Object* o = engine.find(name);
    if (!o) {
        error = "script line " + std::to_string(line) + ": tap " + name + ": no such object is shown on '" +
                engine.sceneName() + "'";
        return false;
    }
    synth_.button(engine.tapPoint(*o), true);
    tapReleasePending_ = true;
    return true;
}

// Waits for the parents' gate to ask, then taps the keys of its answer as an adult would.
bool InputPlayer::answerGate(Engine& engine, std::string& error)
{
    if (gateFramesLeft_ >= 0) {
        ParentsGate* gate = ParentsGate::asking(engine);
        if (!gate) {
            // With 600 frames left at the start, 600 frames may pass without a gate; the next look
            // that finds none ends the script with an error.
            if (gateFramesLeft_-- > 0) return true;
            error = "script line " + std::to_string(gateLine_) + ": gate pass: no parents' gate asked on '" +
                    engine.sceneName() + "'";
            return false;
        }
        gateFramesLeft_ = -1;
        // One key per decimal digit: an answer of 42 queues the keys for 4 and 2. The index needs
        // an answer that is not negative.
        for (char d : std::to_string(gate->answer())) kGateKeys_.push_back(names::kGateKeys[d - '0']);
    }
    // Copied before the erase, which would leave a reference dangling. Further keys wait in the
    // queue, and each takes two frames, so 42 takes four.
    std::string key = kGateKeys_.front();
    kGateKeys_.erase(kGateKeys_.begin());
    return tapNamed(engine, key, gateLine_, error);
}

void Monkey::next(Engine& engine, InputState& input)
{
    synth_.beginFrame();
    step(engine);
    input = synth_.state();
}

void Monkey::step(Engine& engine)
{
    Size screen = engine.screenSize();
    // Gives 0 to n - 1, so n must be at least 1. Every choice draws from the one generator, so
    // adding or reordering a roll changes all that follows for a given seed.
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); };
    auto randomPoint = [&] { return Vec2{float(roll(screen.w)), float(roll(screen.h))}; };

    // A press or touch in progress drifts by up to 20 pixels on each axis a frame, kept on the
    // screen, until its last frame ends it. One touch in eight is cancelled instead of ended.
    if (holdFrames_ > 0) {
        at_.x = std::clamp(at_.x + float(roll(41) - 20), 0.f, float(screen.w - 1));
        at_.y = std::clamp(at_.y + float(roll(41) - 20), 0.f, float(screen.h - 1));
        if (--holdFrames_ == 0) {
            if (touching_) synth_.touch(roll(8) == 0 ? TouchPhase::Canceled : TouchPhase::Ended, at_);
            else synth_.button(at_, false);
            touching_ = false;
        } else if (touching_) {
            synth_.touch(TouchPhase::Moved, at_);
        } else {
            synth_.move(at_);
        }
        return;
    }
    // Out of 100: 45 idle, 52 start a press or touch, 3 send the back key.
    int r = roll(100);
    if (r < 45) return;
    if (r < 97) {
        if (r < 75 && engine.scene()) {
            // Aim at something tappable most of the time, so the monkey gets around.
            std::vector<Object*> targets;
            for (auto& o : engine.scene()->objects)
                if (o->collider && o->collider->enabled && o->activeInHierarchy()) targets.push_back(o.get());
            // The check for an empty list also keeps roll() from being called with 0.
            at_ = targets.empty() ? randomPoint() : engine.camera().worldToScreen(targets[roll(int(targets.size()))]->worldPosition());
        } else {
            at_ = randomPoint();
        }
        // Short holds of 1 to 3 frames act as taps; rolls of 88 to 96 hold for 5 to 44 frames and,
        // with the drift, become drags.
        holdFrames_ = r < 88 ? 1 + roll(3) : 5 + roll(40);
        touching_ = roll(3) == 0;
        if (touching_) synth_.touch(TouchPhase::Began, at_);
        else synth_.button(at_, true);
        return;
    }
    synth_.backKey();
}

}  // namespace qa
