// What the content check measures on the pixels of a screen's pictures: where their ink lies,
// how heavy their strokes are, and where they stand on screen.
#pragma once

#include "engine/Math.h"
#include "platform/Platform.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qa {

class Object;

// A rectangle in world units.
struct WorldRect {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool contains(const WorldRect& r, float margin) const
    {
        return r.left >= left + margin && r.right <= right - margin && r.bottom >= bottom + margin && r.top <= top - margin;
    }
};

struct SpriteInk {
    int w = 0, h = 0;                          // image size in pixels
    int left = 0, top = 0, right = 0, bottom = 0;  // bounds of the pixels with any ink; right and bottom excluded
    bool blank = true;
    double strokeWeight = 0;  // mean stroke width in pixels: twice the mean chessboard distance from an
                              // inked pixel (alpha >= 50 %) to the nearest bare one
};

// nullopt when the image cannot be read.
std::optional<SpriteInk> measureSpriteInk(Assets& assets, const std::string& image);

// The face of a card picture: the part around its middle that is the card's face, inside its
// rim, border and shadow (pixels right, left, up and down from the middle while they stay
// opaque and near the middle's colour). What stands on the card must lie inside it.
struct CardFace {
    int left = 0, top = 0, right = 0, bottom = 0;  // pixels; right and bottom excluded
};
std::optional<CardFace> measureCardFace(Assets& assets, const std::string& image);

// What is drawn on a card's plain face: the face is the largest patch of the picture's commonest
// colour, and what it encloses (rows and columns with face on both sides) is drawn on it. A
// letter and its shadow are darker than the face; a band or a plate a word is written on is
// lighter. nullopt when the image cannot be read.
struct FaceDrawing {
    CardFace face;          // the patch's box
    CardFace drawn;         // the box of what it encloses; empty when nothing is drawn
    bool blank = true;
    bool lighter = false;   // more than a hundredth of the face's area is drawn lighter than it
};
std::optional<FaceDrawing> measureFaceDrawing(Assets& assets, const std::string& image);

// The longest straight cut in a picture's ink: the most pixels in one line along a column or a
// row where the ink is solid (alpha at least 200) and the next pixel across is bare (at most
// 20), as where a shape was cut off by a crop. Drawn shapes have smooth edges, so theirs stay
// short. nullopt when the image cannot be read.
std::optional<int> longestCutEdge(Assets& assets, const std::string& image);

// Where an object's picture and its ink stand in the world (pivot at the centre, sized from the
// image at the engine's pixels per unit or from the renderer's size), and the world units of
// one image pixel across.
struct ShownSprite {
    WorldRect image, ink;
    float unitsPerPixel = 0;
};
std::optional<ShownSprite> shownSprite(const Object& o, const SpriteInk& ink);

}  // namespace qa

namespace qa {

struct ContentCheck;

// Content-check helpers for pictures standing on tiles. A picture "fits" when its ink keeps
// at least `marginPx` reference pixels (1/80 unit) from the edges of its tile: the tile's own
// ink for a sprite tile, else its collider box. Measures are cached per image for one check run.
class PictureCheck {
public:
    explicit PictureCheck(ContentCheck& check) : check_(check) {}
    // The picture on a tile: its first child that has a sprite, else its own sprite.
    const Object* picture(const Object& o) const;
    const SpriteInk* ink(const std::string& image);
    void fitsOn(const Object& picture, const Object& tile, float marginPx, const std::string& what);
    // Fails unless `image`, shown at `at`'s place and size, keeps `marginPx` reference pixels
    // inside the face of `card`'s picture.
    void fitsOnFace(const Object& at, const std::string& image, const Object& card, float marginPx, const std::string& what);
    // The same for a text's box (as laid out, in the world), drawn on `card`.
    void boxOnFace(const WorldRect& box, const Object& card, float marginPx, const std::string& what);
    // The face of `card`'s picture as shown, in the world; nullopt when it has none to measure.
    std::optional<WorldRect> faceOf(const Object& card);
    // Fails unless every stroke weight, as shown, lies within `tolerance` (0.15: ±15 %) of their median.
    void evenStrokes(const std::vector<const Object*>& pictures, double tolerance, const std::string& what);
    // Fails when two pictures show byte-identical images under different captions.
    void distinctPictures(const std::vector<std::pair<const Object*, std::string>>& captioned, const std::string& what);

private:
    ContentCheck& check_;
    // Node-based, so a measure handed out stays put while later pictures are measured.
    std::map<std::string, std::optional<SpriteInk>, std::less<>> cache_;
    std::map<std::string, std::optional<CardFace>, std::less<>> faces_;
};

}  // namespace qa
