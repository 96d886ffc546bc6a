// The frame of the SDL renderer: recording a frame, finding what changed since the last one,
// drawing only that, presenting, and reading the pixels back.
#include "platform/sdl/SdlRenderer.h"

#include "base/DeveloperLog.h"
#include "platform/sdl/PixelRects.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace qa::sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Assets& assets, bool paceFrames)
    : renderer_(renderer), surface_(surface), assets_(assets), pace_(paceFrames)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The software renderer draws into the window's own pixels, which stay as they are after
    // presenting: screenshots read them there. Other renderers draw through a target texture,
    // since a presented frame may be gone from their window.
    SDL_RendererInfo info{};
    direct_ = surface_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software");
}

SdlRenderer::~SdlRenderer()
{
    for (auto& [path, s] : sprites_) release(s);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    for (SDL_Texture* t : spare_) SDL_DestroyTexture(t);
    if (target_) SDL_DestroyTexture(target_);
    for (auto& layer : ink_)
        if (layer.texture) SDL_DestroyTexture(layer.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Size SdlRenderer::screenSize()
{
    if (surface_) return {surface_->w, surface_->h};
    if (!sizeKnown_ && !inFrame_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) size_ = {w, h};
        sizeKnown_ = true;
    }
    return size_;
}

void SdlRenderer::begin(Color clear)
{
    if (!surface_) sizeKnown_ = false;  // cheap to ask once a frame, and it follows every resize
    if (!direct_) {
        Size size = screenSize();
        if (!target_ || !(targetSize_ == size)) {
            if (target_) SDL_DestroyTexture(target_);
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        std::max(1, size.w), std::max(1, size.h));
            targetSize_ = size;
            if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        }
        SDL_SetRenderTarget(renderer_, target_);  // without target support the frame goes straight to the window
    }
    inFrame_ = true;
    inkGroup_ = 0;
    clear_ = clear;
    commands_.clear();
    if (recording()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

bool SdlRenderer::recording() const { return onDemand_ || (direct_ && !surface_); }

SdlRenderer::Command& SdlRenderer::record(Command::Kind kind)
{
    commands_.emplace_back().kind = kind;
    return commands_.back();
}

void SdlRenderer::sprite(const SpriteDraw& d)
{
    if (!recording()) return drawSprite(d);
    record(Command::Sprite).sprite = d;
}

void SdlRenderer::text(const TextDraw& d)
{
    if (!recording()) return drawText(d);
    record(Command::Text).text = d;
}

void SdlRenderer::line(const LineDraw& d)
{
    if (!recording()) return drawLine(d);
    Command& c = record(Command::Line);
    c.points.assign(d.points.begin(), d.points.end());
    c.line = d;
    c.line.points = {};
}

bool SdlRenderer::Command::operator==(const Command& o) const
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

bool SdlRenderer::Command::movedFrom(const Command& o, SDL_Point& by) const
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

bool SdlRenderer::Command::resizedFrom(const Command& o) const
{
    return fill && o.fill && sprite.image == o.sprite.image && sprite.tint == o.sprite.tint;
}

void SdlRenderer::layOut(Command& c)
{
    // Where each part lands, and whether drawing it clipped gives the same pixels as drawing
    // it whole: true for unscaled, unflipped images at whole pixels, which are plain copies.
    switch (c.kind) {
    case Command::Sprite: {
        const SpriteDraw& d = c.sprite;
        const Rect& b = d.box;
        c.bounds = pixelBounds(b.x, b.y, b.w, b.h);
        Size out = screenSize();
        SDL_Rect screen{0, 0, out.w, out.h};
        if (d.image.empty() || d.tint.a <= 0 || !SDL_HasIntersection(&c.bounds, &screen)) { c.bounds = {}; break; }
        SpriteTexture& entry = spriteTexture(d.image);
        if (entry.uniform) {  // a filled rectangle
            SDL_Rect at = fillRect(d);
            c.exact = true;
            c.fill = true;
            c.at = {at.x, at.y};
            if (!SDL_IntersectRect(&at, &screen, &c.bounds)) c.bounds = {};
            entry.ownUsed = frame_;
            break;
        }
        auto at = copyRect(d, entry);
        c.exact = at.has_value();
        // Drawn from its own pixels: a picture also drawn from a copy keeps them.
        if (!at || (at->w == entry.w && at->h == entry.h)) entry.ownUsed = frame_;
        if (!at) break;
        c.bounds = *at;  // the very pixels it covers
        c.at = {at->x, at->y};
        if (!(at->w == entry.w && at->h == entry.h)) scaledCopy(entry, at->w, at->h, false);  // still wanted
        break;
    }
    case Command::Text: {
        SDL_FRect dst{};
        if (!placedText(c.text, dst)) { c.bounds = {}; break; }
        c.bounds = pixelBounds(dst.x, dst.y, dst.w, dst.h);
        c.exact = c.text.stretchX == 1 || direct_;  // stretched once, when its texture is made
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

// The parts of `r` outside `hole`: up to four rectangles.
std::vector<SDL_Rect> without(const SDL_Rect& r, const SDL_Rect& hole)
{
    SDL_Rect in{};
    if (!SDL_IntersectRect(&r, &hole, &in)) return {r};
    std::vector<SDL_Rect> out;
    auto add = [&](int x, int y, int w, int h) { if (w > 0 && h > 0) out.push_back({x, y, w, h}); };
    add(r.x, r.y, r.w, in.y - r.y);                                // above
    add(r.x, in.y + in.h, r.w, r.y + r.h - (in.y + in.h));         // below
    add(r.x, in.y, in.x - r.x, in.h);                               // left
    add(in.x + in.w, in.y, r.x + r.w - (in.x + in.w), in.h);        // right
    return out;
}

// Takes `hole` out of every rectangle of `rects`.
void cut(std::vector<SDL_Rect>& rects, const SDL_Rect& hole)
{
    if (hole.w <= 0 || hole.h <= 0) return;
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& r : rects)
        for (const SDL_Rect& piece : without(r, hole)) out.push_back(piece);
    rects = std::move(out);
}

long total(const std::vector<SDL_Rect>& rects)
{
    long sum = 0;
    for (const SDL_Rect& r : rects) sum += area(r);
    return sum;
}

}  // namespace

std::vector<SDL_Rect> SdlRenderer::changedRects()
{
    Size size = screenSize();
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

namespace {

// Where an ARGB picture is surely opaque: a few rectangles, apart, as large as the cuts of its
// middle row's opaque run give (a panel's rounded corners and a wavy rim cut into its edges).
// Each row's opaque run about the middle column is found once; a rectangle is then a run of
// rows whose run spans a cut.
std::vector<SDL_Rect> opaqueRects(const void* pixels, int pitch, int w, int h)
{
    auto opaque = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels) + std::size_t(y) * std::size_t(pitch);
        std::uint32_t p;
        std::memcpy(&p, row + std::size_t(x) * 4, sizeof p);
        return p >> 24 == 0xFF;
    };
    const int centre = w / 2, mid = h / 2;
    if (w <= 0 || h <= 0 || !opaque(centre, mid)) return {};
    std::vector<int> left(std::size_t(h), centre), right(std::size_t(h), centre);  // [left, right): opaque
    for (int y = 0; y < h; ++y) {
        if (!opaque(centre, y)) continue;
        int l = centre, r = centre + 1;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r < w && opaque(r, y)) ++r;
        left[std::size_t(y)] = l, right[std::size_t(y)] = r;
    }
    const int l = left[std::size_t(mid)], r = right[std::size_t(mid)], step = std::max(1, (r - l) / 64);
    std::vector<SDL_Rect> found;
    for (int cut = 0; cut <= (r - l) / 4; cut += step) {
        const int x0 = l + cut, x1 = r - cut;
        for (int y = 0; y < h;) {
            auto spans = [&](int row) { return left[std::size_t(row)] <= x0 && right[std::size_t(row)] >= x1; };
            if (!spans(y)) { ++y; continue; }
            int top = y;
            while (y < h && spans(y)) ++y;
            if (y - top >= std::max(8, h / 16)) found.push_back({x0, top, x1 - x0, y - top});
        }
    }
    // The largest first, then each that adds most to those taken, apart from them.
    std::vector<SDL_Rect> taken;
    for (int k = 0; k < 4; ++k) {
        std::vector<SDL_Rect> best;
        for (const SDL_Rect& f : found) {
            std::vector<SDL_Rect> adds{f};
            for (const SDL_Rect& t : taken) cut(adds, t);
            if (total(adds) > total(best)) best = adds;
        }
        if (total(best) < 64 * 64) break;
        taken.insert(taken.end(), best.begin(), best.end());
    }
    return taken;
}

}  // namespace

std::vector<SDL_Rect> SdlRenderer::opaqueCore(const Command& c)
{
    if (c.kind != Command::Sprite || !c.exact || byte(c.sprite.tint.a) != 255) return {};
    SpriteTexture& entry = spriteTexture(c.sprite.image);
    std::vector<SDL_Rect> core{{0, 0, c.bounds.w, c.bounds.h}};
    if (entry.uniform) {
        if (*entry.uniform >> 24 != 0xFF) return {};
    } else if (!entry.opaque && !entry.indexed) {
        bool own = c.bounds.w == entry.w && c.bounds.h == entry.h;
        ScaledCopy* copy = own ? nullptr : scaledCopy(entry, c.bounds.w, c.bounds.h, false);
        SDL_Texture* texture = own ? entry.texture : copy ? copy->texture : nullptr;
        if (!texture) return {};
        std::optional<std::vector<SDL_Rect>>& known = copy ? copy->core : entry.core;
        if (!known) {
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
            known = opaqueRects(pixels, pitch, c.bounds.w, c.bounds.h);
            SDL_UnlockTexture(texture);
        }
        core = *known;
    }
    for (SDL_Rect& r : core) r.x += c.at.x, r.y += c.at.y;
    return core;
}

std::optional<SdlRenderer::BlockMove> SdlRenderer::blockMove()
{
    const std::size_t n = commands_.size();
    if (redrawAll_ || !(clear_ == lastClear_) || n != last_.size() || surface_ || SDL_GetRenderTarget(renderer_)) return std::nullopt;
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
    Size size = screenSize();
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

void SdlRenderer::moveBlock(const BlockMove& move)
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

void SdlRenderer::pace()
{
    if (!pace_) return;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t period = freq / 60;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;  // first frame, or far behind
    if (now < nextFrame_) SDL_Delay(Uint32((nextFrame_ - now) * 1000 / freq));
    nextFrame_ += period;
}

bool SdlRenderer::coveredByFirst(const SDL_Rect& area)
{
    // The first part drawn there: an opaque picture copied at its size, without blending,
    // over all of the area.
    for (const Command& c : commands_) {
        if (c.kind == Command::Line) return false;
        if (!SDL_HasIntersection(&area, &c.bounds)) continue;
        if (c.kind != Command::Sprite || !c.exact || c.sprite.tint.a < 1) return false;
        const SDL_Rect& b = c.bounds;  // exact: the pixels it covers
        return spriteTexture(c.sprite.image).opaque && b.x <= area.x && b.y <= area.y && b.x + b.w >= area.x + area.w &&
               b.y + b.h >= area.y + area.h;
    }
    return false;
}

void SdlRenderer::replay(const SDL_Rect& area)
{
    Size size = screenSize();
    bool all = area.x == 0 && area.y == 0 && area.w == size.w && area.h == size.h;
    SDL_SetRenderDrawColor(renderer_, byte(clear_.r), byte(clear_.g), byte(clear_.b), 255);
    if (coveredByFirst(area)) {  // the clear would be drawn over, every pixel
        if (!all) SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else if (all) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderClear(renderer_);
    } else {
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (const Command& c : commands_) {
        // Lines always go through, so the ink layers follow every frame, and so does the
        // break between two layers that a part drawn between them makes.
        if (c.kind != Command::Line && !SDL_HasIntersection(&area, &c.bounds)) {
            flushInk();
            continue;
        }
        if (c.kind == Command::Sprite) drawSprite(c.sprite);
        else if (c.kind == Command::Text) drawText(c.text);
        else {
            LineDraw d = c.line;
            d.points = c.points;
            drawLine(d);
        }
    }
    flushInk();
    dropUnusedInk();
    if (!all) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::end()
{
    if (onDemand_) {  // drawn when a screenshot asks for it
        // Except the ink layers: they grow frame by frame, as in a window, so the picture of a
        // stroke is the same whichever frames are shown.
        for (const Command& c : commands_) {
            if (c.kind != Command::Line) { flushInk(); continue; }
            LineDraw d = c.line;
            d.points = c.points;
            drawLine(d);
        }
        flushInk();
        dropUnusedInk();
        std::swap(last_, commands_);
        unshown_ = true;
        finishFrame(false);
        return;
    }
    if (recording()) {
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
        finishFrame(drawn_);
        return;
    }
    drawn_ = true;
    flushInk();
    dropUnusedInk();
    if (surface_) {
        SDL_RenderFlush(renderer_);
    } else {
        if (target_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
    }
    finishFrame(!surface_);
}

void SdlRenderer::finishFrame(bool presented)
{
    inFrame_ = false;
    if (presented) holdOffScreen_ = false;
    dropUnusedCopies();
    givenUpBytes_ = 0;
    if (presented && afterFirstPresent_) std::exchange(afterFirstPresent_, nullptr)();
    if (!surface_) pace();
    ++frame_;
    evictTexts();
    shapeComingTexts();
    if (std::exchange(dropPrefetch_, false)) {  // what this screen did not draw
        prefetch_->drop();
        for (SDL_Texture* t : spare_) SDL_DestroyTexture(t);
        spare_.clear();
        if (!coming_.empty()) screenComing(std::exchange(coming_, {}));
    }
}

bool SdlRenderer::capture(Picture& out)
{
    if (!surface_ && !target_ && !direct_) return false;
    Size size = surface_ ? Size{surface_->w, surface_->h} : target_ ? targetSize_ : screenSize();
    if (size.w <= 0 || size.h <= 0) return false;
    out.size = size;
    out.rgb.resize(std::size_t(size.w) * std::size_t(size.h) * 3);
    int pitch = size.w * 3;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return SDL_ConvertPixels(size.w, size.h, surface_->format->format, surface_->pixels, surface_->pitch,
                                 SDL_PIXELFORMAT_RGB24, out.rgb.data(), pitch) == 0;
    }
    SDL_SetRenderTarget(renderer_, target_);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), pitch) == 0;
    SDL_SetRenderTarget(renderer_, inFrame_ ? target_ : nullptr);
    return ok;
}

bool SdlRenderer::screenshot(const std::string& path)
{
    if (onDemand_ && std::exchange(unshown_, false)) {
        Size size = screenSize();
        std::swap(commands_, last_);
        inkGroup_ = 0;
        for (Command& c : commands_) layOut(c);
        replay({0, 0, size.w, size.h});
        std::swap(commands_, last_);
    }
    SDL_Surface* shot = nullptr;
    bool ok = false;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        ok = writePng(path, surface_->w, surface_->h, surface_->pixels, surface_->pitch);
    } else if (target_ || direct_) {
        Size size = target_ ? targetSize_ : screenSize();
        shot = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot) {
            SDL_SetRenderTarget(renderer_, target_);
            ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
            SDL_SetRenderTarget(renderer_, inFrame_ ? target_ : nullptr);
            ok = ok && writePng(path, shot->w, shot->h, shot->pixels, shot->pitch);
            SDL_FreeSurface(shot);
        }
    }
    if (!ok) developerLog("screenshot " + path + ": " + SDL_GetError());
    return ok;
}

}  // namespace qa::sdl

