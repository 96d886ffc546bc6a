// qa::Renderer on an SDL_Renderer: sprites decoded with stb, text from SDL_ttf, strokes as
// triangle geometry. It draws either into a window (straight into its pixels on the software
// path, through a target texture otherwise, so the finished frame can still be read after it
// was presented) or into an off-screen surface.
#pragma once

#include "platform/Images.h"
#include "platform/Platform.h"
#include "platform/sdl/Polyline.h"

#include <SDL_rect.h>

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Color;
struct SDL_FRect;
struct _TTF_Font;

namespace qa::sdl {

// The file a picture is drawn from in a window of this size: NAME@2x.png, the picture at twice
// its size, in a large window when there is one; else the picture itself.
std::string pictureFileAt(Assets& assets, const std::string& image, Size window);
// Whether a window of this many pixels is large enough to draw the double-size copies.
bool drawsDoubleSize(Size window);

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

    void outputResized() { sizeKnown_ = false; redrawAll_ = true; }  // the window changed size
    void invalidate() { redrawAll_ = true; }  // the window's pixels were lost (exposed)
    // The asset files gained some (a pack came in the page): the double-size copies are looked
    // for again, and the next frame drawn whole.
    void picturesArrived() { doubleSize_.clear(); redrawAll_ = true; }
    // Frames are only recorded, and the last one drawn when a screenshot is taken: for runs
    // that want pictures only now and then.
    void drawOnDemand(bool on) { onDemand_ = on; }
    // Whether the last frame changed any pixel; in the window only what changed is drawn.
    bool drewLastFrame() const { return drawn_; }
    Rect drawnArea() const { return {float(drawnArea_.x), float(drawnArea_.y), float(drawnArea_.w), float(drawnArea_.h)}; }
    // Of that area, the pixels drawn again; the rest was unchanged or moved as a block.
    long redrawnPixels() const { return redrawn_; }
    // Decoding already started for the first screen's sprites, taken over by the renderer and
    // dropped after that screen's first frame.
    void adoptPrefetch(std::unique_ptr<ImagePrefetch> prefetch) { prefetch_ = std::move(prefetch); }
    void screenChanged(const std::vector<std::string>& images) override;
    void screenComing(const std::vector<std::string>& images) override;
    void textsComing(const std::vector<TextDraw>& texts) override;
    // Called once, right after the first frame was presented in the window.
    void afterFirstPresent(std::function<void()> then) { afterFirstPresent_ = std::move(then); }
    // Until the first frame is presented, texts whose box is off the screen are left out of
    // it instead of measured: the frames after it show them where they reach the screen.
    void holdOffScreenTexts() { holdOffScreen_ = true; }
    SDL_Renderer* handle() const { return renderer_; }
    std::size_t textTextures() const { return texts_.size(); }
    long texturesCreated() const override { return created_; }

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
    // A picture drawn at another size than its own is drawn from a copy scaled to that size,
    // made when first drawn so and kept while frames draw it: drawing it is a plain copy of
    // pixels, the same drawn whole or clipped, and nothing is scaled again frame by frame.
    // A picture drawn only from its copies gives up its own pixels, so it is not held twice;
    // asked for at another size, it is decoded again from its file.
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long used = 0;
        std::optional<std::vector<SDL_Rect>> core;  // where it is surely opaque, once asked (apart)
    };
    struct SpriteTexture {
        SDL_Texture* texture = nullptr;  // null: the image could not be loaded, or is kept indexed
        // An opaque palette picture drawn into the window's own pixels keeps one byte a pixel
        // (`indices`, wrapped by `indexed`) and is blitted from there while it is drawn at its
        // size; drawn any other way, it becomes a texture.
        SDL_Surface* indexed = nullptr;
        PageBuffer indices;
        int w = 0, h = 0;
        std::size_t bytes = 0;
        std::list<std::string>::iterator order;
        bool opaque = false;  // every pixel opaque: drawn without blending
        // Every pixel this one colour (ARGB; a small picture stretched as a shade): drawn as a
        // filled rectangle, the same pixels clipped or whole and at any size.
        std::optional<std::uint32_t> uniform;
        std::optional<std::vector<SDL_Rect>> core;  // where its own pixels are surely opaque, once asked
        long used = 0;        // the last frame that drew it
        std::vector<ScaledCopy> copies;
        bool givenUp = false;   // its own pixels were given up: only its copies are held
        long ownUsed = -2;      // the last frame that drew it from its own pixels
        long copyMade = -2;     // the last frame a copy of it was made
        bool keepsOwn = false;  // made at one size after another (an animation): keeps its own pixels
    };

    // A frame in the window is recorded and drawn at its end, only where it differs from the last.
    struct Command {
        enum Kind { Sprite, Text, Line } kind = Sprite;
        SpriteDraw sprite;
        TextDraw text;
        LineDraw line;  // its points are in `points`
        std::vector<Vec2> points;
        SDL_Rect bounds{};   // pixels it touches
        bool exact = false;  // drawn clipped, it gives the same pixels as drawn whole
        SDL_Point at{};      // exact: the pixel its top-left corner lands on
        bool fill = false;   // a one-colour picture, drawn as a filled rectangle
        bool operator==(const Command& o) const;  // the same picture, bounds aside
        // The same picture as `before`, landing `by` pixels further (a panel sliding).
        bool movedFrom(const Command& before, SDL_Point& by) const;
        bool resizedFrom(const Command& before) const;  // the same fill, of another rectangle
    };
    bool recording() const;
    Command& record(Command::Kind kind);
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
    void replay(const SDL_Rect& area);
    bool coveredByFirst(const SDL_Rect& area);
    void finishFrame(bool presented);
    void dropUnusedInk();
    void drawSprite(const SpriteDraw& draw);
    static SDL_Rect fillRect(const SpriteDraw& draw);  // where a one-colour picture is filled in
    void fill(const SpriteTexture& entry, const SpriteDraw& draw);
    void drawText(const TextDraw& draw);
    void drawLine(const LineDraw& draw);
    // The texture of a text and where it lands; null when nothing is drawn.
    SDL_Texture* placedText(const TextDraw& draw, SDL_FRect& dst);

    SpriteTexture& spriteTexture(const std::string& image);  // of the file pictureFile() names
    const std::string& pictureFile(const std::string& image);  // pictureFileAt() this window's size
    std::vector<std::string> pictureFiles(const std::vector<std::string>& images);
    void load(const std::string& path, SpriteTexture& entry, std::string& why);  // its pixels, from the file or the prefetch
    bool ownPixels(SpriteTexture& entry);  // decoded again if they were given up; false if there are none
    void giveUp(SpriteTexture& entry);     // its own pixels, keeping its copies
    // A decoded picture as the entry's texture, or kept indexed; false when it cannot be.
    bool adopt(Image& image, SpriteTexture& entry, std::string& why);
    bool decodePng(const std::string& file, SpriteTexture& entry, std::string& why);  // decoded in place
    SDL_Surface* indexedSurface(std::uint8_t* indices, int w, int h, const std::uint32_t* table);
    bool makeTexture(SpriteTexture& entry);  // of an indexed entry
    void release(SpriteTexture& entry);
    // Where a sprite lands when it is drawn as a plain copy of pixels, at its size or from a
    // scaled copy; none when it is drawn otherwise (flipped, far larger than the screen, or on
    // a renderer that scales by itself).
    std::optional<SDL_Rect> copyRect(const SpriteDraw& draw, const SpriteTexture& entry);
    ScaledCopy* scaledCopy(SpriteTexture& entry, int w, int h, bool make);
    void dropUnusedCopies();
    // Draws an indexed picture unscaled at `at`, where SDL would have copied its texture.
    bool blitIndexed(const SpriteTexture& entry, const SDL_Rect& at, const Color& tint);
    void drawCopy(SDL_Texture* texture, const SDL_Rect& at, const Color& tint, bool opaque);  // unscaled
    SDL_Texture* lockedTexture(int w, int h, void*& pixels, int& pitch);  // locked, for writing
    // For the Arabic face, `ltr` gives the variant shaped left to right (Latin words, numbers).
    _TTF_Font* font(FontFace face, int pixels, bool ltr = false);
    // One line of text, shaped run by run for the Arabic face; null on failure. `whole` is set
    // false when a run of it could not be drawn (the line is narrower than measuring it gives).
    SDL_Surface* renderLine(FontFace face, int pixels, const std::string& text, int* w, int* h, bool measureOnly,
                            bool* whole = nullptr);
    void evictTexts();
    void shapeComingTexts();  // some of them, after a frame
    SDL_Surface* stretchedText(SDL_Surface* text, float stretchX);  // takes `text`; null on failure
    void pace();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    Assets& assets_;
    bool pace_;
    bool direct_ = false;            // drawing straight into the window or the surface
    std::vector<Command> commands_, last_;
    Color clear_, lastClear_;
    bool redrawAll_ = true;
    bool drawn_ = false;
    SDL_Rect drawnArea_{};  // the part of the window the last frame drew
    long redrawn_ = 0;      // pixels the last frame drew again (not counting those it moved)
    bool onDemand_ = false;
    bool unshown_ = false;  // on demand: the last frame is not drawn yet
    SDL_Texture* target_ = nullptr;  // window only, when not direct
    Size targetSize_{};
    Size size_{};
    bool sizeKnown_ = false;
    bool inFrame_ = false;
    long frame_ = 0;
    long created_ = 0;
    std::uint64_t nextFrame_ = 0;

    std::unique_ptr<ImagePrefetch> prefetch_ = std::make_unique<ImagePrefetch>();  // the first screen's sprites, decoded ahead
    bool dropPrefetch_ = false;  // after this frame, with the spare textures
    std::vector<std::string> coming_;  // the next screen's images, to decode ahead once this one's first frame is drawn
    std::vector<SDL_Texture*> spare_;  // the last screen's, to be written over by this one's
    std::function<void()> afterFirstPresent_;
    bool holdOffScreen_ = false;
    std::unordered_map<std::string, SpriteTexture> sprites_;  // by file
    std::unordered_map<std::string, std::string> doubleSize_;  // a picture's double-size copy, "" when it has none
    std::list<std::string> spriteOrder_;  // most recently used first
    std::size_t spriteBytes_ = 0;
    std::size_t copyBytes_ = 0;  // of the scaled copies
    std::size_t givenUpBytes_ = 0;  // own pixels given up this frame, still counted against its budget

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

    // Named lines drawn one after another are kept in an ink layer: a texture to which each
    // frame adds only the new ends of the lines, so a long stroke costs one blit. It covers only
    // the part of the screen its lines reach, and grows with them.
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
    void flushInk();
    bool inkContinues(const InkLayer& layer) const;
    // newFrom: the first point not drawn before (the rim goes only on what is new).
    void drawStroke(std::span<const Vec2> points, float width, Color color, Vec2 origin = {}, std::size_t newFrom = 0);
    bool holdInk(InkLayer& layer, const SDL_Rect& needed, bool fresh);
    std::vector<InkLayer> ink_;
    std::vector<PendingLine> pending_;
    std::size_t inkGroup_ = 0;

    PolylineBuilder stroke_;
    std::vector<SDL_Color> colors_;
};

}  // namespace qa::sdl
