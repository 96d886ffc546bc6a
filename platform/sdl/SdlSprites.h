// The sprite pictures of the SDL renderer: decoded into textures (or kept as palette indices),
// bounded in number and bytes, scaled once to the sizes they are drawn at, prepared ahead of a
// screen, and drawn.
#pragma once

#include "platform/Images.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlCanvas.h"

#include <SDL_rect.h>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace qa::sdl {

// The file a picture is drawn from in a window of this size: NAME@2x.png, the picture at twice
// its size, in a large window when there is one; else the picture itself.
std::string pictureFileAt(Assets& assets, const std::string& image, Size window);
// Whether a window of this many pixels is large enough to draw the double-size copies.
bool drawsDoubleSize(Size window);

class SpriteCache {
public:
    SpriteCache(Canvas& canvas, Assets& assets);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    void draw(const SpriteDraw& draw);
    // Where a sprite lands, for the redraw of only what changed; its scaled copy, if it has
    // one at that size, is still wanted.
    void layOut(const SpriteDraw& draw, Landing& at);
    // Where a picture drawn at this size is surely opaque, from its top-left corner, apart.
    std::vector<SDL_Rect> opaqueCore(const std::string& image, int w, int h);
    bool opaque(const std::string& image);  // every pixel opaque: drawn without blending

    void screenChanged(const std::vector<std::string>& images);
    void screenComing(const std::vector<std::string>& images);
    // The asset files gained some: the double-size copies are looked for again.
    void picturesArrived() { doubleSize_.clear(); }
    void adoptPrefetch(std::unique_ptr<ImagePrefetch> prefetch) { prefetch_ = std::move(prefetch); }
    void finishFrame();  // the copies no sprite of the frame used go
    void afterFrame();   // after the first frame of a screen: the prefetch dropped, the next screen's begun

private:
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

    static SDL_Rect fillRect(const SpriteDraw& draw);  // where a one-colour picture is filled in
    void fill(const SpriteTexture& entry, const SpriteDraw& draw);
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

    Canvas& canvas_;
    SDL_Renderer* renderer_;
    Assets& assets_;
    std::unique_ptr<ImagePrefetch> prefetch_ = std::make_unique<ImagePrefetch>();  // the first screen's sprites, decoded ahead
    bool dropPrefetch_ = false;  // after this frame, with the spare textures
    std::vector<std::string> coming_;  // the next screen's images, to decode ahead once this one's first frame is drawn
    std::vector<SDL_Texture*> spare_;  // the last screen's, to be written over by this one's
    std::unordered_map<std::string, SpriteTexture> sprites_;  // by file
    std::unordered_map<std::string, std::string> doubleSize_;  // a picture's double-size copy, "" when it has none
    std::list<std::string> spriteOrder_;  // most recently used first
    std::size_t spriteBytes_ = 0;
    std::size_t copyBytes_ = 0;  // of the scaled copies
    std::size_t givenUpBytes_ = 0;  // own pixels given up this frame, still counted against its budget
};

}  // namespace qa::sdl
