// The redraw tracking of the SDL renderer: what changed since the last frame, the parts of the
// window drawn again, and the blocks that slid, moved instead.
#include "platform/sdl/SdlRedraw.h"

#include "platform/sdl/PixelRects.h"
#include "platform/sdl/SdlSprites.h"
#include "platform/sdl/SdlText.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace qa::sdl {

RedrawTracker::RedrawTracker(Canvas& canvas, SpriteCache& sprites, TextDrawer& text)
    : canvas_(canvas), renderer_(canvas.renderer()), sprites_(sprites), text_(text)
{
}

void RedrawTracker::begin(Color clear)
{
    clear_ = clear;
    commands_.clear();
}

RedrawTracker::Command& RedrawTracker::record(Command::Kind kind)
{
    commands_.emplace_back().kind = kind;
    return commands_.back();
}

bool RedrawTracker::Command::operator==(const Command& o) const
{
    if (kind != o.kind) return false;
    switch (kind) {
    case Sprite:
        return sprite.image == o.sprite.image && sprite.box == o.sprite.box && sprite.tint == o.sprite.tint &&
               sprite.flipX == o.sprite.flipX;
    case Text:
        return text.text == o.text.text && text.box == o.text.box && text.fontPixels == o.text.fontPixels &&
               text.stretchX == o.text.stretchX && text.color == o.text.color && text.align == o.text.align &&
               text.face == o.text.face;
    case Line:
        return line.widthPixels == o.line.widthPixels && line.color == o.line.color && line.id == o.line.id &&
               points == o.points;
    }
    return false;
}

bool RedrawTracker::Command::movedFrom(const Command& o, SDL_Point& by) const
{
    if (kind != o.kind || kind == Line || !exact || !o.exact || bounds.w != o.bounds.w || bounds.h != o.bounds.h) return false;
    bool same = kind == Sprite ? sprite.image == o.sprite.image && sprite.box.w == o.sprite.box.w &&
                                     sprite.box.h == o.sprite.box.h && sprite.tint == o.sprite.tint && sprite.flipX == o.sprite.flipX
                               : text.text == o.text.text && text.box.w == o.text.box.w && text.box.h == o.text.box.h &&
                                     text.fontPixels == o.text.fontPixels && text.stretchX == o.text.stretchX &&
                                     text.color == o.text.color && text.align == o.text.align && text.face == o.text.face;
    by = {at.x - o.at.x, at.y - o.at.y};
    return same;
}

bool RedrawTracker::Command::resizedFrom(const Command& o) const
{
    return fill && o.fill && sprite.image == o.sprite.image && sprite.tint == o.sprite.tint;
}

void RedrawTracker::layOut(Command& c)
{
    // Where each part lands, and whether drawing it clipped gives the same pixels as drawing
    // it whole: true for unscaled, unflipped images at whole pixels, which are plain copies.
    switch (c.kind) {
    case Command::Sprite:
        sprites_.layOut(c.sprite, c);
        break;
    case Command::Text: {
        SDL_FRect dst{};
        if (!text_.placed(c.text, dst)) { c.bounds = {}; break; }
        c.bounds = pixelBounds(dst.x, dst.y, dst.w, dst.h);
        c.exact = c.text.stretchX == 1 || canvas_.direct();  // stretched once, when its texture is made
        c.at = {int(dst.x), int(dst.y)};  // put at whole pixels
        break;
    }
    case Command::Line: {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            Vec2 p = c.points[i];
            minX = i ? std::min(minX, p.x) : p.x;
            minY = i ? std::min(minY, p.y) : p.y;
            maxX = i ? std::max(maxX, p.x) : p.x;
            maxY = i ? std::max(maxY, p.y) : p.y;
        }
        float pad = c.line.widthPixels / 2 + 2;
        c.bounds = c.points.empty() ? SDL_Rect{} : pixelBounds(minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad);
        // A line kept in an ink layer reaches the frame as a copy of the layer's pixels; one
        // drawn straight onto the frame is filled triangle by triangle, clipped differently.
        c.exact = c.line.id != 0 && c.line.color.a >= 1;
        break;
    }
    }
}

namespace {

constexpr std::size_t kMaxParts = 8;  // a frame's changed parts are joined, the cheapest joins first, down to this many
constexpr long kMinBlockPixels = 64 * 64;  // a smaller block is drawn again rather than moved
constexpr std::size_t kMaxBlockParts = 32;  // a block cut into more parts is drawn again

long area(const SDL_Rect& r) { return long(r.w) * long(r.h); }

}  // namespace

std::vector<SDL_Rect> RedrawTracker::changedRects()
{
    Size size = canvas_.size();
    SDL_Rect screen{0, 0, size.w, size.h};
    // A part that appears or goes (a stroke begun, a label shown) shifts the parts after it:
    // those the two frames end with alike are matched from the end.
    auto alike = [&](std::size_t now, std::size_t before) {
        return commands_[now] == last_[before] && same(commands_[now].bounds, last_[before].bounds);
    };
    std::size_t n = commands_.size(), m = last_.size(), head = 0, tail = 0;
    while (head < std::min(n, m) && alike(head, head)) ++head;
    while (tail < std::min(n, m) - head && alike(n - 1 - tail, m - 1 - tail)) ++tail;
    std::vector<SDL_Rect> parts;
    auto add = [&](const SDL_Rect& r) {
        SDL_Rect on{};
        if (SDL_IntersectRect(&r, &screen, &on)) parts.push_back(on);
    };
    for (std::size_t i = head; i < std::max(n, m) - tail; ++i) {
        bool inNew = i < n - tail, inOld = i < m - tail;
        if (inNew && inOld && n == m && alike(i, i)) continue;
        if (inNew && inOld && n == m && commands_[i].resizedFrom(last_[i])) {
            // A fill that only grew or shrank (a shade coming down) changed only where one of
            // its rectangles lies and the other does not.
            for (const SDL_Rect& r : without(commands_[i].bounds, last_[i].bounds)) add(r);
            for (const SDL_Rect& r : without(last_[i].bounds, commands_[i].bounds)) add(r);
            continue;
        }
        if (inNew) add(commands_[i].bounds);
        if (inOld) add(last_[i].bounds);
    }
    // A part drawn clipped that would not come out as when drawn whole widens its part to all
    // of it (on the screen); parts that cost little more drawn as one become one (a card's old
    // and new place), while parts far apart stay apart (a shade's edge across the window and a
    // panel moving down its middle, stars falling over the screen). Lines go through the ink
    // layers once a frame: a frame with any, or just after any, is drawn as one part.
    auto isLine = [](const Command& c) { return c.kind == Command::Line; };
    const bool lines = std::any_of(commands_.begin(), commands_.end(), isLine) || std::any_of(last_.begin(), last_.end(), isLine);
    const std::size_t most = lines ? 1 : kMaxParts;
    joinRects(parts, most);
    for (bool changed = !parts.empty(); changed;) {
        changed = false;
        for (SDL_Rect& r : parts)
            for (const Command& c : commands_) {
                if (c.exact || !SDL_HasIntersection(&r, &c.bounds)) continue;
                SDL_Rect wider{};
                SDL_IntersectRect(&c.bounds, &screen, &wider);
                wider = unite(r, wider);
                if (same(wider, r)) continue;
                r = wider;
                changed = true;
            }
        if (changed) joinRects(parts, most);
    }
    return parts;
}

std::vector<SDL_Rect> RedrawTracker::opaqueCore(const Command& c)
{
    if (c.kind != Command::Sprite || !c.exact || byte(c.sprite.tint.a) != 255) return {};
    std::vector<SDL_Rect> core = sprites_.opaqueCore(c.sprite.image, c.bounds.w, c.bounds.h);
    for (SDL_Rect& r : core) r.x += c.at.x, r.y += c.at.y;
    return core;
}

std::optional<RedrawTracker::BlockMove> RedrawTracker::blockMove()
{
    const std::size_t n = commands_.size();
    if (redrawAll_ || !(clear_ == lastClear_) || n != last_.size() || canvas_.surface() || SDL_GetRenderTarget(renderer_)) return std::nullopt;
    // What moved, and by how much.
    std::vector<std::optional<SDL_Point>> shift(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Command &now = commands_[i], &before = last_[i];
        if (now.kind == Command::Line || before.kind == Command::Line) return std::nullopt;
        SDL_Point d{};
        if (!(now == before && same(now.bounds, before.bounds)) && now.movedFrom(before, d) && (d.x != 0 || d.y != 0)) shift[i] = d;
    }
    // The largest opaque inside of a picture that moved, where its last place is on the window
    // too; what moved with it moved by as much (a label on it may land a pixel apart).
    Size size = canvas_.size();
    const SDL_Rect screen{0, 0, size.w, size.h};
    std::size_t anchor = n;
    std::vector<SDL_Rect> to;
    for (std::size_t i = 0; i < n; ++i) {
        if (!shift[i]) continue;
        const SDL_Rect fromScreen{shift[i]->x, shift[i]->y, size.w, size.h};
        std::vector<SDL_Rect> inside;
        for (const SDL_Rect& r : opaqueCore(commands_[i])) {
            SDL_Rect on{}, both{};
            if (SDL_IntersectRect(&r, &screen, &on) && SDL_IntersectRect(&on, &fromScreen, &both)) inside.push_back(both);
        }
        if (total(inside) > total(to)) { to = std::move(inside); anchor = i; }
    }
    if (anchor == n) return std::nullopt;
    const SDL_Point by = *shift[anchor];
    std::vector<char> moved(n, 0);
    for (std::size_t i = 0; i < n; ++i) moved[i] = shift[i] && shift[i]->x == by.x && shift[i]->y == by.y;
    // Over it, only what moved with it: anything else drawn there, in this frame or the last
    // (a label that came to a pixel of its own), is drawn again instead.
    for (std::size_t k = anchor + 1; k < n; ++k) {
        if (moved[k]) continue;
        cut(to, commands_[k].bounds);
        const SDL_Rect& before = last_[k].bounds;
        cut(to, SDL_Rect{before.x + by.x, before.y + by.y, before.w, before.h});
    }
    std::erase_if(to, [](const SDL_Rect& r) { return r.w < 8 || r.h < 8; });
    // Moved along a row, the parts would read what another one wrote: the largest alone.
    if (by.y == 0 && to.size() > 1) {
        auto largest = std::max_element(to.begin(), to.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return area(a) < area(b); });
        to = {*largest};
    }
    if (to.size() > kMaxBlockParts || total(to) < kMinBlockPixels) return std::nullopt;
    return BlockMove{std::move(to), by};
}

void RedrawTracker::moveBlock(const BlockMove& move)
{
    SDL_RenderFlush(renderer_);
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (!screen || (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0)) return;
    const int bpp = screen->format->BytesPerPixel;
    auto pixel = [&](int x, int y) { return static_cast<std::uint8_t*>(screen->pixels) + std::ptrdiff_t(y) * screen->pitch + std::ptrdiff_t(x) * bpp; };
    int top = screen->h, bottom = 0;
    for (const SDL_Rect& r : move.to) top = std::min(top, r.y), bottom = std::max(bottom, r.y + r.h);
    // Row by row, in the order that reads each row before any part writes over it.
    for (int i = 0; i < bottom - top; ++i) {
        int y = move.by.y > 0 ? bottom - 1 - i : top + i;
        for (const SDL_Rect& r : move.to)
            if (y >= r.y && y < r.y + r.h)
                std::memmove(pixel(r.x, y), pixel(r.x - move.by.x, y - move.by.y), std::size_t(r.w) * std::size_t(bpp));
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
}

bool RedrawTracker::coveredByFirst(const SDL_Rect& area)
{
    // The first part drawn there: an opaque picture copied at its size, without blending,
    // over all of the area.
    for (const Command& c : commands_) {
        if (c.kind == Command::Line) return false;
        if (!SDL_HasIntersection(&area, &c.bounds)) continue;
        if (c.kind != Command::Sprite || !c.exact || c.sprite.tint.a < 1) return false;
        const SDL_Rect& b = c.bounds;  // exact: the pixels it covers
        return sprites_.opaque(c.sprite.image) && b.x <= area.x && b.y <= area.y && b.x + b.w >= area.x + area.w &&
               b.y + b.h >= area.y + area.h;
    }
    return false;
}

bool RedrawTracker::drawChanged(const Replay& replay)
{
    for (Command& c : commands_) layOut(c);
    const std::vector<SDL_Rect> parts = changedRects();
    drawn_ = !parts.empty();
    drawnArea_ = {};
    redrawn_ = 0;
    for (const SDL_Rect& r : parts) drawnArea_ = unite(drawnArea_, r);
    if (drawn_) {
        std::vector<SDL_Rect> draw = parts;
        if (auto move = blockMove()) {
            moveBlock(*move);
            for (const SDL_Rect& r : move->to) cut(draw, r);
        }
        for (const SDL_Rect& r : draw) {
            replay(r);
            redrawn_ += long(r.w) * r.h;
        }
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), parts.data(), int(parts.size()));
    }
    redrawAll_ = false;
    lastClear_ = clear_;
    std::swap(last_, commands_);
    return drawn_;
}

void RedrawTracker::drawLast(const Replay& replay)
{
    Size size = canvas_.size();
    std::swap(commands_, last_);
    for (Command& c : commands_) layOut(c);
    replay({0, 0, size.w, size.h});
    std::swap(commands_, last_);
}

}  // namespace qa::sdl
