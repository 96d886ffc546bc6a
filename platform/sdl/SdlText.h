// The text of the SDL renderer: fonts by face and size, lines shaped with SDL_ttf (Arabic run
// by run), and the textures of the texts drawn, kept while they are used.
#pragma once

#include "platform/Platform.h"
#include "platform/sdl/SdlCanvas.h"

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
struct _TTF_Font;

namespace qa::sdl {

class TextDrawer {
public:
    TextDrawer(Canvas& canvas, Assets& assets);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    void draw(const TextDraw& draw);
    // The texture of a text and where it lands; null when nothing is drawn.
    SDL_Texture* placed(const TextDraw& draw, SDL_FRect& dst);
    void coming(const std::vector<TextDraw>& texts);  // the next screen's, shaped a few each frame
    void dropComing() { comingTexts_.clear(); }  // those not shaped yet are shaped as they are drawn
    // Texts whose box is off the screen are left out instead of measured, while on.
    void holdOffScreen(bool on) { holdOffScreen_ = on; }
    void afterFrame();  // unused textures and fonts go; some coming texts are shaped
    std::size_t textures() const { return texts_.size(); }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int shapedW = 0;  // before it was stretched
        long used = 0;
    };
    struct Measure {
        int w = 0, h = 0;
        long used = 0;
    };
    // For the Arabic face, `ltr` gives the variant shaped left to right (Latin words, numbers).
    _TTF_Font* font(FontFace face, int pixels, bool ltr = false);
    // One line of text, shaped run by run for the Arabic face; null on failure. `whole` is set
    // false when a run of it could not be drawn (the line is narrower than measuring it gives).
    SDL_Surface* renderLine(FontFace face, int pixels, const std::string& text, int* w, int* h, bool measureOnly,
                            bool* whole = nullptr);
    void evictTexts();
    void shapeComingTexts();  // some of them, after a frame
    SDL_Surface* stretchedText(SDL_Surface* text, float stretchX);  // takes `text`; null on failure

    Canvas& canvas_;
    SDL_Renderer* renderer_;
    Assets& assets_;
    bool holdOffScreen_ = false;
    // Fonts by face and pixel size; a text that grows and shrinks asks for many sizes, so the
    // ones no text used for a while are closed.
    struct Font {
        _TTF_Font* font = nullptr;
        long used = 0;
    };
    std::map<std::pair<int, int>, Font> fonts_;
    std::array<int, 3> refHeight_{-1, -1, -1};  // font height at kRefPoints, per face
    std::unordered_map<std::string, Measure> measures_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::string key_;
    std::vector<TextDraw> comingTexts_;  // the next screen's, shaped a few each frame until it opens
};

}  // namespace qa::sdl
