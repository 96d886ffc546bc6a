// The frame of the SDL renderer: recording a frame or drawing it as it comes, drawing the
// parts the redraw tracking finds changed, presenting, and reading the pixels back.
#include "platform/sdl/SdlRenderer.h"

#include "base/DeveloperLog.h"
#include "platform/sdl/PixelRects.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace qa::sdl {

Canvas::Canvas(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The software renderer draws into the window's own pixels, which stay as they are after
    // presenting: screenshots read them there. Other renderers draw through a target texture,
    // since a presented frame may be gone from their window.
    SDL_RendererInfo info{};
    direct_ = surface_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software");
}

Canvas::~Canvas()
{
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Size Canvas::size()
{
    if (surface_) return {surface_->w, surface_->h};
    // Asked once, then kept until forgetSize(). It is not asked within a frame: with a target
    // texture set, SDL would report that texture's size instead of the window's. A failed query
    // leaves the size known before.
    if (!sizeKnown_ && !inFrame_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) size_ = {w, h};
        sizeKnown_ = true;
    }
    return size_;
}

// The parts hold references to canvas_, and redraw_ to the sprites and the text as well, so the
// order the members are declared in matters: canvas_ is built first and destroyed last, after the
// sprite cache has destroyed its textures.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Assets& assets, bool paceFrames)
    : canvas_(renderer, surface), sprites_(canvas_, assets), text_(canvas_, assets), ink_(canvas_),
      redraw_(canvas_, sprites_, text_), renderer_(renderer), surface_(surface), pace_(paceFrames)
{
}

SdlRenderer::~SdlRenderer()
{
    // This comes before the members go: canvas_ destroys the renderer, and SDL frees a renderer's
    // remaining textures with it.
    if (target_) SDL_DestroyTexture(target_);
}

Size SdlRenderer::screenSize() { return canvas_.size(); }

void SdlRenderer::begin(Color clear)
{
    if (!surface_) canvas_.forgetSize();  // cheap to ask once a frame, and it follows every resize
    if (!canvas_.direct()) {
        Size size = screenSize();
        // Made again when the size changes, and tried again each frame while it could not be made.
        // A window of no size still gets one pixel, since SDL makes no empty texture.
        if (!target_ || !(targetSize_ == size)) {
            if (target_) SDL_DestroyTexture(target_);
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        std::max(1, size.w), std::max(1, size.h));
            targetSize_ = size;
            if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        }
        SDL_SetRenderTarget(renderer_, target_);  // without target support the frame goes straight to the window
    }
    canvas_.setInFrame(true);
    ink_.beginFrame();
    redraw_.begin(clear);
    if (recording()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

// A frame is recorded when only screenshots are drawn, or when the window's pixels stay after
// presenting, so that unchanged parts need no drawing. Otherwise an off-screen surface or a target
// texture is drawn into as the calls come.
bool SdlRenderer::recording() const { return canvas_.onDemand() || (canvas_.direct() && !surface_); }

void SdlRenderer::sprite(const SpriteDraw& d)
{
    if (!recording()) return drawSprite(d);
    redraw_.record(Command::Sprite).sprite = d;
}

void SdlRenderer::text(const TextDraw& d)
{
    if (!recording()) return drawText(d);
    redraw_.record(Command::Text).text = d;
}

void SdlRenderer::line(const LineDraw& d)
{
    if (!recording()) return drawLine(d);
    Command& c = redraw_.record(Command::Line);
    // The command keeps its own copy of the points, as the caller's need not outlive the call;
    // replay() and end() give the copy back to the line before drawing it.
    c.points.assign(d.points.begin(), d.points.end());
    c.line = d;
    c.line.points = {};
}

void SdlRenderer::drawSprite(const SpriteDraw& d)
{
    // Strokes gathered before this picture are drawn first, so that it covers them as the order of
    // the calls asks.
    ink_.flush();
    sprites_.draw(d);
}

void SdlRenderer::drawText(const TextDraw& d)
{
    ink_.flush();
    text_.draw(d);
}

void SdlRenderer::drawLine(const LineDraw& d) { ink_.line(d); }

void SdlRenderer::screenChanged(const std::vector<std::string>& images)
{
    sprites_.screenChanged(images);
    text_.dropComing();
}

void SdlRenderer::screenComing(const std::vector<std::string>& images) { sprites_.screenComing(images); }

void SdlRenderer::textsComing(const std::vector<TextDraw>& texts) { text_.coming(texts); }

// Each deadline is set one period after the last deadline, not after now, so a sleep that ends
// late does not slow the frames after it. A frame late by up to one period is not delayed; further
// behind, the count starts again from now. With a counter of 1000000 a second the period is 16666,
// and a frame 5000 ahead of its deadline sleeps 5 ms.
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

void SdlRenderer::replay(const SDL_Rect& area)
{
    Size size = screenSize();
    bool all = area.x == 0 && area.y == 0 && area.w == size.w && area.h == size.h;
    const Color clear = redraw_.clear();
    SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
    if (redraw_.coveredByFirst(area)) {  // the clear would be drawn over, every pixel
        if (!all) SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else if (all) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderClear(renderer_);
    } else {
        // SDL_RenderClear() ignores the clip rectangle and would wipe the whole window, so a part
        // is cleared by filling it, unblended.
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (const Command& c : redraw_.commands()) {
        // Lines always go through, so the ink layers follow every frame, and so does the
        // break between two layers that a part drawn between them makes.
        if (c.kind != Command::Line && !SDL_HasIntersection(&area, &c.bounds)) {
            ink_.flush();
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
    ink_.flush();
    ink_.dropUnused();
    if (!all) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::end()
{
    if (canvas_.onDemand()) {  // drawn when a screenshot asks for it
        // Except the ink layers: they grow frame by frame, as in a window, so the picture of a
        // stroke is the same whichever frames are shown.
        for (const Command& c : redraw_.commands()) {
            if (c.kind != Command::Line) { ink_.flush(); continue; }
            LineDraw d = c.line;
            d.points = c.points;
            drawLine(d);
        }
        ink_.flush();
        ink_.dropUnused();
        // This swaps the recorded commands away, so it has to follow the loop above that reads
        // them.
        redraw_.keep();
        unshown_ = true;
        finishFrame(false);
        return;
    }
    if (recording()) {
        // drawChanged() presents on its own and tells whether any pixel changed; a frame equal to
        // the last counts as not presented.
        finishFrame(redraw_.drawChanged([this](const SDL_Rect& area) { replay(area); }));
        return;
    }
    redraw_.drewAll();
    ink_.flush();
    ink_.dropUnused();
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
    canvas_.setInFrame(false);
    if (presented) text_.holdOffScreen(false);
    // The sprite cache drops the scaled copies not used in the current frame, so this must come
    // before nextFrame() moves the count on, or those just drawn would go as well.
    sprites_.finishFrame();
    // Emptied before it is called, so it runs once even if it leads to another frame.
    if (presented && afterFirstPresent_) std::exchange(afterFirstPresent_, nullptr)();
    if (!surface_) pace();
    canvas_.nextFrame();
    text_.afterFrame();
    sprites_.afterFrame();
}

bool SdlRenderer::capture(Picture& out)
{
    if (!surface_ && !target_ && !canvas_.direct()) return false;
    Size size = surface_ ? Size{surface_->w, surface_->h} : target_ ? targetSize_ : screenSize();
    if (size.w <= 0 || size.h <= 0) return false;
    out.size = size;
    // Three bytes a pixel with no padding between rows: 640x480 has a pitch of 1920 and takes
    // 921600 bytes.
    out.rgb.resize(std::size_t(size.w) * std::size_t(size.h) * 3);
    int pitch = size.w * 3;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return SDL_ConvertPixels(size.w, size.h, surface_->format->format, surface_->pixels, surface_->pitch,
                                 SDL_PIXELFORMAT_RGB24, out.rgb.data(), pitch) == 0;
    }
    SDL_SetRenderTarget(renderer_, target_);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), pitch) == 0;
    // Inside a frame the target stays selected for the drawing still to come; outside one, the
    // window is.
    SDL_SetRenderTarget(renderer_, canvas_.inFrame() ? target_ : nullptr);
    return ok;
}

bool SdlRenderer::screenshot(const std::string& path)
{
    // The kept frame is drawn once: a second screenshot of it reads the pixels already there.
    if (canvas_.onDemand() && std::exchange(unshown_, false)) {
        // The strokes already went through the ink in end(), and replay() sends them again, so the
        // ink's frame is started over.
        ink_.beginFrame();
        redraw_.drawLast([this](const SDL_Rect& area) { replay(area); });
    }
    SDL_Surface* shot = nullptr;
    bool ok = false;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        ok = writePng(path, surface_->w, surface_->h, surface_->pixels, surface_->pitch);
    } else if (target_ || canvas_.direct()) {
        Size size = target_ ? targetSize_ : screenSize();
        shot = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot) {
            SDL_SetRenderTarget(renderer_, target_);
            ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
            SDL_SetRenderTarget(renderer_, canvas_.inFrame() ? target_ : nullptr);
            ok = ok && writePng(path, shot->w, shot->h, shot->pixels, shot->pitch);
            SDL_FreeSurface(shot);
        }
    }
    if (!ok) developerLog("screenshot " + path + ": " + SDL_GetError());
    return ok;
}

}  // namespace qa::sdl
