#include "engine/Focus.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qa {

std::vector<Object*> KeyboardFocus::buttons(const Engine& engine) const
{
    std::vector<Object*> out;
    const Scene* scene = engine.scene();
    if (!scene) return out;
    const Size screen = engine.camera().screen;
    const float most = float(screen.w) * float(screen.h) / 4;  // larger: a panel or a backdrop, not a button
    for (const auto& up : scene->objects) {
        Object* o = up.get();
        if (!o->collider || !o->collider->enabled || !o->sprite || !o->activeInHierarchy()) continue;
        auto box = engine.colliderBox(*o);
        if (!box || box->w * box->h > most) continue;
        Vec2 at = engine.tapPoint(*o);
        if (at.x < 0 || at.y < 0 || at.x >= float(screen.w) || at.y >= float(screen.h)) continue;
        if (engine.hitTest(at) == o) out.push_back(o);
    }
    // Reading order: rows from the top (a row is a twentieth of the screen high), left to right.
    const float row = std::max(1.f, float(screen.h) / 20);
    std::stable_sort(out.begin(), out.end(), [&](const Object* a, const Object* b) {
        Vec2 pa = engine.tapPoint(*a), pb = engine.tapPoint(*b);
        int ra = int(pa.y / row), rb = int(pb.y / row);
        return ra != rb ? ra < rb : pa.x < pb.x;
    });
    return out;
}

Object* KeyboardFocus::step(const Engine& engine, FocusKey key) const
{
    std::vector<Object*> all = buttons(engine);
    if (all.empty()) return nullptr;
    auto at = std::find(all.begin(), all.end(), focused_);
    if (at == all.end() || !shown_) return key == FocusKey::Previous ? all.back() : all.front();
    if (key == FocusKey::Next) return ++at == all.end() ? all.front() : *at;
    if (key == FocusKey::Previous) return at == all.begin() ? all.back() : *(at - 1);
    // An arrow: the nearest button that way (no more than twice as far aside as ahead),
    // counting a step aside twice as far as one ahead; none: the focus stays.
    const Vec2 from = engine.tapPoint(*focused_);
    const Vec2 way = key == FocusKey::Left ? Vec2{-1, 0} : key == FocusKey::Right ? Vec2{1, 0} : key == FocusKey::Up ? Vec2{0, -1} : Vec2{0, 1};
    Object* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Object* o : all) {
        if (o == focused_) continue;
        Vec2 p = engine.tapPoint(*o);
        float ahead = (p.x - from.x) * way.x + (p.y - from.y) * way.y;
        float aside = std::fabs((p.x - from.x) * way.y - (p.y - from.y) * way.x);
        if (ahead <= 1 || aside > 2 * ahead) continue;
        float score = ahead + 2 * aside;
        if (score < bestScore) { bestScore = score; best = o; }
    }
    return best ? best : focused_;
}

void KeyboardFocus::frame(Engine& engine, InputState& input)
{
    // The mouse or a finger takes over: the outline goes. (What a press of the focus puts in
    // the input is not the mouse's.)
    const bool pointed = input.mouseDown || !input.touches.empty() || !(input.pointer == lastPointer_);
    lastPointer_ = input.pointer;
    if (releasing_) {  // the press of the last frame lets go where it went down
        releasing_ = false;
        input.pointer = pressedAt_;
        input.mouseUp = true;
        input.mouseHeld = false;
        return;
    }
    if (pointed && shown_) {
        engine.trace().add("focus", "");
        shown_ = false;
    }
    if (input.focusKey == FocusKey::None) return;
    if (input.focusKey == FocusKey::Press) {
        std::vector<Object*> all = buttons(engine);
        if (!shown_ || std::find(all.begin(), all.end(), focused_) == all.end()) return;
        pressedAt_ = engine.tapPoint(*focused_);
        input.pointer = pressedAt_;
        input.mouseDown = input.mouseHeld = true;
        releasing_ = true;
        return;
    }
    Object* next = step(engine, input.focusKey);
    if (!next) return;
    if (next != focused_ || !shown_) engine.trace().add("focus", next->name);
    focused_ = next;
    shown_ = true;
}

void KeyboardFocus::forget()
{
    focused_ = nullptr;
    shown_ = releasing_ = false;
}

std::optional<Rect> KeyboardFocus::ring(const Engine& engine) const
{
    if (!shown_ || !focused_) return std::nullopt;
    std::vector<Object*> all = buttons(engine);
    if (std::find(all.begin(), all.end(), focused_) == all.end()) return std::nullopt;
    return engine.colliderBox(*focused_);
}

}  // namespace qa
