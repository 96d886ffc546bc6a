// qa::Renderer on an SDL_Renderer: sprites decoded with stb, text from SDL_ttf, strokes as
// triangle geometry. It draws either into a window (straight into its pixels on the software
// path, through a target texture otherwise, so the finished frame can still be read after it
// was presented) or into an off-screen surface. It runs the frame; its jobs are its parts: the
// redraw tracking (RedrawTracker), the sprite cache (SpriteCache), text (TextDrawer) and the
// writing pad's ink (InkDrawer), all drawing on one Canvas.
#pragma once

#include "platform/Images.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlInk.h"
#include "platform/sdl/SdlRedraw.h"
#include "platform/sdl/SdlSprites.h"
#include "platform/sdl/SdlText.h"

#include <SDL_rect.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace qa::sdl {

class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer` and, when given, of the `surface` it draws into.
    // `paceFrames`: sleep to about 60 frames a second when presenting does not wait for the display.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Assets& assets, bool paceFrames);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Size screenSize() override;
    void begin(Color clear) override;
    void sprite(const SpriteDraw& draw) override;
    void text(const TextDraw& draw) override;
    void line(const LineDraw& draw) override;
    void end() override;
    bool screenshot(const std::string& path) override;
    bool capture(Picture& out) override;

    void outputResized() { canvas_.forgetSize(); redraw_.redrawAll(); }  // the window changed size
    void invalidate() { redraw_.redrawAll(); }  // the window's pixels were lost (exposed)
    // The asset files gained some (a pack came in the page): the double-size copies are looked
    // for again, and the next frame drawn whole.
    void picturesArrived() { sprites_.picturesArrived(); redraw_.redrawAll(); }
    // Frames are only recorded, and the last one drawn when a screenshot is taken: for runs
    // that want pictures only now and then.
    void drawOnDemand(bool on) { canvas_.setOnDemand(on); }
    // Whether the last frame changed any pixel; in the window only what changed is drawn.
    bool drewLastFrame() const { return redraw_.drewLastFrame(); }
    Rect drawnArea() const
    {
        const SDL_Rect& a = redraw_.drawnArea();
        return {float(a.x), float(a.y), float(a.w), float(a.h)};
    }
    // Of that area, the pixels drawn again; the rest was unchanged or moved as a block.
    long redrawnPixels() const { return redraw_.redrawnPixels(); }
    // Decoding already started for the first screen's sprites, taken over by the renderer and
    // dropped after that screen's first frame.
    void adoptPrefetch(std::unique_ptr<ImagePrefetch> prefetch) { sprites_.adoptPrefetch(std::move(prefetch)); }
    void screenChanged(const std::vector<std::string>& images) override;
    void screenComing(const std::vector<std::string>& images) override;
    void textsComing(const std::vector<TextDraw>& texts) override;
    // Called once, right after the first frame was presented in the window.
    void afterFirstPresent(std::function<void()> then) { afterFirstPresent_ = std::move(then); }
    // Until the first frame is presented, texts whose box is off the screen are left out of
    // it instead of measured: the frames after it show them where they reach the screen.
    void holdOffScreenTexts() { text_.holdOffScreen(true); }
    SDL_Renderer* handle() const { return renderer_; }
    std::size_t textTextures() const { return text_.textures(); }
    long texturesCreated() const override { return canvas_.texturesCreated(); }

private:
    using Command = RedrawTracker::Command;
    bool recording() const;
    void replay(const SDL_Rect& area);  // the frame's parts that reach `area`, drawn over it
    void finishFrame(bool presented);
    void drawSprite(const SpriteDraw& draw);
    void drawText(const TextDraw& draw);
    void drawLine(const LineDraw& draw);
    void pace();

    Canvas canvas_;
    SpriteCache sprites_;
    TextDrawer text_;
    InkDrawer ink_;
    RedrawTracker redraw_;
    SDL_Renderer* renderer_;  // the canvas's
    SDL_Surface* surface_;    // the canvas's
    bool pace_;
    bool unshown_ = false;  // on demand: the last frame is not drawn yet
    SDL_Texture* target_ = nullptr;  // window only, when not direct
    Size targetSize_{};
    std::uint64_t nextFrame_ = 0;
    std::function<void()> afterFirstPresent_;
};

}  // namespace qa::sdl
