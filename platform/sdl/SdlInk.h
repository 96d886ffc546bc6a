// The writing pad's ink in the SDL renderer. Named lines drawn one after another are kept in an
// ink layer: a texture to which each frame adds only the new ends of the lines, so a long stroke
// costs one blit. It covers only the part of the screen its lines reach, and grows with them.
#pragma once

#include "platform/Platform.h"
#include "platform/sdl/Polyline.h"
#include "platform/sdl/SdlCanvas.h"

#include <SDL_rect.h>

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace qa::sdl {

class InkDrawer {
public:
    explicit InkDrawer(Canvas& canvas);
    ~InkDrawer();
    InkDrawer(const InkDrawer&) = delete;
    InkDrawer& operator=(const InkDrawer&) = delete;

    // A named opaque line waits for flush() with the lines of its colour before it (a line of
    // another colour flushes those first); any other is drawn at once, straight onto the frame.
    void line(const LineDraw& draw);
    void flush();  // the waiting lines into their layer, and the layer onto the frame
    void beginFrame() { inkGroup_ = 0; }
    void dropUnused();  // the layers no line used this frame (the pad was wiped)

private:
    struct InkLine {
        std::uint64_t id = 0;
        std::size_t drawn = 0;  // points already in the layer
        Vec2 first, last;       // points 0 and drawn - 1 when they were drawn
        float width = 0;
        Color color;
    };
    struct InkLayer {
        SDL_Texture* texture = nullptr;
        Size size;       // of the screen it was made for
        SDL_Rect area{};  // the part of the screen it holds
        std::vector<InkLine> lines;
        Rect dirty;  // screen area holding ink
    };
    struct PendingLine {
        std::vector<Vec2> points;
        float width;
        Color color;
        std::uint64_t id;
    };
    bool inkContinues(const InkLayer& layer) const;
    // newFrom: the first point not drawn before (the rim goes only on what is new).
    void drawStroke(std::span<const Vec2> points, float width, Color color, Vec2 origin = {}, std::size_t newFrom = 0);
    bool holdInk(InkLayer& layer, const SDL_Rect& needed, bool fresh);

    Canvas& canvas_;
    SDL_Renderer* renderer_;
    std::vector<InkLayer> ink_;
    std::vector<PendingLine> pending_;
    std::size_t inkGroup_ = 0;
    PolylineBuilder stroke_;
    std::vector<SDL_Color> colors_;
};

}  // namespace qa::sdl
