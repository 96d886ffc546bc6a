// What the parts of the SDL renderer share: the SDL renderer they draw with, the surface it may
// draw into, the screen's size, and the count of frames.
#pragma once

#include "platform/Platform.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;

namespace qa::sdl {

class Canvas {
public:
    // Takes ownership of `renderer` and, when given, of the `surface` it draws into.
    Canvas(SDL_Renderer* renderer, SDL_Surface* surface);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }  // null when drawing into a window
    bool direct() const { return direct_; }  // drawing straight into the window or the surface
    Size size();  // of the screen; within a frame, the size it began with
    void forgetSize() { sizeKnown_ = false; }  // asked again before it is next used outside a frame
    bool inFrame() const { return inFrame_; }
    void setInFrame(bool in) { inFrame_ = in; }
    long frame() const { return frame_; }
    void nextFrame() { ++frame_; }
    // Frames are only recorded, and drawn when a screenshot is taken.
    bool onDemand() const { return onDemand_; }
    void setOnDemand(bool on) { onDemand_ = on; }
    long texturesCreated() const { return created_; }
    void textureCreated() { ++created_; }

private:
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool direct_ = false;
    Size size_{};
    bool sizeKnown_ = false;
    bool inFrame_ = false;
    long frame_ = 0;
    long created_ = 0;
    bool onDemand_ = false;
};

// Where a part of a frame lands on the screen.
struct Landing {
    SDL_Rect bounds{};   // pixels it touches
    bool exact = false;  // drawn clipped, it gives the same pixels as drawn whole
    SDL_Point at{};      // exact: the pixel its top-left corner lands on
    bool fill = false;   // a one-colour picture, drawn as a filled rectangle
};

}  // namespace qa::sdl
