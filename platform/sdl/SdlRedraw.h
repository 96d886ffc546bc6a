// The redraw tracking of the SDL renderer: a frame in the window is recorded and drawn at its
// end, only where it differs from the last; a part that slid as a block is moved instead.
#pragma once

#include "platform/Platform.h"
#include "platform/sdl/SdlCanvas.h"

#include <SDL_rect.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct SDL_Renderer;

namespace qa::sdl {

class SpriteCache;
class TextDrawer;

class RedrawTracker {
public:
    RedrawTracker(Canvas& canvas, SpriteCache& sprites, TextDrawer& text);

    struct Command : Landing {
        enum Kind { Sprite, Text, Line } kind = Sprite;
        SpriteDraw sprite;
        TextDraw text;
        LineDraw line;  // its points are in `points`
        std::vector<Vec2> points;
        bool operator==(const Command& o) const;  // the same picture, bounds aside
        // The same picture as `before`, landing `by` pixels further (a panel sliding).
        bool movedFrom(const Command& before, SDL_Point& by) const;
        bool resizedFrom(const Command& before) const;  // the same fill, of another rectangle
    };
    using Replay = std::function<void(const SDL_Rect& area)>;

    void begin(Color clear);
    Command& record(Command::Kind kind);
    const std::vector<Command>& commands() const { return commands_; }
    Color clear() const { return clear_; }
    // Drawn where this frame differs from the last, `replay` drawing each area of it, and
    // presented there; true when any pixel changed.
    bool drawChanged(const Replay& replay);
    void keep() { std::swap(last_, commands_); }  // the frame, drawn later by drawLast()
    void drawLast(const Replay& replay);  // the frame kept, laid out again and drawn whole
    bool coveredByFirst(const SDL_Rect& area);  // every pixel by the first part drawn there, opaque
    void redrawAll() { redrawAll_ = true; }  // the next frame, whole
    void drewAll() { drawn_ = true; }  // a frame drawn whole, without tracking

    bool drewLastFrame() const { return drawn_; }
    const SDL_Rect& drawnArea() const { return drawnArea_; }
    long redrawnPixels() const { return redrawn_; }

private:
    void layOut(Command& c);
    // The parts of the window that differ from the last frame, each a rectangle.
    std::vector<SDL_Rect> changedRects();
    // A part of the window whose pixels are the last frame's moved by a whole number of
    // pixels (the inside of an opaque picture that slid, with what slid with it on top): it is
    // moved instead of drawn again.
    struct BlockMove {
        std::vector<SDL_Rect> to;  // apart from one another
        SDL_Point by;
    };
    std::optional<BlockMove> blockMove();
    std::vector<SDL_Rect> opaqueCore(const Command& c);  // where it is surely opaque, on the screen, apart
    void moveBlock(const BlockMove& move);

    Canvas& canvas_;
    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextDrawer& text_;
    std::vector<Command> commands_, last_;
    Color clear_, lastClear_;
    bool redrawAll_ = true;
    bool drawn_ = false;
    SDL_Rect drawnArea_{};  // the part of the window the last frame drew
    long redrawn_ = 0;      // pixels the last frame drew again (not counting those it moved)
};

}  // namespace qa::sdl
