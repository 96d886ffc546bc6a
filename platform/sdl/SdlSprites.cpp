// Sprite pictures of the SDL renderer: decoded into textures (or kept as palette indices),
// bounded in number and bytes, prepared ahead of a screen, and drawn.
#include "platform/sdl/SdlSprites.h"

#include "base/DeveloperLog.h"
#include "platform/sdl/PixelRects.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace qa::sdl {

namespace {

constexpr std::size_t kMaxSprites = 300;
constexpr std::size_t kSpareBytes = 1u << 20;  // textures worth keeping to write over
constexpr std::size_t kAheadBytes = 2u << 20;  // the next screen's images decoded during the click before it
constexpr unsigned kAheadThreads = 2;  // with the frame's own thread, which decodes what they have not started
constexpr std::size_t kMaxSpriteBytes = 12u << 20;  // this screen and most of the last; keeps the app under 60 MB resident
constexpr std::size_t kPictureBudget = 128u << 20;  // pictures held at once, those one frame draws included (and so their copies)
constexpr float kMaxBlitFactor = 2;  // sprites larger than this many screens are drawn clipped
constexpr double kMaxCopyScreens = 2;  // scaled copies hold at most this many screens of pixels
constexpr long kSettledFrames = 60;  // a picture drawn only from its copies this long gives up its own pixels
// From this many times the design size (1280x800) on, a window draws each picture from its copy at
// twice its size when it has one: scaled down or a little up, it stays crisp where the picture
// itself would be blown up. Below it (1920x1080 is 1.35 times) the picture itself is scaled.
constexpr double kDoubleSizeFrom = 1.5;
constexpr Size kDesignSize{1280, 800};

bool opaqueColours(const std::uint32_t* table)
{
    return std::all_of(table, table + 256, [](std::uint32_t c) { return c >> 24 == 0xFF; });
}

constexpr int kUniformUpTo = 64 * 64;  // pixels of a picture looked at for being of one colour

// The one colour of a small ARGB picture all of that colour, if it is.
std::optional<std::uint32_t> uniformColour(const void* pixels, int pitch, int w, int h)
{
    if (w <= 0 || h <= 0 || w * h > kUniformUpTo) return std::nullopt;
    const std::uint32_t first = *static_cast<const std::uint32_t*>(pixels);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) + std::size_t(y) * std::size_t(pitch));
        for (int x = 0; x < w; ++x)
            if (row[x] != first) return std::nullopt;
    }
    return first;
}

// The same for a small palette picture, kept as its indices.
std::optional<std::uint32_t> uniformColour(const std::uint8_t* indices, int w, int h, const SDL_Palette* palette)
{
    if (!indices || !palette || w <= 0 || h <= 0 || w * h > kUniformUpTo) return std::nullopt;
    if (!std::all_of(indices, indices + std::size_t(w) * std::size_t(h), [&](std::uint8_t i) { return i == indices[0]; }))
        return std::nullopt;
    const SDL_Color c = palette->colors[indices[0]];
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// Where an ARGB picture is surely opaque: a few rectangles, apart, as large as the cuts of its
// middle row's opaque run give (a panel's rounded corners and a wavy rim cut into its edges).
// Each row's opaque run about the middle column is found once; a rectangle is then a run of
// rows whose run spans a cut.
std::vector<SDL_Rect> opaqueRects(const void* pixels, int pitch, int w, int h)
{
    auto opaque = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels) + std::size_t(y) * std::size_t(pitch);
        std::uint32_t p;
        std::memcpy(&p, row + std::size_t(x) * 4, sizeof p);
        return p >> 24 == 0xFF;
    };
    const int centre = w / 2, mid = h / 2;
    if (w <= 0 || h <= 0 || !opaque(centre, mid)) return {};
    std::vector<int> left(std::size_t(h), centre), right(std::size_t(h), centre);  // [left, right): opaque
    for (int y = 0; y < h; ++y) {
        if (!opaque(centre, y)) continue;
        int l = centre, r = centre + 1;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r < w && opaque(r, y)) ++r;
        left[std::size_t(y)] = l, right[std::size_t(y)] = r;
    }
    const int l = left[std::size_t(mid)], r = right[std::size_t(mid)], step = std::max(1, (r - l) / 64);
    std::vector<SDL_Rect> found;
    for (int cut = 0; cut <= (r - l) / 4; cut += step) {
        const int x0 = l + cut, x1 = r - cut;
        for (int y = 0; y < h;) {
            auto spans = [&](int row) { return left[std::size_t(row)] <= x0 && right[std::size_t(row)] >= x1; };
            if (!spans(y)) { ++y; continue; }
            int top = y;
            while (y < h && spans(y)) ++y;
            if (y - top >= std::max(8, h / 16)) found.push_back({x0, top, x1 - x0, y - top});
        }
    }
    // The largest first, then each that adds most to those taken, apart from them.
    std::vector<SDL_Rect> taken;
    for (int k = 0; k < 4; ++k) {
        std::vector<SDL_Rect> best;
        for (const SDL_Rect& f : found) {
            std::vector<SDL_Rect> adds{f};
            for (const SDL_Rect& t : taken) cut(adds, t);
            if (total(adds) > total(best)) best = adds;
        }
        if (total(best) < 64 * 64) break;
        taken.insert(taken.end(), best.begin(), best.end());
    }
    return taken;
}

}  // namespace

SpriteCache::SpriteCache(Canvas& canvas, Assets& assets) : canvas_(canvas), renderer_(canvas.renderer()), assets_(assets) {}

SpriteCache::~SpriteCache()
{
    for (auto& [path, s] : sprites_) release(s);
    for (SDL_Texture* t : spare_) SDL_DestroyTexture(t);
}

void SpriteCache::layOut(const SpriteDraw& d, Landing& c)
{
    const Rect& b = d.box;
    c.bounds = pixelBounds(b.x, b.y, b.w, b.h);
    Size out = canvas_.size();
    SDL_Rect screen{0, 0, out.w, out.h};
    if (d.image.empty() || d.tint.a <= 0 || !SDL_HasIntersection(&c.bounds, &screen)) { c.bounds = {}; return; }
    SpriteTexture& entry = spriteTexture(d.image);
    if (entry.uniform) {  // a filled rectangle
        SDL_Rect at = fillRect(d);
        c.exact = true;
        c.fill = true;
        c.at = {at.x, at.y};
        if (!SDL_IntersectRect(&at, &screen, &c.bounds)) c.bounds = {};
        entry.ownUsed = canvas_.frame();
        return;
    }
    auto at = copyRect(d, entry);
    c.exact = at.has_value();
    // Drawn from its own pixels: a picture also drawn from a copy keeps them.
    if (!at || (at->w == entry.w && at->h == entry.h)) entry.ownUsed = canvas_.frame();
    if (!at) return;
    c.bounds = *at;  // the very pixels it covers
    c.at = {at->x, at->y};
    if (!(at->w == entry.w && at->h == entry.h)) scaledCopy(entry, at->w, at->h, false);  // still wanted
}

std::vector<SDL_Rect> SpriteCache::opaqueCore(const std::string& image, int w, int h)
{
    SpriteTexture& entry = spriteTexture(image);
    std::vector<SDL_Rect> core{{0, 0, w, h}};
    if (entry.uniform) {
        if (*entry.uniform >> 24 != 0xFF) return {};
    } else if (!entry.opaque && !entry.indexed) {
        bool own = w == entry.w && h == entry.h;
        ScaledCopy* copy = own ? nullptr : scaledCopy(entry, w, h, false);
        SDL_Texture* texture = own ? entry.texture : copy ? copy->texture : nullptr;
        if (!texture) return {};
        std::optional<std::vector<SDL_Rect>>& known = copy ? copy->core : entry.core;
        if (!known) {
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
            known = opaqueRects(pixels, pitch, w, h);
            SDL_UnlockTexture(texture);
        }
        core = *known;
    }
    return core;
}

bool SpriteCache::opaque(const std::string& image) { return spriteTexture(image).opaque; }

void SpriteCache::finishFrame()
{
    dropUnusedCopies();
    givenUpBytes_ = 0;
}

void SpriteCache::afterFrame()
{
    if (std::exchange(dropPrefetch_, false)) {  // what this screen did not draw
        prefetch_->drop();
        for (SDL_Texture* t : spare_) SDL_DestroyTexture(t);
        spare_.clear();
        if (!coming_.empty()) screenComing(std::exchange(coming_, {}));
    }
}

SDL_Texture* SpriteCache::lockedTexture(int w, int h, void*& pixels, int& pitch)
{
    // One pixel format for every sprite: the software renderer blends ARGB8888 onto the screen
    // on its fast path. A spare texture of the size is written over.
    SDL_Texture* texture = nullptr;
    for (auto it = spare_.begin(); it != spare_.end(); ++it) {
        int tw = 0, th = 0;
        SDL_QueryTexture(*it, nullptr, nullptr, &tw, &th);
        if (tw == w && th == h) {
            texture = *it;
            spare_.erase(it);
            break;
        }
    }
    if (!texture) texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

bool SpriteCache::decodePng(const std::string& file, SpriteTexture& entry, std::string& why)
{
    // Decoded straight into the texture's own memory: no second copy of a screen-sized picture
    // is made and zeroed on the way. Drawing into the window's pixels, an opaque palette
    // picture keeps its indices instead.
    struct Into : PngTarget {
        SpriteCache& r;
        SpriteTexture& entry;
        Into(SpriteCache& cache, SpriteTexture& e) : r(cache), entry(e) {}
        std::uint8_t* into(int w, int h, int& pitch) override
        {
            void* pixels = nullptr;
            entry.texture = r.lockedTexture(w, h, pixels, pitch);
            entry.w = w, entry.h = h;
            return static_cast<std::uint8_t*>(pixels);
        }
        std::uint8_t* indices(int w, int h, const std::uint32_t* table) override
        {
            if (!r.canvas_.direct() || !opaqueColours(table)) return nullptr;
            entry.indices = PageBuffer(std::size_t(w) * std::size_t(h));
            entry.indexed = entry.indices.data() ? r.indexedSurface(entry.indices.data(), w, h, table) : nullptr;
            if (!entry.indexed) {
                entry.indices = PageBuffer();
                return nullptr;
            }
            entry.w = w, entry.h = h;
            return entry.indices.data();
        }
    } target(*this, entry);
    bool mayBeClear = false;
    bool ok = decodePngInto(file, target, mayBeClear, &why);
    if (entry.indexed) {
        entry.opaque = true;
        entry.uniform = uniformColour(entry.indices.data(), entry.w, entry.h, entry.indexed->format->palette);
    } else if (entry.texture) {
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch);
        // Images without an alpha channel or a transparent entry are opaque by their format;
        // the others are opaque when every pixel is. Opaque images are drawn without blending.
        std::uint32_t alpha = 0xFF000000u;
        for (int y = 0; y < entry.h && mayBeClear && alpha == 0xFF000000u; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + std::size_t(y) * std::size_t(pitch));
            for (int x = 0; x < entry.w; ++x) alpha &= row[x];
            alpha &= 0xFF000000u;
        }
        entry.opaque = alpha == 0xFF000000u;
        entry.uniform = uniformColour(pixels, pitch, entry.w, entry.h);
        SDL_UnlockTexture(entry.texture);
    }
    if (!ok) release(entry);
    return ok && (entry.texture || entry.indexed);
}

SDL_Surface* SpriteCache::indexedSurface(std::uint8_t* indices, int w, int h, const std::uint32_t* table)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(indices, w, h, 8, w, SDL_PIXELFORMAT_INDEX8);
    if (!s) return nullptr;
    SDL_Color palette[256];
    for (int i = 0; i < 256; ++i) {
        std::uint32_t c = table[i];
        palette[i] = {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24)};
    }
    SDL_SetPaletteColors(s->format->palette, palette, 0, 256);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    return s;
}

bool SpriteCache::adopt(Image& image, SpriteTexture& entry, std::string& why)
{
    entry.w = image.w, entry.h = image.h;
    if (canvas_.direct() && image.indices.data() && opaqueColours(image.table)) {
        entry.indices = std::move(image.indices);
        entry.indexed = indexedSurface(entry.indices.data(), image.w, image.h, image.table);
        entry.opaque = true;
        if (entry.indexed) {
            entry.uniform = uniformColour(entry.indices.data(), entry.w, entry.h, entry.indexed->format->palette);
            return true;
        }
        image.indices = std::move(entry.indices);
    }
    void* pixels = nullptr;
    int pitch = 0;
    entry.texture = lockedTexture(image.w, image.h, pixels, pitch);
    if (!entry.texture) {
        why = SDL_GetError();
        return false;
    }
    // Images without an alpha channel or a transparent entry are opaque by their format;
    // opaque images are drawn without blending.
    bool every = image.writeArgb(static_cast<std::uint8_t*>(pixels), pitch);
    entry.opaque = !image.mayBeClear || every;
    entry.uniform = uniformColour(pixels, pitch, entry.w, entry.h);
    SDL_UnlockTexture(entry.texture);
    return true;
}

bool SpriteCache::makeTexture(SpriteTexture& entry)
{
    void* out = nullptr;
    int pitch = 0;
    SDL_Texture* texture = lockedTexture(entry.w, entry.h, out, pitch);
    if (!texture) return false;
    std::uint32_t table[256];
    const SDL_Color* palette = entry.indexed->format->palette->colors;
    for (int i = 0; i < 256; ++i)
        table[i] = std::uint32_t(palette[i].a) << 24 | std::uint32_t(palette[i].r) << 16 | std::uint32_t(palette[i].g) << 8 | palette[i].b;
    for (int y = 0; y < entry.h; ++y) {
        const std::uint8_t* in = entry.indices.data() + std::size_t(y) * std::size_t(entry.w);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) + std::size_t(y) * std::size_t(pitch));
        for (int x = 0; x < entry.w; ++x) row[x] = table[in[x]];
    }
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_FreeSurface(std::exchange(entry.indexed, nullptr));
    entry.indices = PageBuffer();
    entry.texture = texture;
    spriteBytes_ += entry.bytes * 3;  // four bytes a pixel now
    entry.bytes *= 4;
    return true;
}

void SpriteCache::release(SpriteTexture& entry)
{
    if (entry.texture) SDL_DestroyTexture(std::exchange(entry.texture, nullptr));
    if (entry.indexed) SDL_FreeSurface(std::exchange(entry.indexed, nullptr));
    entry.indices = PageBuffer();
    for (ScaledCopy& c : entry.copies) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        copyBytes_ -= std::size_t(c.w) * std::size_t(c.h) * 4;
    }
    entry.copies.clear();
}

std::optional<SDL_Rect> SpriteCache::copyRect(const SpriteDraw& d, const SpriteTexture& entry)
{
    // SDL's software renderer puts a picture at the whole pixels its position and size cut down
    // to, and scales it to that size there; a copy scaled once to the same size and put at the
    // same place gives the very pixels. Other renderers scale on their own.
    if (!canvas_.direct() || d.flipX || !(d.box.w > 0) || !(d.box.h > 0)) return std::nullopt;
    Size out = canvas_.size();
    if (d.box.w > kMaxBlitFactor * float(out.w) || d.box.h > kMaxBlitFactor * float(out.h)) return std::nullopt;
    SDL_Rect at{int(d.box.x), int(d.box.y), std::max(int(d.box.w), 1), std::max(int(d.box.h), 1)};
    // A copy larger than a few screens would hold more than the window: drawn scaled instead.
    bool scaled = !(at.w == entry.w && at.h == entry.h);
    if (scaled && double(at.w) * double(at.h) > kMaxCopyScreens * double(std::max(1, out.w)) * double(std::max(1, out.h)))
        return std::nullopt;
    return at;
}

SpriteCache::ScaledCopy* SpriteCache::scaledCopy(SpriteTexture& entry, int w, int h, bool make)
{
    for (ScaledCopy& c : entry.copies)
        if (c.w == w && c.h == h) {
            c.used = canvas_.frame();
            return &c;
        }
    if (!make) return nullptr;
    // Past the budget the picture is scaled as it is drawn, frame by frame.
    if (copyBytes_ + std::size_t(w) * std::size_t(h) * 4 > kPictureBudget) return nullptr;
    // Decoded again for a new size right after the last: its size is animated, or it is drawn
    // at several sizes, and it keeps its own pixels while that goes on.
    if (entry.givenUp && entry.copyMade >= canvas_.frame() - 1) entry.keepsOwn = true;
    if (!ownPixels(entry)) return nullptr;
    // Not drawn at its own size this frame or the last: the copy is all that is drawn of it,
    // and its own pixels go once the copy is made (a palette picture's, once they are read).
    // Not when only screenshots are drawn: the copy goes with the next frame, and the next
    // screenshot would decode the picture again.
    bool onlyCopy = !canvas_.onDemand() && !entry.keepsOwn && entry.ownUsed < canvas_.frame() - 1;
    SDL_Surface* from = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool locked = entry.texture && SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) == 0;
    if (locked)
        from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, entry.w, entry.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    else if (entry.indexed && (from = SDL_ConvertSurfaceFormat(entry.indexed, SDL_PIXELFORMAT_ARGB8888, 0)) && onlyCopy)
        giveUp(entry);
    SDL_Texture* texture = from ? lockedTexture(w, h, pixels, pitch) : nullptr;
    SDL_Surface* to = texture ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    bool ok = to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    if (to) SDL_FreeSurface(to);
    if (texture) SDL_UnlockTexture(texture);
    if (from) SDL_FreeSurface(from);
    if (locked) SDL_UnlockTexture(entry.texture);
    if (!ok) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    copyBytes_ += std::size_t(w) * std::size_t(h) * 4;
    entry.copies.push_back({texture, w, h, canvas_.frame(), std::nullopt});
    entry.copyMade = canvas_.frame();
    if (onlyCopy && !entry.givenUp) giveUp(entry);
    return &entry.copies.back();
}

void SpriteCache::dropUnusedCopies()
{
    // A copy no sprite of this frame was laid out or drawn with: its size was a step of an
    // animation, or its sprite left the screen.
    if (copyBytes_ == 0) return;
    for (auto& [path, entry] : sprites_) {
        std::erase_if(entry.copies, [&](const ScaledCopy& c) {
            if (c.used >= canvas_.frame()) return false;
            SDL_DestroyTexture(c.texture);
            copyBytes_ -= std::size_t(c.w) * std::size_t(c.h) * 4;
            return true;
        });
        // Drawn only from the same copies for a while (an animation ended, or it is no longer
        // drawn at its own size): its own pixels go.
        bool settled = entry.ownUsed < canvas_.frame() - kSettledFrames && entry.copyMade < canvas_.frame() - kSettledFrames;
        if (!entry.copies.empty() && settled && (entry.texture || entry.indexed)) giveUp(entry);
    }
}

void SpriteCache::giveUp(SpriteTexture& entry)
{
    if (entry.texture) SDL_DestroyTexture(std::exchange(entry.texture, nullptr));
    if (entry.indexed) SDL_FreeSurface(std::exchange(entry.indexed, nullptr));
    entry.indices = PageBuffer();
    spriteBytes_ -= entry.bytes;
    givenUpBytes_ += entry.bytes;
    entry.bytes = 0;
    entry.givenUp = true;
    entry.keepsOwn = false;
}

bool SpriteCache::ownPixels(SpriteTexture& entry)
{
    if (!entry.givenUp) return entry.texture || entry.indexed;
    // Decoded as when it was first drawn, to the very same pixels. It was held before, so the
    // budget, which it fitted then, is not asked again.
    entry.givenUp = false;
    std::string why = "no such image";
    load(*entry.order, entry, why);
    if (!(entry.texture || entry.indexed)) {
        developerLog("cannot load image " + *entry.order + ": " + why);
        return false;
    }
    spriteBytes_ += entry.bytes;
    return true;
}

bool SpriteCache::blitIndexed(const SpriteTexture& entry, const SDL_Rect& at, const Color& tint)
{
    bool copy = at.w == entry.w && at.h == entry.h && byte(tint.r) == 255 && byte(tint.g) == 255 && byte(tint.b) == 255 &&
                byte(tint.a) == 255;
    if (!copy || SDL_GetRenderTarget(renderer_)) return false;
    SDL_Surface* screen = canvas_.surface() ? canvas_.surface() : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (!screen) return false;
    SDL_RenderFlush(renderer_);  // what was drawn before lies under it
    SDL_Rect clip{0, 0, screen->w, screen->h}, old{};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_GetClipRect(screen, &old);
    SDL_SetClipRect(screen, &clip);
    SDL_Rect dst = at;
    SDL_BlitSurface(entry.indexed, nullptr, screen, &dst);
    SDL_SetClipRect(screen, &old);
    return true;
}

bool drawsDoubleSize(Size window)
{
    return std::min(double(window.w) / kDesignSize.w, double(window.h) / kDesignSize.h) >= kDoubleSizeFrom;
}

namespace {

std::string doubleSizeFile(Assets& assets, const std::string& image)
{
    std::string twice = doubleSizeName(image);
    return !twice.empty() && assets.exists(twice) ? twice : "";
}

}  // namespace

std::string pictureFileAt(Assets& assets, const std::string& image, Size window)
{
    std::string twice = drawsDoubleSize(window) ? doubleSizeFile(assets, image) : "";
    return twice.empty() ? image : twice;
}

const std::string& SpriteCache::pictureFile(const std::string& image)
{
    if (!drawsDoubleSize(canvas_.size())) return image;
    auto [it, fresh] = doubleSize_.try_emplace(image);
    if (fresh) it->second = doubleSizeFile(assets_, image);
    return it->second.empty() ? image : it->second;
}

std::vector<std::string> SpriteCache::pictureFiles(const std::vector<std::string>& images)
{
    std::vector<std::string> files;
    files.reserve(images.size());
    for (const auto& image : images) files.push_back(pictureFile(image));
    return files;
}

SpriteCache::SpriteTexture& SpriteCache::spriteTexture(const std::string& image)
{
    const std::string& path = pictureFile(image);
    if (auto it = sprites_.find(path); it != sprites_.end()) {
        spriteOrder_.splice(spriteOrder_.begin(), spriteOrder_, it->second.order);
        it->second.used = canvas_.frame();
        return it->second;
    }
    SpriteTexture entry;
    std::string why = "no such image";
    // However many pictures one frame draws, their pixels stay within a budget: past it, a
    // picture is refused (logged once, as every picture that cannot be drawn is).
    auto size = assets_.imageSize(path);
    std::size_t held = spriteBytes_ + givenUpBytes_;
    bool affordable = !size || held + std::size_t(size->w) * std::size_t(size->h) * 4 <= kPictureBudget;
    if (!affordable) why = "the pictures drawn at once would take more than " + std::to_string(kPictureBudget >> 20) + " MB";
    if (affordable) load(path, entry, why);
    else prefetch_->take(path, false);  // dropped
    if (!(entry.texture || entry.indexed)) {
        entry = SpriteTexture{};
        developerLog("cannot load image " + path + ": " + why);
    }
    spriteOrder_.push_front(path);
    entry.order = spriteOrder_.begin();
    entry.used = canvas_.frame();
    spriteBytes_ += entry.bytes;
    SpriteTexture& added = sprites_[path] = std::move(entry);
    // The bounds never evict what this frame draws: a screen larger than them would otherwise
    // decode its images again every frame.
    while (spriteOrder_.size() > 1 && (spriteOrder_.size() > kMaxSprites || spriteBytes_ > kMaxSpriteBytes)) {
        auto old = sprites_.find(spriteOrder_.back());
        if (old->second.used == canvas_.frame()) break;
        release(old->second);
        spriteBytes_ -= old->second.bytes;
        sprites_.erase(old);
        spriteOrder_.pop_back();
    }
    return added;
}

void SpriteCache::load(const std::string& path, SpriteTexture& entry, std::string& why)
{
    std::optional<Image> image = prefetch_->take(path, false);  // what is not started is decoded straight into its texture
    if (!image && assets_.exists(path)) {
        std::string file = assets_.filePath(path);
        if (file.ends_with(".png")) decodePng(file, entry, why);
        else image = decodeImage(file, &why);
    }
    if (image) adopt(*image, entry, why);
    image.reset();
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    if (!(entry.texture || entry.indexed)) return;
    canvas_.textureCreated();
    entry.bytes = std::size_t(entry.w) * std::size_t(entry.h) * (entry.indexed ? 1 : 4);
}

void SpriteCache::screenChanged(const std::vector<std::string>& shown)
{
    const std::vector<std::string> images = pictureFiles(shown);
    // The last screen's sprites go before this one's are decoded, so the two are never held
    // together; those both show stay. A big texture the size of one of the new images is
    // kept to be written over, which spares the system unmapping it and mapping and zeroing
    // the same amount again (every background has the same size).
    std::unordered_set<std::string> keep(images.begin(), images.end());
    std::vector<Size> wanted;
    for (const auto& image : images)
        if (!sprites_.count(image))
            if (auto size = assets_.imageSize(image); size && std::size_t(size->w) * std::size_t(size->h) * 4 >= kSpareBytes)
                wanted.push_back(*size);
    for (auto it = spriteOrder_.begin(); it != spriteOrder_.end();) {
        if (keep.count(*it)) { ++it; continue; }
        auto entry = sprites_.find(*it);
        // The new picture will be drawn at the sizes the old one was: its scaled copies go too.
        auto size = std::find(wanted.begin(), wanted.end(), Size{entry->second.w, entry->second.h});
        if (size != wanted.end()) {
            wanted.erase(size);
            if (entry->second.texture) spare_.push_back(std::exchange(entry->second.texture, nullptr));
            for (ScaledCopy& c : entry->second.copies) {
                spare_.push_back(std::exchange(c.texture, nullptr));
                copyBytes_ -= std::size_t(c.w) * std::size_t(c.h) * 4;
            }
            entry->second.copies.clear();
        }
        release(entry->second);
        spriteBytes_ -= entry->second.bytes;
        sprites_.erase(entry);
        it = spriteOrder_.erase(it);
    }
    dropPrefetch_ = true;
}

void SpriteCache::screenComing(const std::vector<std::string>& coming)
{
    const std::vector<std::string> images = pictureFiles(coming);
    // The click before a screen change leaves time to decode the next screen's images on a
    // thread, while this one is still shown. What they may hold meanwhile is bounded; the rest
    // is decoded when first drawn, as without a warning.
    if (canvas_.onDemand()) return;  // nothing is drawn but the pictures asked for
#if defined(__EMSCRIPTEN__)
    return;  // a browser page has no threads: there they are decoded when first drawn
#endif
    if (dropPrefetch_) {  // this screen's own are still being taken: after its first frame
        coming_ = coming;
        return;
    }
    coming_.clear();
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& image : images)
        if (!sprites_.count(image) && assets_.exists(image)) files.emplace_back(image, assets_.filePath(image));
    if (files.empty()) return;
    prefetch_->startWithin(std::move(files), kAheadThreads, kAheadBytes);
}

void SpriteCache::draw(const SpriteDraw& d)
{
    if (d.image.empty() || d.tint.a <= 0) return;
    Rect box = d.box;
    int flip = d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (box.w < 0) { box.x += box.w; box.w = -box.w; flip ^= SDL_FLIP_HORIZONTAL; }
    if (box.h < 0) { box.y += box.h; box.h = -box.h; flip ^= SDL_FLIP_VERTICAL; }
    Size out = canvas_.size();
    float x0 = std::max(box.x, 0.f), y0 = std::max(box.y, 0.f);
    float x1 = std::min(box.x + box.w, float(out.w)), y1 = std::min(box.y + box.h, float(out.h));
    if (!(x1 > x0 && y1 > y0)) return;  // nothing of it on the screen: not even decoded
    SpriteTexture& entry = spriteTexture(d.image);
    if (entry.uniform) {
        entry.ownUsed = canvas_.frame();
        return fill(entry, d);
    }
    bool opaque = entry.opaque && d.tint.a >= 1;
    auto at = copyRect(d, entry);
    bool ownSize = at && at->w == entry.w && at->h == entry.h;
    if (at && !ownSize)
        if (ScaledCopy* copy = scaledCopy(entry, at->w, at->h, true)) return drawCopy(copy->texture, *at, d.tint, opaque);
    entry.ownUsed = canvas_.frame();
    if (!ownPixels(entry)) return;
    if (ownSize) {
        if (entry.indexed && blitIndexed(entry, *at, d.tint)) return;
        if (!entry.indexed || makeTexture(entry)) {
            if (entry.texture) drawCopy(entry.texture, *at, d.tint, opaque);
            return;
        }
    }
    if (entry.indexed && !makeTexture(entry)) return;
    SDL_Texture* texture = entry.texture;
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (box.w > kMaxBlitFactor * float(out.w) || box.h > kMaxBlitFactor * float(out.h)) {
        // Much larger than the screen (a close camera, a huge scale): blitting it whole would
        // cost its full size, so only the part on the screen is drawn, as a textured quad.
        float u0 = (x0 - box.x) / box.w, u1 = (x1 - box.x) / box.w;
        float v0 = (y0 - box.y) / box.h, v1 = (y1 - box.y) / box.h;
        if (flip & SDL_FLIP_HORIZONTAL) { u0 = 1 - u0; u1 = 1 - u1; }
        if (flip & SDL_FLIP_VERTICAL) { v0 = 1 - v0; v1 = 1 - v1; }
        SDL_Color c{byte(d.tint.r), byte(d.tint.g), byte(d.tint.b), byte(d.tint.a)};
        const SDL_Vertex quad[4] = {{{x0, y0}, c, {u0, v0}}, {{x1, y0}, c, {u1, v0}},
                                    {{x1, y1}, c, {u1, v1}}, {{x0, y1}, c, {u0, v1}}};
        const int corners[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, texture, quad, 4, corners, 6);
        return;
    }
    SDL_SetTextureColorMod(texture, byte(d.tint.r), byte(d.tint.g), byte(d.tint.b));
    SDL_SetTextureAlphaMod(texture, byte(d.tint.a));
    SDL_FRect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

SDL_Rect SpriteCache::fillRect(const SpriteDraw& d)
{
    // At the whole pixels SDL puts a picture of that box at, as copyRect() does.
    Rect b = d.box;
    if (b.w < 0) { b.x += b.w; b.w = -b.w; }
    if (b.h < 0) { b.y += b.h; b.h = -b.h; }
    auto pixel = [](float v) { return std::isnan(v) ? 0 : int(std::clamp(v, -kFarPixels, kFarPixels)); };
    return {pixel(b.x), pixel(b.y), std::max(pixel(b.w), 1), std::max(pixel(b.h), 1)};
}

// The colour as SDL would have tinted the picture: each channel times the tint's, over 255.
void SpriteCache::fill(const SpriteTexture& entry, const SpriteDraw& d)
{
    const std::uint32_t c = *entry.uniform;
    auto tinted = [](std::uint32_t channel, float tint) { return Uint8(channel * byte(tint) / 255); };
    Uint8 a = tinted(c >> 24, d.tint.a);
    if (a == 0) return;
    SDL_Rect at = fillRect(d);
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, tinted((c >> 16) & 255, d.tint.r), tinted((c >> 8) & 255, d.tint.g),
                           tinted(c & 255, d.tint.b), a);
    SDL_RenderFillRect(renderer_, &at);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SpriteCache::drawCopy(SDL_Texture* texture, const SDL_Rect& at, const Color& tint, bool opaque)
{
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(texture, byte(tint.a));
    SDL_RenderCopy(renderer_, texture, nullptr, &at);
}

}  // namespace qa::sdl
