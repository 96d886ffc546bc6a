// The frame of the SDL renderer: recording a frame, finding what changed since the last one,
// drawing only that, presenting, and reading the pixels back.
#include "platform/sdl/SdlRenderer.h"

#include "base/DeveloperLog.h"
#include "platform/sdl/PixelRects.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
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
        auto at = copyRect(d, entry);
        c.exact = at.has_value();
        // Drawn from its own pixels: a picture also drawn from a copy keeps them.
        if (!at || (at->w == entry.w && at->h == entry.h)) entry.ownUsed = frame_;
        if (!at) break;
        c.bounds = *at;  // the very pixels it covers
        if (!(at->w == entry.w && at->h == entry.h)) scaledCopy(entry, at->w, at->h, false);  // still wanted
        break;
    }
    case Command::Text: {
        SDL_FRect dst{};
        if (!placedText(c.text, dst)) { c.bounds = {}; break; }
        c.bounds = pixelBounds(dst.x, dst.y, dst.w, dst.h);
        c.exact = c.text.stretchX == 1 || direct_;  // stretched once, when its texture is made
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

std::vector<SDL_Rect> SdlRenderer::changedAreas()
{
    Size size = screenSize();
    SDL_Rect screen{0, 0, size.w, size.h};
    if (redrawAll_ || !(clear_ == lastClear_)) return {screen};
    // A part that appears or goes (a stroke begun, a label shown) shifts the parts after it:
    // those the two frames end with alike are matched from the end.
    auto alike = [&](std::size_t now, std::size_t before) {
        return commands_[now] == last_[before] && same(commands_[now].bounds, last_[before].bounds);
    };
    std::size_t n = commands_.size(), m = last_.size(), head = 0, tail = 0;
    while (head < std::min(n, m) && alike(head, head)) ++head;
    while (tail < std::min(n, m) - head && alike(n - 1 - tail, m - 1 - tail)) ++tail;
    std::vector<SDL_Rect> areas;
    for (std::size_t i = head; i < std::max(n, m) - tail; ++i) {
        bool inNew = i < n - tail, inOld = i < m - tail;
        if (inNew && inOld && n == m && alike(i, i)) continue;
        if (inNew) areas.push_back(commands_[i].bounds);
        if (inOld) areas.push_back(last_[i].bounds);
    }
    // Things that move apart from each other (stars falling over the screen) are drawn each in
    // its own few areas; with lines (the ink layers follow every frame whole) in one.
    const bool lines = std::any_of(commands_.begin(), commands_.end(), [](const Command& c) { return c.kind == Command::Line; }) ||
                       std::any_of(last_.begin(), last_.end(), [](const Command& c) { return c.kind == Command::Line; });
    joinRects(areas, lines ? 1 : kMostAreas);
    // A part drawn clipped that would not come out as when drawn whole widens the area to all of it.
    for (bool grew = !areas.empty(); grew;) {
        grew = false;
        for (SDL_Rect& area : areas)
            for (const Command& c : commands_) {
                if (c.exact || !SDL_HasIntersection(&area, &c.bounds)) continue;
                SDL_Rect wider = unite(area, c.bounds);
                if (same(wider, area)) continue;
                area = wider;
                grew = true;
            }
        if (grew) joinRects(areas, lines ? 1 : kMostAreas);
    }
    std::vector<SDL_Rect> clipped;
    for (const SDL_Rect& area : areas)
        if (SDL_Rect c{}; area.w > 0 && SDL_IntersectRect(&area, &screen, &c)) clipped.push_back(c);
    return clipped;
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
        const std::vector<SDL_Rect> areas = changedAreas();
        drawn_ = !areas.empty();
        drawnArea_ = {};
        for (const SDL_Rect& area : areas) drawnArea_ = unite(drawnArea_, area);
        drawnPixels_ = 0;
        for (const SDL_Rect& area : areas) drawnPixels_ += areaOf(area);
        if (drawn_) {
            for (const SDL_Rect& area : areas) replay(area);
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), areas.data(), int(areas.size()));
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

