#include "app/lib/App.h"

#include <cmath>
#include <sstream>

namespace qa {

std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text, std::string& error)
{
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash == 0) continue;
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        ScriptCommand c;
        c.kind = ScriptCommand::Wait;
        c.line = lineNo;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        auto point = [&]() {
            double x, y;
            if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) return false;
            c.point = {float(x), float(y)};
            return true;
        };
        std::string rest;
        if (verb == "wait" || verb == "frames") {
            c.kind = verb == "wait" ? ScriptCommand::Wait : ScriptCommand::Frames;
            if (!(words >> c.number) || c.number < 0 || !std::isfinite(c.number) || c.number > 1e6)
                return bad(verb + " wants a number from 0");
            if (c.kind == ScriptCommand::Frames && c.number != std::floor(c.number))
                return bad("frames wants a whole number of frames");
        } else if (verb == "tap" || verb == "screenshot") {
            c.kind = verb == "tap" ? ScriptCommand::Tap : ScriptCommand::Screenshot;
            std::getline(words >> std::ws, c.text);
            while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == ' ')) c.text.pop_back();
            if (c.text.empty()) return bad(verb + " wants " + (verb == "tap" ? "an object name" : "a file path"));
        } else if (verb == "press" || verb == "move" || verb == "release") {
            c.kind = verb == "press" ? ScriptCommand::Press : verb == "move" ? ScriptCommand::Move : ScriptCommand::Release;
            if (!point()) return bad(verb + " wants X Y in screen pixels");
        } else if (verb == "touch") {
            std::string phase;
            words >> phase;
            c.kind = ScriptCommand::Touch;
            if (phase == "begin") c.phase = TouchPhase::Began;
            else if (phase == "move") c.phase = TouchPhase::Moved;
            else if (phase == "end") c.phase = TouchPhase::Ended;
            else if (phase == "cancel") c.phase = TouchPhase::Canceled;
            else return bad("touch wants begin, move, end or cancel");
            if (!point()) return bad("touch wants X Y in screen pixels");
        } else if (verb == "key") {
            std::string key;
            words >> key;
            if (key != "back") return bad("key knows only 'back'");
            c.kind = ScriptCommand::KeyBack;
        } else {
            return bad("unknown command '" + verb + "'");
        }
        if (c.kind != ScriptCommand::Tap && c.kind != ScriptCommand::Screenshot && (words >> rest))
            return bad("unexpected '" + rest + "'");
        out.push_back(c);
    }
    return out;
}

bool InputPlayer::next(Engine& engine, InputState& input, std::string& error, std::string& screenshot)
{
    // Touches that began or moved last frame are stationary now; ended ones are gone.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    input = {};
    input.pointer = pointer_;
    input.mouseHeld = held_;
    input.touches = touches_;

    if (tapReleasePending_) {
        tapReleasePending_ = false;
        held_ = false;
        input.mouseHeld = false;
        input.mouseUp = true;
        return true;
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    while (pc_ < commands_.size()) {
        const ScriptCommand& c = commands_[pc_++];
        switch (c.kind) {
        case ScriptCommand::Wait:
        case ScriptCommand::Frames: {
            int frames = c.kind == ScriptCommand::Wait ? int(std::lround(c.number / kFrameTime)) : int(c.number);
            if (frames <= 0) continue;
            framesLeft_ = frames - 1;
            return true;
        }
        case ScriptCommand::Tap: {
            Object* o = engine.find(c.text);
            if (!o) {
                error = "script line " + std::to_string(c.line) + ": tap " + c.text + ": no such object is shown on '" +
                        engine.sceneName() + "'";
                return false;
            }
            Vec3 w = o->worldPosition();
            if (o->collider) {
                Vec3 s = o->worldScale();
                w.x += o->collider->offset.x * s.x;
                w.y += o->collider->offset.y * s.y;
            }
            pointer_ = engine.camera().worldToScreen(w);
            input.pointer = pointer_;
            input.mouseDown = input.mouseHeld = held_ = true;
            tapReleasePending_ = true;
            return true;
        }
        case ScriptCommand::Press:
            pointer_ = input.pointer = c.point;
            input.mouseDown = input.mouseHeld = held_ = true;
            return true;
        case ScriptCommand::Move:
            pointer_ = input.pointer = c.point;
            return true;
        case ScriptCommand::Release:
            pointer_ = input.pointer = c.point;
            input.mouseUp = true;
            input.mouseHeld = held_ = false;
            return true;
        case ScriptCommand::Touch: {
            pointer_ = input.pointer = c.point;
            touches_.assign(1, Touch{c.point, c.phase});
            input.touches = touches_;
            // The first touch also acts as the primary button, as on a phone.
            if (c.phase == TouchPhase::Began) input.mouseDown = input.mouseHeld = held_ = true;
            else if (c.phase == TouchPhase::Ended) { input.mouseUp = true; input.mouseHeld = held_ = false; }
            else if (c.phase == TouchPhase::Canceled) input.mouseHeld = held_ = false;
            return true;
        }
        case ScriptCommand::KeyBack:
            input.backKey = true;
            return true;
        case ScriptCommand::Screenshot:
            screenshot = c.text;
            return true;
        }
    }
    return false;
}

void Monkey::next(Engine& engine, InputState& input)
{
    Size screen = engine.screenSize();
    bool wasHeld = input.mouseHeld;
    bool hadTouch = !input.touches.empty();
    input.mouseDown = input.mouseUp = input.backKey = false;
    std::erase_if(input.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : input.touches) t.phase = TouchPhase::Stationary;
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); };
    auto randomPoint = [&] { return Vec2{float(roll(screen.w)), float(roll(screen.h))}; };

    if (holdFrames_ > 0) {
        at_.x = std::clamp(at_.x + float(roll(41) - 20), 0.f, float(screen.w - 1));
        at_.y = std::clamp(at_.y + float(roll(41) - 20), 0.f, float(screen.h - 1));
        input.pointer = at_;
        if (--holdFrames_ == 0) {
            input.mouseHeld = false;
            input.mouseUp = true;
            if (touching_) input.touches.assign(1, Touch{at_, roll(8) == 0 ? TouchPhase::Canceled : TouchPhase::Ended});
            if (touching_ && input.touches[0].phase == TouchPhase::Canceled) input.mouseUp = false;
            touching_ = false;
        } else if (touching_) {
            input.touches.assign(1, Touch{at_, TouchPhase::Moved});
        }
        return;
    }
    (void)wasHeld;
    (void)hadTouch;
    input.mouseHeld = false;
    int r = roll(100);
    if (r < 45) return;
    if (r < 97) {
        if (r < 75 && engine.scene()) {
            // Aim at something tappable most of the time, so the monkey gets around.
            std::vector<Object*> targets;
            for (auto& o : engine.scene()->objects)
                if (o->collider && o->collider->enabled && o->activeInHierarchy()) targets.push_back(o.get());
            at_ = targets.empty() ? randomPoint() : engine.camera().worldToScreen(targets[roll(int(targets.size()))]->worldPosition());
        } else {
            at_ = randomPoint();
        }
        holdFrames_ = r < 88 ? 1 + roll(3) : 5 + roll(40);
        touching_ = roll(3) == 0;
        input.pointer = at_;
        input.mouseDown = input.mouseHeld = true;
        if (touching_) input.touches.assign(1, Touch{at_, TouchPhase::Began});
        return;
    }
    input.backKey = true;
}

}  // namespace qa
