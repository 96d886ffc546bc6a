/*
 * Measures pictures from their decoded pixels and checks with the results how a scene's objects
 * show them. The free functions each decode one image and give pixel rectangles (right and bottom
 * exclusive, y down), a stroke weight or an edge length, or nothing when it cannot be decoded.
 * shownAt carries ink into world units, y up, using the object's position and scale. PictureCheck
 * keeps ink and card faces per image path, compares world rectangles, stroke weights and file
 * contents, and reports faults through check_.fail.
 */
#include "engine/SpriteInk.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Script.h"
#include "platform/Images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace qa {

std::optional<SpriteInk> measureSpriteInk(Assets& assets, const std::string& image)
{
    auto decoded = decodeImage(assets.filePath(image));
    if (!decoded) return std::nullopt;
    SpriteInk ink;
    const int w = ink.w = decoded->w, h = ink.h = decoded->h;
    const std::uint8_t* px = decoded->rgba.get();
    auto alpha = [&](int x, int y) { return px[(std::size_t(y) * w + x) * 4 + 3]; };
    // Left and top start at the far edges, so the first inked pixel replaces them through
    // std::min.
    ink.left = w, ink.top = h;
    // Chessboard distance to the nearest bare pixel (outside the image counts as bare), in two passes.
    std::vector<int> d(std::size_t(w) * h, 0);
    const int far = w + h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The ink box counts any alpha above 0, the strokes only 128 and up: a soft edge
            // widens the box but not the stroke.
            if (alpha(x, y) > 0) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
            }
            if (alpha(x, y) < 128) continue;
            int best = far;
            // The forward pass looks at the three pixels above and the one to the left, which
            // already have their values; the backward pass adds the other four neighbours.
            for (int dx = -1; dx <= 1; ++dx) {
                int v = (x + dx < 0 || x + dx >= w || y == 0) ? 0 : d[std::size_t(y - 1) * w + x + dx];
                best = std::min(best, v);
            }
            best = std::min(best, x == 0 ? 0 : d[std::size_t(y) * w + x - 1]);
            d[std::size_t(y) * w + x] = best + 1;
        }
    long long total = 0, inked = 0;
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& v = d[std::size_t(y) * w + x];
            if (!v) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                int n = (x + dx < 0 || x + dx >= w || y == h - 1) ? 0 : d[std::size_t(y + 1) * w + x + dx];
                v = std::min(v, n + 1);
            }
            v = std::min(v, (x == w - 1 ? 0 : d[std::size_t(y) * w + x + 1]) + 1);
            // Final by now: the pixels below and to the right were finished earlier in this pass,
            // so the sum needs no third one.
            total += v;
            ++inked;
        }
    // An inked pixel sets right to at least 1, so 0 means there was none.
    ink.blank = ink.right == 0;
    // Twice the mean distance. Across a long bar four pixels wide the distances are 1, 2, 2, 1,
    // their mean 1.5 and the weight 3. A picture whose pixels all stay below alpha 128 gets 0
    // without being blank.
    ink.strokeWeight = inked ? 2.0 * double(total) / double(inked) : 0;
    return ink;
}

// Takes the middle pixel's colour as the face's and walks from there in four straight lines until
// the colour changes or the image ends. Only the middle row and column are read, so a drawing that
// crosses them ends the walk early.
std::optional<CardFace> measureCardFace(Assets& assets, const std::string& image)
{
    auto decoded = decodeImage(assets.filePath(image));
    if (!decoded || decoded->w < 3 || decoded->h < 3) return std::nullopt;
    const int w = decoded->w, h = decoded->h, cx = w / 2, cy = h / 2;
    const std::uint8_t* px = decoded->rgba.get();
    auto at = [&](int x, int y) { return px + (std::size_t(y) * w + x) * 4; };
    const std::uint8_t* middle = at(cx, cy);
    if (middle[3] < 250) return std::nullopt;
    auto face = [&](int x, int y) {
        const std::uint8_t* p = at(x, y);
        // The differences of the three channels are summed: 20 in each makes 60 and still passes,
        // 21 in each makes 63 and does not.
        return p[3] >= 250 && std::abs(p[0] - middle[0]) + std::abs(p[1] - middle[1]) + std::abs(p[2] - middle[2]) <= 60;
    };
    // Starts as the middle pixel alone. In a picture 100 wide with a rim of 5, left stops at 5 and
    // right at 95, one past the last face pixel.
    CardFace f{cx, cy, cx + 1, cy + 1};
    while (f.left > 0 && face(f.left - 1, cy)) --f.left;
    while (f.right < w && face(f.right, cy)) ++f.right;
    while (f.top > 0 && face(cx, f.top - 1)) --f.top;
    while (f.bottom < h && face(cx, f.bottom)) ++f.bottom;
    return f;
}

// Finds the face by colour rather than by position: the commonest opaque colour, then its largest
// connected patch. What lies between that patch's pixels, both along the row and along the column,
// but is not part of it, counts as the drawing.
std::optional<FaceDrawing> measureFaceDrawing(Assets& assets, const std::string& image)
{
    auto decoded = decodeImage(assets.filePath(image));
    if (!decoded || decoded->w < 3 || decoded->h < 3) return std::nullopt;
    const int w = decoded->w, h = decoded->h;
    const std::uint8_t* px = decoded->rgba.get();
    auto at = [&](int x, int y) { return px + (std::size_t(y) * w + x) * 4; };
    std::unordered_map<std::uint32_t, int> counts;
    for (int i = 0; i < w * h; ++i)
        if (px[i * 4 + 3] == 255) ++counts[std::uint32_t(px[i * 4]) << 16 | std::uint32_t(px[i * 4 + 1]) << 8 | px[i * 4 + 2]];
    // Without a fully opaque pixel there is no commonest colour, and max_element would return
    // end().
    if (counts.empty()) return std::nullopt;
    const std::uint32_t commonest =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const int fr = int(commonest >> 16), fg = int(commonest >> 8 & 255), fb = int(commonest & 255);
    auto isFace = [&](int x, int y) {
        const std::uint8_t* p = at(x, y);
        // The commonest colour itself passes this test, so at least one patch is found below and
        // largest is never left at 0.
        return p[3] >= 250 && std::abs(p[0] - fr) + std::abs(p[1] - fg) + std::abs(p[2] - fb) <= 24;
    };
    // The largest 4-connected patch of the face's colour (a rim's shading may cross that colour
    // in a few stray pixels).
    std::vector<int> patch(std::size_t(w) * h, 0);
    int largest = 0, largestSize = 0;
    std::vector<int> stack;
    for (int start = 0, label = 0; start < w * h; ++start) {
        // A label of 0 means not reached yet, or not of the face's colour; patches are numbered
        // from 1.
        if (patch[std::size_t(start)] || !isFace(start % w, start / w)) continue;
        ++label;
        int size = 0;
        stack.assign(1, start);
        patch[std::size_t(start)] = label;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++size;
            const int x = i % w, y = i / w;
            for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const std::size_t n = std::size_t(ny) * w + nx;
                if (patch[n] || !isFace(nx, ny)) continue;
                // Labelled when pushed, not when popped, so no pixel enters the stack twice.
                patch[n] = label;
                stack.push_back(int(n));
            }
        }
        if (size > largestSize) largest = label, largestSize = size;
    }
    auto inFace = [&](int x, int y) { return patch[std::size_t(y) * w + x] == largest; };
    // A row without face pixels keeps first = w and last = -1, which makes the scan below skip it;
    // a column without them keeps first = h, which no y gets past.
    std::vector<int> rowFirst(std::size_t(h), w), rowLast(std::size_t(h), -1), colFirst(std::size_t(w), h), colLast(std::size_t(w), -1);
    FaceDrawing d;
    d.face = {w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inFace(x, y)) {
                rowFirst[std::size_t(y)] = std::min(rowFirst[std::size_t(y)], x), rowLast[std::size_t(y)] = x;
                colFirst[std::size_t(x)] = std::min(colFirst[std::size_t(x)], y), colLast[std::size_t(x)] = std::max(colLast[std::size_t(x)], y);
                d.face = {std::min(d.face.left, x), std::min(d.face.top, y), std::max(d.face.right, x + 1), std::max(d.face.bottom, y + 1)};
            }
    d.drawn = {w, h, 0, 0};
    const int faceLight = fr + fg + fb;
    int lighter = 0;  // a few come of the palette's rounding at a letter's soft edge
    for (int y = 0; y < h; ++y)
        for (int x = rowFirst[std::size_t(y)] + 1; x < rowLast[std::size_t(y)]; ++x) {
            // Face pixels must lie on both sides in the row and in the column. That keeps the rim
            // and the area outside rounded corners from counting as drawing.
            if (inFace(x, y) || y <= colFirst[std::size_t(x)] || y >= colLast[std::size_t(x)]) continue;
            d.blank = false;
            d.drawn = {std::min(d.drawn.left, x), std::min(d.drawn.top, y), std::max(d.drawn.right, x + 1), std::max(d.drawn.bottom, y + 1)};
            const std::uint8_t* p = at(x, y);
            if (p[3] >= 250 && p[0] + p[1] + p[2] > faceLight + 30) ++lighter;
        }
    // Whole-number division: a patch of 5000 pixels needs more than 50 lighter ones, a patch under
    // 100 needs just one.
    d.lighter = lighter > largestSize / 100;
    // Nothing was found, so the inverted starting rectangle must not get out.
    if (d.blank) d.drawn = {};
    return d;
}

// The longest straight run of pixels where the picture goes from nearly opaque to nearly clear in
// a single step. A soft edge has pixels of middling alpha in between, which end the run.
std::optional<int> longestCutEdge(Assets& assets, const std::string& image)
{
    auto decoded = decodeImage(assets.filePath(image));
    if (!decoded) return std::nullopt;
    const int w = decoded->w, h = decoded->h;
    const std::uint8_t* px = decoded->rgba.get();
    // Outside the image counts as clear, so ink that touches the border counts as cut there: a
    // solid 40x30 picture gives 40.
    auto alpha = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : int(px[(std::size_t(y) * w + x) * 4 + 3]); };
    auto cut = [&](int x, int y, int dx, int dy) { return alpha(x, y) >= 200 && alpha(x + dx, y + dy) <= 20; };
    int longest = 0;
    for (int side : {-1, 1}) {
        // Left or right edges, followed down each column; the next loop follows top or bottom
        // edges along each row. A pixel that is not cut sets the run back to 0.
        for (int x = 0; x < w; ++x)
            for (int y = 0, run = 0; y < h; ++y) longest = std::max(longest, run = cut(x, y, side, 0) ? run + 1 : 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0, run = 0; x < w; ++x) longest = std::max(longest, run = cut(x, y, 0, side) ? run + 1 : 0);
    }
    return longest;
}

namespace {
// Declared ahead because shownSprite calls it before its definition.
std::optional<ShownSprite> shownAt(const Object& o, Vec2 size, const SpriteInk& ink);
}

std::optional<ShownSprite> shownSprite(const Object& o, const SpriteInk& ink)
{
    if (!o.sprite) return std::nullopt;
    return shownAt(o, o.sprite->size, ink);
}

namespace {
// As `o` shows a picture of `size` world units (0: its own size) measured as `ink`.
std::optional<ShownSprite> shownAt(const Object& o, Vec2 size, const SpriteInk& ink)
{
    // Keeps the divisions by the pixel size below from dividing by zero.
    if (ink.w <= 0 || ink.h <= 0) return std::nullopt;
    // One zero side is enough to replace both with the picture's own size.
    if (size.x == 0 || size.y == 0) size = {ink.w / Engine::kPixelsPerUnit, ink.h / Engine::kPixelsPerUnit};
    const Vec3 scale = o.worldScale(), at = o.worldPosition();
    const float sw = std::fabs(size.x * scale.x), sh = std::fabs(size.y * scale.y);
    ShownSprite shown;
    shown.unitsPerPixel = sw / float(ink.w);
    shown.image = {at.x - sw / 2, at.y - sh / 2, at.x + sw / 2, at.y + sh / 2};
    const float ux = sw / float(ink.w), uy = sh / float(ink.h);
    // Pixel rows count down while world y goes up, so rows are subtracted from the top. A picture
    // 100 pixels high, shown 2 units high around y = 0, has its top at 1; ink in rows 10 to 60
    // then reaches from 0.8 down to -0.2.
    shown.ink = {shown.image.left + ink.left * ux, shown.image.top - ink.bottom * uy, shown.image.left + ink.right * ux,
                 shown.image.top - ink.top * uy};
    return shown;
}
}  // namespace

}  // namespace qa

namespace qa {

// A direct child's picture goes before the object's own, as on a card that carries its picture as
// a child; the first such child wins.
const Object* PictureCheck::picture(const Object& o) const
{
    for (const Object* c : o.children())
        if (c->sprite && !c->sprite->sprite.empty()) return c;
    if (o.sprite && !o.sprite->sprite.empty()) return &o;
    return nullptr;
}

const SpriteInk* PictureCheck::ink(const std::string& image)
{
    auto at = cache_.find(image);
    // A failed measurement is cached as well, so an unreadable image is reported once, however
    // many objects show it.
    if (at == cache_.end()) {
        at = cache_.emplace(image, measureSpriteInk(check_.assets, image)).first;
        if (!at->second) check_.fail("image '" + image + "' cannot be read");
    }
    return at->second ? &*at->second : nullptr;
}

// Gives the card's face in world units. A card whose face cannot be measured gives nothing and no
// fault of its own; the call to ink supplies the pixel size and reports an image that cannot be
// read.
std::optional<WorldRect> PictureCheck::faceOf(const Object& card)
{
    if (!card.sprite || card.sprite->sprite.empty()) return std::nullopt;
    const std::string& image = card.sprite->sprite;
    auto cached = faces_.find(image);
    if (cached == faces_.end()) cached = faces_.emplace(image, measureCardFace(check_.assets, image)).first;
    const SpriteInk* t = ink(image);
    auto shown = t ? shownSprite(card, *t) : std::nullopt;
    if (!cached->second || !shown) return std::nullopt;
    const CardFace& f = *cached->second;
    const float ux = (shown->image.right - shown->image.left) / float(t->w);
    const float uy = (shown->image.top - shown->image.bottom) / float(t->h);
    return WorldRect{shown->image.left + f.left * ux, shown->image.top - f.bottom * uy, shown->image.left + f.right * ux,
                     shown->image.top - f.top * uy};
}

// Checks `image` as `at` would show it, whether or not `at` shows it now. A blank picture has no
// ink that could leave the face.
void PictureCheck::fitsOnFace(const Object& at, const std::string& image, const Object& card, float marginPx,
                              const std::string& what)
{
    const SpriteInk* p = ink(image);
    auto face = faceOf(card);
    if (!p || p->blank || !face) return;
    auto shown = shownAt(at, at.sprite ? at.sprite->size : Vec2{}, *p);
    // The margin is in pixels of the engine's fixed scale, not of the image file, so it means the
    // same distance for any picture.
    if (shown && !face->contains(shown->ink, marginPx / Engine::kPixelsPerUnit))
        check_.fail(what + ": the ink of '" + image + "' leaves the face of '" + card.name + "' (" +
                    std::to_string(int(marginPx)) + " pixels to spare wanted)");
}

void PictureCheck::boxOnFace(const WorldRect& box, const Object& card, float marginPx, const std::string& what)
{
    auto face = faceOf(card);
    if (face && !face->contains(box, marginPx / Engine::kPixelsPerUnit))
        check_.fail(what + ": its text leaves the face of '" + card.name + "' (" + std::to_string(int(marginPx)) +
                    " pixels to spare wanted)");
}

void PictureCheck::fitsOn(const Object& picture, const Object& tile, float marginPx, const std::string& what)
{
    const SpriteInk* p = picture.sprite ? ink(picture.sprite->sprite) : nullptr;
    if (!p) return;
    auto shown = shownSprite(picture, *p);
    if (!shown) return;
    WorldRect area;
    if (tile.sprite && !tile.sprite->sprite.empty()) {
        // On a card, inside its face: over its rim or border the ink would leave the card.
        auto face = faceOf(tile);
        // A tile with a sprite is judged by its face alone; the collider is not tried in its
        // place.
        if (!face) return;
        area = *face;
    } else if (tile.collider && tile.collider->shape == ColliderShape::Box) {
        const Vec3 s = tile.worldScale(), at = tile.worldPosition();
        const float w = std::fabs(tile.collider->size.x * s.x), h = std::fabs(tile.collider->size.y * s.y);
        // The offset keeps the scale's sign while the size drops it: with scale -2, an offset of
        // 0.5 moves the centre 1 unit left and a width of 3 becomes 6.
        const float cx = at.x + tile.collider->offset.x * s.x, cy = at.y + tile.collider->offset.y * s.y;
        area = {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    } else {
        return;
    }
    if (!area.contains(shown->ink, marginPx / Engine::kPixelsPerUnit))
        check_.fail(what + ": picture '" + picture.sprite->sprite + "' does not fit on '" + tile.name + "' with " +
                    std::to_string(int(marginPx)) + " pixels to spare");
}

// Compares each picture's stroke weight, as shown, with the median of the group, so one odd
// picture hardly moves the measure the others are held to.
void PictureCheck::evenStrokes(const std::vector<const Object*>& pictures, double tolerance, const std::string& what)
{
    std::vector<std::pair<double, const Object*>> weights;
    for (const Object* o : pictures) {
        const SpriteInk* p = o && o->sprite ? ink(o->sprite->sprite) : nullptr;
        auto shown = p ? shownSprite(*o, *p) : std::nullopt;
        // From image pixels to world units to pixels of the engine's scale, so pictures of
        // different resolution can be compared. Blank ones are left out, as they would pull the
        // median down.
        if (shown && !p->blank) weights.emplace_back(p->strokeWeight * shown->unitsPerPixel * Engine::kPixelsPerUnit, o);
    }
    if (weights.empty()) return;
    // Sorted as a copy, so faults come out in the caller's order.
    auto sorted = weights;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // With an even count this is the upper of the two middle values: the third of four.
    const double median = sorted[sorted.size() / 2].first;
    for (const auto& [w, o] : weights)
        if (std::fabs(w / median - 1) > tolerance) {
            // The tolerance is a share of the median: with 0.2 and a median of 10, 12.5 is
            // reported and 8.5 is not.
            char buf[160];
            std::snprintf(buf, sizeof buf, "strokes %.1f pixels wide as shown, the median letter's %.1f", w, median);
            check_.fail(what + ": picture '" + o->sprite->sprite + "' on '" + o->name + "' has " + buf);
        }
}

// Compares the files' contents byte for byte, so two paths holding the same file are caught, while
// the same drawing saved differently is not. Equal captions may share a picture.
void PictureCheck::distinctPictures(const std::vector<std::pair<const Object*, std::string>>& captioned,
                                    const std::string& what)
{
    std::vector<std::pair<std::string, std::size_t>> bytes;  // file content, index into captioned
    for (std::size_t i = 0; i < captioned.size(); ++i) {
        const Object* o = captioned[i].first;
        if (!o || !o->sprite || o->sprite->sprite.empty()) continue;
        auto content = check_.assets.readText(o->sprite->sprite);
        if (!content) continue;
        for (const auto& [other, j] : bytes)
            if (other == *content && captioned[j].second != captioned[i].second)
                check_.fail(what + ": '" + captioned[i].second + "' and '" + captioned[j].second +
                            "' show the same picture (" + o->sprite->sprite + ", " +
                            captioned[j].first->sprite->sprite + ")");
        // Added after the comparison, even when it matched: each pair is looked at once, and three
        // equal files with three captions give three faults.
        bytes.emplace_back(std::move(*content), i);
    }
}

}  // namespace qa
