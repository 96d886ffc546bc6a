#include "platform/sdl/SdlRenderer.h"

#include "platform/sdl/DesktopRules.h"
#include "platform/sdl/Polyline.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_set>
#include <string_view>
#include <utility>
#include <cstdio>

namespace qa::sdl {

namespace {

constexpr std::size_t kMaxSprites = 300;
constexpr std::size_t kSpareBytes = 1u << 20;  // textures worth keeping to write over
constexpr std::size_t kAheadBytes = 2u << 20;  // the next screen's images decoded during the click before it
constexpr std::size_t kMaxSpriteBytes = 12u << 20;  // this screen and most of the last; keeps the app under 60 MB resident
constexpr long kTextUnusedFrames = 120;
constexpr float kMaxBlitFactor = 2;  // sprites larger than this many screens are drawn clipped
constexpr std::size_t kMaxFonts = 12;  // beyond this, fonts unused for kTextUnusedFrames are closed
constexpr int kRefPoints = 100;
constexpr int kMaxFontPixels = 1000;

Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

bool opaqueColours(const std::uint32_t* table)
{
    return std::all_of(table, table + 256, [](std::uint32_t c) { return c >> 24 == 0xFF; });
}

const char* fontFile(FontFace face)
{
    switch (face) {
    case FontFace::Ui: return "fonts/ComicNeue-Regular.otf";
    case FontFace::UiBold: return "fonts/ComicNeue-Bold.otf";
    case FontFace::Arabic: return "fonts/Amiri-Regular.ttf";
    }
    return "fonts/ComicNeue-Regular.otf";
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Assets& assets, bool paceFrames)
    : renderer_(renderer), surface_(surface), assets_(assets), pace_(paceFrames)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The software renderer draws into the window's own pixels, which stay as they are after
    // presenting: screenshots read them there. Other renderers draw through a target texture,
    // since a presented frame may be gone from their window.
    SDL_RendererInfo info{};
    direct_ = surface_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software");
}

SdlRenderer::~SdlRenderer()
{
    for (auto& [path, s] : sprites_) release(s);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    for (SDL_Texture* t : spare_) SDL_DestroyTexture(t);
    if (target_) SDL_DestroyTexture(target_);
    for (auto& layer : ink_)
        if (layer.texture) SDL_DestroyTexture(layer.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Size SdlRenderer::screenSize()
{
    if (surface_) return {surface_->w, surface_->h};
    if (!sizeKnown_ && !inFrame_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) size_ = {w, h};
        sizeKnown_ = true;
    }
    return size_;
}

void SdlRenderer::begin(Color clear)
{
    if (!surface_) sizeKnown_ = false;  // cheap to ask once a frame, and it follows every resize
    if (!direct_) {
        Size size = screenSize();
        if (!target_ || !(targetSize_ == size)) {
            if (target_) SDL_DestroyTexture(target_);
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        std::max(1, size.w), std::max(1, size.h));
            targetSize_ = size;
            if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        }
        SDL_SetRenderTarget(renderer_, target_);  // without target support the frame goes straight to the window
    }
    inFrame_ = true;
    inkGroup_ = 0;
    clear_ = clear;
    commands_.clear();
    if (recording()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

bool SdlRenderer::recording() const { return onDemand_ || (direct_ && !surface_); }

SdlRenderer::Command& SdlRenderer::record(Command::Kind kind)
{
    commands_.emplace_back().kind = kind;
    return commands_.back();
}

void SdlRenderer::sprite(const SpriteDraw& d)
{
    if (!recording()) return drawSprite(d);
    record(Command::Sprite).sprite = d;
}

void SdlRenderer::text(const TextDraw& d)
{
    if (!recording()) return drawText(d);
    record(Command::Text).text = d;
}

void SdlRenderer::line(const LineDraw& d)
{
    if (!recording()) return drawLine(d);
    Command& c = record(Command::Line);
    c.points.assign(d.points.begin(), d.points.end());
    c.line = d;
    c.line.points = {};
}

bool SdlRenderer::Command::operator==(const Command& o) const
{
    if (kind != o.kind) return false;
    switch (kind) {
    case Sprite:
        return sprite.image == o.sprite.image && sprite.box == o.sprite.box && sprite.tint == o.sprite.tint &&
               sprite.flipX == o.sprite.flipX;
    case Text:
        return text.text == o.text.text && text.box == o.text.box && text.fontPixels == o.text.fontPixels &&
               text.stretchX == o.text.stretchX && text.color == o.text.color && text.align == o.text.align &&
               text.face == o.text.face;
    case Line:
        return line.widthPixels == o.line.widthPixels && line.color == o.line.color && line.id == o.line.id &&
               points == o.points;
    }
    return false;
}

namespace {

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Pixels a rectangle touches, whole, with a pixel more on every side for filtered edges.
SDL_Rect pixelBounds(float x, float y, float w, float h)
{
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    int x0 = int(std::floor(x)) - 1, y0 = int(std::floor(y)) - 1;
    int x1 = int(std::ceil(x + w)) + 1, y1 = int(std::ceil(y + h)) + 1;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool whole(float v) { return v == std::floor(v); }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b)
{
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

}  // namespace

void SdlRenderer::layOut(Command& c)
{
    // Where each part lands, and whether drawing it clipped gives the same pixels as drawing
    // it whole: true for unscaled, unflipped images at whole pixels, which are plain copies.
    switch (c.kind) {
    case Command::Sprite: {
        const SpriteDraw& d = c.sprite;
        const Rect& b = d.box;
        c.bounds = pixelBounds(b.x, b.y, b.w, b.h);
        Size out = screenSize();
        SDL_Rect screen{0, 0, out.w, out.h};
        if (d.image.empty() || d.tint.a <= 0 || !SDL_HasIntersection(&c.bounds, &screen)) { c.bounds = {}; break; }
        const SpriteTexture& entry = spriteTexture(d.image);
        c.exact = !d.flipX && b.w == float(entry.w) && b.h == float(entry.h) && whole(b.x) && whole(b.y);
        break;
    }
    case Command::Text: {
        SDL_FRect dst{};
        if (!placedText(c.text, dst)) { c.bounds = {}; break; }
        c.bounds = pixelBounds(dst.x, dst.y, dst.w, dst.h);
        c.exact = c.text.stretchX == 1;
        break;
    }
    case Command::Line: {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            Vec2 p = c.points[i];
            minX = i ? std::min(minX, p.x) : p.x;
            minY = i ? std::min(minY, p.y) : p.y;
            maxX = i ? std::max(maxX, p.x) : p.x;
            maxY = i ? std::max(maxY, p.y) : p.y;
        }
        float pad = c.line.widthPixels / 2 + 2;
        c.bounds = c.points.empty() ? SDL_Rect{} : pixelBounds(minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad);
        c.exact = false;
        break;
    }
    }
}

SDL_Rect SdlRenderer::changedArea()
{
    Size size = screenSize();
    SDL_Rect screen{0, 0, size.w, size.h};
    if (redrawAll_ || !(clear_ == lastClear_)) return screen;
    SDL_Rect area{};
    std::size_t n = std::max(commands_.size(), last_.size());
    for (std::size_t i = 0; i < n; ++i) {
        bool inNew = i < commands_.size(), inOld = i < last_.size();
        if (inNew && inOld && commands_[i] == last_[i] && same(commands_[i].bounds, last_[i].bounds)) continue;
        if (inNew) area = unite(area, commands_[i].bounds);
        if (inOld) area = unite(area, last_[i].bounds);
    }
    // A part drawn clipped that would not come out as when drawn whole widens the area to all of it.
    for (bool grew = area.w > 0; grew;) {
        grew = false;
        for (const Command& c : commands_) {
            if (c.exact || !SDL_HasIntersection(&area, &c.bounds)) continue;
            SDL_Rect wider = unite(area, c.bounds);
            if (same(wider, area)) continue;
            area = wider;
            grew = true;
        }
    }
    SDL_Rect clipped{};
    if (area.w <= 0 || !SDL_IntersectRect(&area, &screen, &clipped)) return {};
    return clipped;
}


SDL_Texture* SdlRenderer::lockedTexture(int w, int h, void*& pixels, int& pitch)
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

bool SdlRenderer::decodePng(const std::string& file, SpriteTexture& entry, std::string& why)
{
    // Decoded straight into the texture's own memory: no second copy of a screen-sized picture
    // is made and zeroed on the way. Drawing into the window's pixels, an opaque palette
    // picture keeps its indices instead.
    struct Into : PngTarget {
        SdlRenderer& r;
        SpriteTexture& entry;
        Into(SdlRenderer& renderer, SpriteTexture& e) : r(renderer), entry(e) {}
        std::uint8_t* into(int w, int h, int& pitch) override
        {
            void* pixels = nullptr;
            entry.texture = r.lockedTexture(w, h, pixels, pitch);
            entry.w = w, entry.h = h;
            return static_cast<std::uint8_t*>(pixels);
        }
        std::uint8_t* indices(int w, int h, const std::uint32_t* table) override
        {
            if (!r.direct_ || !opaqueColours(table)) return nullptr;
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
        SDL_UnlockTexture(entry.texture);
    }
    if (!ok) release(entry);
    return ok && (entry.texture || entry.indexed);
}

SDL_Surface* SdlRenderer::indexedSurface(std::uint8_t* indices, int w, int h, const std::uint32_t* table)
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

bool SdlRenderer::adopt(Image& image, SpriteTexture& entry, std::string& why)
{
    entry.w = image.w, entry.h = image.h;
    if (direct_ && image.indices.data() && opaqueColours(image.table)) {
        entry.indices = std::move(image.indices);
        entry.indexed = indexedSurface(entry.indices.data(), image.w, image.h, image.table);
        entry.opaque = true;
        if (entry.indexed) return true;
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
    SDL_UnlockTexture(entry.texture);
    return true;
}

bool SdlRenderer::makeTexture(SpriteTexture& entry)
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

void SdlRenderer::release(SpriteTexture& entry)
{
    if (entry.texture) SDL_DestroyTexture(std::exchange(entry.texture, nullptr));
    if (entry.indexed) SDL_FreeSurface(std::exchange(entry.indexed, nullptr));
    entry.indices = PageBuffer();
}

bool SdlRenderer::blitIndexed(const SpriteTexture& entry, const Rect& box, int flip, const Color& tint)
{
    Size out = screenSize();
    bool copy = flip == SDL_FLIP_NONE && box.w == float(entry.w) && box.h == float(entry.h) && whole(box.x) && whole(box.y) &&
                byte(tint.r) == 255 && byte(tint.g) == 255 && byte(tint.b) == 255 && byte(tint.a) == 255 &&
                !(box.w > kMaxBlitFactor * float(out.w) || box.h > kMaxBlitFactor * float(out.h));
    if (!copy || SDL_GetRenderTarget(renderer_)) return false;
    SDL_Surface* screen = surface_ ? surface_ : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (!screen) return false;
    SDL_RenderFlush(renderer_);  // what was drawn before lies under it
    SDL_Rect clip{0, 0, screen->w, screen->h}, old{};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_GetClipRect(screen, &old);
    SDL_SetClipRect(screen, &clip);
    SDL_Rect dst{int(box.x), int(box.y), entry.w, entry.h};
    SDL_BlitSurface(entry.indexed, nullptr, screen, &dst);
    SDL_SetClipRect(screen, &old);
    return true;
}

SdlRenderer::SpriteTexture& SdlRenderer::spriteTexture(const std::string& path)
{
    if (auto it = sprites_.find(path); it != sprites_.end()) {
        spriteOrder_.splice(spriteOrder_.begin(), spriteOrder_, it->second.order);
        it->second.used = frame_;
        return it->second;
    }
    SpriteTexture entry;
    std::string why = "no such image";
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
    if (entry.texture || entry.indexed) {
        ++created_;
        entry.bytes = std::size_t(entry.w) * std::size_t(entry.h) * (entry.indexed ? 1 : 4);
    } else {
        entry = SpriteTexture{};
        std::fprintf(stderr, "qalamora: cannot load image %s: %s\n", path.c_str(), why.c_str());
    }
    spriteOrder_.push_front(path);
    entry.order = spriteOrder_.begin();
    entry.used = frame_;
    spriteBytes_ += entry.bytes;
    SpriteTexture& added = sprites_[path] = std::move(entry);
    // The bounds never evict what this frame draws: a screen larger than them would otherwise
    // decode its images again every frame.
    while (spriteOrder_.size() > 1 && (spriteOrder_.size() > kMaxSprites || spriteBytes_ > kMaxSpriteBytes)) {
        auto old = sprites_.find(spriteOrder_.back());
        if (old->second.used == frame_) break;
        release(old->second);
        spriteBytes_ -= old->second.bytes;
        sprites_.erase(old);
        spriteOrder_.pop_back();
    }
    return added;
}

void SdlRenderer::screenChanged(const std::vector<std::string>& images)
{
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
        if (entry->second.texture) {
            auto size = std::find(wanted.begin(), wanted.end(), Size{entry->second.w, entry->second.h});
            if (size != wanted.end()) {
                wanted.erase(size);
                spare_.push_back(std::exchange(entry->second.texture, nullptr));
            }
        }
        release(entry->second);
        spriteBytes_ -= entry->second.bytes;
        sprites_.erase(entry);
        it = spriteOrder_.erase(it);
    }
    dropPrefetch_ = true;
}

void SdlRenderer::screenComing(const std::vector<std::string>& images)
{
    // The click before a screen change leaves time to decode the next screen's images on a
    // thread, while this one is still shown. What they may hold meanwhile is bounded; the rest
    // is decoded when first drawn, as without a warning.
    if (onDemand_) return;  // nothing is drawn but the pictures asked for
#if defined(__EMSCRIPTEN__)
    return;  // a browser page has no threads: there they are decoded when first drawn
#endif
    if (dropPrefetch_) {  // this screen's own are still being taken: after its first frame
        coming_ = images;
        return;
    }
    coming_.clear();
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& image : images)
        if (!sprites_.count(image) && assets_.exists(image)) files.emplace_back(image, assets_.filePath(image));
    if (files.empty()) return;
    prefetch_->startWithin(std::move(files), 1, kAheadBytes);
}

void SdlRenderer::drawSprite(const SpriteDraw& d)
{
    flushInk();
    if (d.image.empty() || d.tint.a <= 0) return;
    Rect box = d.box;
    int flip = d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (box.w < 0) { box.x += box.w; box.w = -box.w; flip ^= SDL_FLIP_HORIZONTAL; }
    if (box.h < 0) { box.y += box.h; box.h = -box.h; flip ^= SDL_FLIP_VERTICAL; }
    Size out = screenSize();
    float x0 = std::max(box.x, 0.f), y0 = std::max(box.y, 0.f);
    float x1 = std::min(box.x + box.w, float(out.w)), y1 = std::min(box.y + box.h, float(out.h));
    if (!(x1 > x0 && y1 > y0)) return;  // nothing of it on the screen: not even decoded
    SpriteTexture& entry = spriteTexture(d.image);
    if (entry.indexed && (blitIndexed(entry, box, flip, d.tint) || !makeTexture(entry))) return;
    SDL_Texture* texture = entry.texture;
    if (!texture) return;
    bool opaque = entry.opaque && d.tint.a >= 1;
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

std::array<std::string, 3> SdlRenderer::fontFiles(Assets& assets)
{
    std::array<std::string, 3> files;
    for (int f = 0; f < 3; ++f) files[std::size_t(f)] = assets.filePath(fontFile(FontFace(f)));
    return files;
}

SdlRenderer::FontHeights SdlRenderer::measureFonts(const std::array<std::string, 3>& files)
{
    FontHeights heights{};
    for (std::size_t f = 0; f < files.size(); ++f)
        if (TTF_Font* ref = TTF_OpenFont(files[f].c_str(), kRefPoints)) {
            heights[f] = TTF_FontHeight(ref);
            TTF_CloseFont(ref);
        }
    return heights;
}

void SdlRenderer::knowFontHeights(const FontHeights& heights)
{
    for (std::size_t f = 0; f < heights.size(); ++f)
        if (heights[f] > 0) refHeight_[f] = heights[f];  // a face not measured is tried again when used
}

TTF_Font* SdlRenderer::font(FontFace face, int pixels, bool ltr)
{
    int f = int(face);
    if (refHeight_[std::size_t(f)] < 0) {
        refHeight_[std::size_t(f)] = 0;
        if (TTF_Font* ref = TTF_OpenFont(assets_.filePath(fontFile(face)).c_str(), kRefPoints)) {
            refHeight_[std::size_t(f)] = TTF_FontHeight(ref);
            TTF_CloseFont(ref);
        } else {
            std::fprintf(stderr, "qalamora: cannot open font %s: %s\n", fontFile(face), TTF_GetError());
        }
    }
    if (refHeight_[std::size_t(f)] == 0) return nullptr;
    bool variant = ltr && face == FontFace::Arabic;
    auto [it, added] = fonts_.try_emplace({f * 2 + int(variant), pixels});
    it->second.used = frame_;
    if (added) {
        int points = pointSizeFor(float(pixels), refHeight_[std::size_t(f)], kRefPoints);
        TTF_Font* font = TTF_OpenFont(assets_.filePath(fontFile(face)).c_str(), points);
        if (font && face == FontFace::Arabic) {
            // Both are needed, or HarfBuzz leaves the letters unjoined.
            TTF_SetFontDirection(font, variant ? TTF_DIRECTION_LTR : TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(font, variant ? "Latn" : "Arab");
        }
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        it->second.font = font;
    }
    return it->second.font;
}

SDL_Surface* SdlRenderer::renderLine(FontFace face, int pixels, const std::string& text, int* w, int* h, bool measureOnly)
{
    const SDL_Color white{255, 255, 255, 255};
    if (face != FontFace::Arabic) {
        TTF_Font* f = font(face, pixels);
        if (!f) return nullptr;
        if (measureOnly) { TTF_SizeUTF8(f, text.c_str(), w, h); return nullptr; }
        return TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    bool rtl = false;
    std::vector<TextRun> runs = directionRuns(text, rtl);
    if (rtl) std::reverse(runs.begin(), runs.end());  // now left to right on screen
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0;
    for (const TextRun& r : runs) {
        TTF_Font* f = font(face, pixels, !r.rtl);
        if (!f) return nullptr;
        std::string piece = text.substr(r.begin, r.size);
        if (measureOnly) {
            int pw = 0, ph = 0;
            TTF_SizeUTF8(f, piece.c_str(), &pw, &ph);
            width += pw;
            height = std::max(height, ph);
            continue;
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, piece.c_str(), white);
        if (!s) continue;
        if (runs.size() == 1) return s;
        parts.push_back(s);
        width += s->w;
        height = std::max(height, s->h);
    }
    if (measureOnly) { *w = width; *h = height; return nullptr; }
    SDL_Surface* line = parts.empty() ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (SDL_Surface* s : parts) {
        if (line) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, 0, s->w, s->h};
            SDL_BlitSurface(s, nullptr, line, &dst);
        }
        x += s->w;
        SDL_FreeSurface(s);
    }
    return line;
}

SDL_Texture* SdlRenderer::placedText(const TextDraw& d, SDL_FRect& dst)
{
    if (d.text.empty() || d.color.a <= 0 || !(d.fontPixels > 0) || !(d.stretchX > 0)) return nullptr;
    int pixels = std::clamp(int(std::lround(d.fontPixels)), 1, kMaxFontPixels);
    if (!font(d.face, pixels)) return nullptr;

    key_.clear();
    key_ += char('0' + int(d.face));
    key_ += std::to_string(pixels);
    key_ += '|';
    key_ += d.text;
    auto [m, measured] = measures_.try_emplace(key_);
    if (measured) renderLine(d.face, pixels, d.text, &m->second.w, &m->second.h, true);
    m->second.used = frame_;

    // A text far off the screen (on a panel waiting to slide in) is not shaped: it reaches at
    // most its measured width, and, wrapped, twice the lines that width needs in its box, past
    // every side of its box.
    float reachX = float(m->second.w) * d.stretchX;
    float lines = 1 + float(std::count(d.text.begin(), d.text.end(), '\n'));
    if (d.box.w > 0) lines += 2 * std::ceil(reachX / d.box.w);
    float reachY = lines * float(m->second.h);
    Size out = screenSize();
    if (d.box.x + d.box.w + reachX < 0 || d.box.y + d.box.h + reachY < 0 || d.box.x - reachX > float(out.w) ||
        d.box.y - reachY > float(out.h))
        return nullptr;

    // Wrap when the line is wider than its box; texts with line breaks always take the wrapped path.
    int wrap = -1;
    if (d.box.w > 0 && float(m->second.w) * d.stretchX > d.box.w + 0.5f)
        wrap = std::max(1, int(d.box.w / d.stretchX));
    else if (d.text.find('\n') != std::string::npos)
        wrap = 0;
    bool centred = d.align == TextAlign::MiddleCenter || d.align == TextAlign::UpperCenter;
    key_ += '|';
    key_ += std::to_string(wrap);
    key_ += centred ? 'c' : 'l';

    auto [t, added] = texts_.try_emplace(key_);
    if (added) {
        SDL_Surface* s = nullptr;
        if (wrap >= 0) {
            // Wrapped lines are shaped in the direction of the whole text.
            bool rtl = false;
            if (d.face == FontFace::Arabic) directionRuns(d.text, rtl);
            TTF_Font* f = font(d.face, pixels, !rtl);
            TTF_SetFontWrappedAlign(f, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
            s = TTF_RenderUTF8_Blended_Wrapped(f, d.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
        } else {
            s = renderLine(d.face, pixels, d.text, nullptr, nullptr, false);
        }
        if (s) {
            t->second.texture = SDL_CreateTextureFromSurface(renderer_, s);
            t->second.w = s->w;
            t->second.h = s->h;
            SDL_FreeSurface(s);
        }
        // A text that cannot be made (too large for a texture) stays failed until it is unused,
        // instead of being shaped again every frame.
        if (!t->second.texture) { t->second.used = frame_; return nullptr; }
        ++created_;
        SDL_SetTextureBlendMode(t->second.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t->second.texture, SDL_ScaleModeLinear);
    }
    TextTexture& tex = t->second;
    if (!tex.texture) { tex.used = frame_; return nullptr; }
    tex.used = frame_;
    float w = float(tex.w) * d.stretchX, h = float(tex.h);
    Vec2 at = placeText(d.align, d.box, w, h);
    if (d.stretchX == 1) { at.x = std::round(at.x); at.y = std::round(at.y); }  // crisp glyphs
    dst = {at.x, at.y, w, h};
    return tex.texture;
}

void SdlRenderer::drawText(const TextDraw& d)
{
    flushInk();
    SDL_FRect dst{};
    SDL_Texture* texture = placedText(d, dst);
    if (!texture) return;
    // The text is rendered white once and coloured here, so fading a label makes no new textures.
    SDL_SetTextureColorMod(texture, byte(d.color.r), byte(d.color.g), byte(d.color.b));
    SDL_SetTextureAlphaMod(texture, byte(d.color.a));
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SdlRenderer::drawStroke(std::span<const Vec2> points, float width, Color color, Vec2 origin)
{
    stroke_.build(points, width);
    // Moved by whole pixels after they are made, the corners land on the same pixels.
    if (origin.x != 0 || origin.y != 0)
        for (Vec2& v : stroke_.xy) v = {v.x - origin.x, v.y - origin.y};
    const auto& xy = stroke_.xy;
    const auto& indices = stroke_.indices;
    if (indices.empty()) return;
    SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    colors_.assign(xy.size(), c);
    SDL_RenderGeometryRaw(renderer_, nullptr, &xy[0].x, int(sizeof(Vec2)), colors_.data(), int(sizeof(SDL_Color)),
                          nullptr, 0, int(xy.size()), indices.data(), int(indices.size()), int(sizeof(int)));
}

void SdlRenderer::drawLine(const LineDraw& d)
{
    if (d.points.empty() || d.color.a <= 0) return;
    if (d.id == 0 || d.color.a < 1) {  // translucent ink would darken where new ends overlap old
        flushInk();
        drawStroke(d.points, d.widthPixels, d.color);
        return;
    }
    pending_.push_back({{d.points.begin(), d.points.end()}, d.widthPixels, d.color, d.id});
}

bool SdlRenderer::inkContinues(const InkLayer& layer) const
{
    if (layer.lines.size() > pending_.size()) return false;
    for (std::size_t i = 0; i < layer.lines.size(); ++i) {
        const InkLine& old = layer.lines[i];
        const PendingLine& now = pending_[i];
        if (old.id != now.id || now.points.size() < old.drawn || old.width != now.width || !(old.color == now.color))
            return false;
        if (!(now.points.front() == old.first) || !(now.points[old.drawn - 1] == old.last)) return false;
        // Only the last line may grow: a new end of an earlier line would land on top of the later ones.
        if (i + 1 < pending_.size() && now.points.size() != old.drawn) return false;
    }
    return true;
}

namespace {

constexpr int kInkCell = 128;  // ink layers grow by whole cells of the screen

// The pixels a line's points can reach at this width (its round ends reach a little further
// than half the width), padded for the rasteriser's edges.
SDL_Rect reach(std::span<const Vec2> points, float width)
{
    float pad = width * 0.52f + 3;
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (Vec2 v : points) {
        minX = std::min(minX, v.x), minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    }
    return pixelBounds(minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad);
}

// `area` widened to whole cells, within the screen.
SDL_Rect cells(const SDL_Rect& area, Size screen)
{
    int x0 = std::max(0, area.x / kInkCell * kInkCell), y0 = std::max(0, area.y / kInkCell * kInkCell);
    int x1 = std::min(screen.w, (area.x + area.w + kInkCell - 1) / kInkCell * kInkCell);
    int y1 = std::min(screen.h, (area.y + area.h + kInkCell - 1) / kInkCell * kInkCell);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

bool SdlRenderer::holdInk(InkLayer& layer, const SDL_Rect& needed, bool fresh)
{
    // A layer that must grow is made anew and the old ink copied in, pixel for pixel; a fresh
    // one fits what it now holds.
    Size size = screenSize();
    SDL_Rect area = cells(fresh ? needed : unite(layer.area, needed), size);
    if (area.w <= 0 || area.h <= 0) area = {0, 0, std::min(size.w, kInkCell), std::min(size.h, kInkCell)};
    SDL_Texture* old = layer.size == size ? layer.texture : nullptr;
    bool keep = old && same(area, layer.area);
    if (!keep && (fresh || !old) && layer.texture) {  // nothing to copy: its memory goes first
        SDL_DestroyTexture(layer.texture);
        layer.texture = old = nullptr;
    }
    SDL_Texture* texture = keep ? old
                                : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                    std::max(1, area.w), std::max(1, area.h));
    if (texture && SDL_SetRenderTarget(renderer_, texture) == 0) {
        if (!keep || fresh) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        if (!keep && !fresh && old) {
            SDL_Rect at{layer.area.x - area.x, layer.area.y - area.y, layer.area.w, layer.area.h};
            SDL_SetTextureBlendMode(old, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, old, nullptr, &at);
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else if (texture && !keep) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!keep) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        layer.texture = texture;
        layer.size = size;
        layer.area = area;
    }
    return texture && SDL_GetRenderTarget(renderer_) == texture;
}

void SdlRenderer::flushInk()
{
    if (pending_.empty()) return;
    if (ink_.size() <= inkGroup_) ink_.resize(inkGroup_ + 1);
    InkLayer& layer = ink_[inkGroup_++];
    Size size = screenSize();
    bool fresh = !layer.texture || !(layer.size == size) || !inkContinues(layer);
    if (fresh) {
        layer.lines.clear();
        layer.dirty = {};
    }
    // Each line is drawn on from two points before its old end, so the join there is whole.
    auto tailOf = [&](std::size_t i) {
        const PendingLine& p = pending_[i];
        std::size_t from = i < layer.lines.size() ? layer.lines[i].drawn : 0;
        std::size_t start = from >= 2 ? from - 2 : 0;
        return from < p.points.size() ? std::span<const Vec2>(p.points.data() + start, p.points.size() - start) : std::span<const Vec2>();
    };
    SDL_Rect needed{};
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (auto tail = tailOf(i); !tail.empty()) needed = unite(needed, reach(tail, pending_[i].width));
    // A later layer holding only lines this one now draws is left from a frame that drew them
    // in another group (the guide path hid between them): it would go at the end of this frame,
    // and goes before this one grows.
    for (std::size_t j = inkGroup_; j < ink_.size(); ++j) {
        InkLayer& later = ink_[j];
        bool moved = !later.lines.empty() && std::all_of(later.lines.begin(), later.lines.end(), [&](const InkLine& l) {
            return std::any_of(pending_.begin(), pending_.end(), [&](const PendingLine& p) { return p.id == l.id; });
        });
        if (moved && later.texture) {
            SDL_DestroyTexture(std::exchange(later.texture, nullptr));
            later.lines.clear();
        }
    }
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (!holdInk(layer, needed, fresh)) {
        // No layer to keep: draw the lines straight onto the frame.
        SDL_SetRenderTarget(renderer_, screen);
        for (const auto& p : pending_) drawStroke(p.points, p.width, p.color);
        pending_.clear();
        layer.lines.clear();
        return;
    }
    Vec2 origin{float(layer.area.x), float(layer.area.y)};
    float minX = layer.dirty.x, minY = layer.dirty.y;
    float maxX = layer.dirty.x + layer.dirty.w, maxY = layer.dirty.y + layer.dirty.h;
    bool any = layer.dirty.w > 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const PendingLine& p = pending_[i];
        if (auto tail = tailOf(i); !tail.empty()) {
            drawStroke(tail, p.width, p.color, origin);
            float pad = p.width / 2 + 2;
            for (Vec2 v : tail) {
                minX = any ? std::min(minX, v.x - pad) : v.x - pad;
                minY = any ? std::min(minY, v.y - pad) : v.y - pad;
                maxX = any ? std::max(maxX, v.x + pad) : v.x + pad;
                maxY = any ? std::max(maxY, v.y + pad) : v.y + pad;
                any = true;
            }
        }
        InkLine line{p.id, p.points.size(), p.points.front(), p.points.back(), p.width, p.color};
        if (i < layer.lines.size()) layer.lines[i] = line;
        else layer.lines.push_back(line);
    }
    SDL_SetRenderTarget(renderer_, screen);
    minX = std::max(0.f, std::floor(minX));
    minY = std::max(0.f, std::floor(minY));
    maxX = std::min(float(size.w), std::ceil(maxX));
    maxY = std::min(float(size.h), std::ceil(maxY));
    layer.dirty = any ? Rect{minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY)} : Rect{};
    if (layer.dirty.w > 0 && layer.dirty.h > 0) {
        SDL_Rect area{int(layer.dirty.x), int(layer.dirty.y), int(layer.dirty.w), int(layer.dirty.h)};
        SDL_Rect held{};
        if (SDL_IntersectRect(&area, &layer.area, &held)) {
            SDL_Rect from{held.x - layer.area.x, held.y - layer.area.y, held.w, held.h};
            SDL_RenderCopy(renderer_, layer.texture, &from, &held);
        }
    }
    pending_.clear();
}

void SdlRenderer::evictTexts()
{
    if (frame_ % 30 != 0) return;
    std::erase_if(texts_, [&](auto& e) {
        if (frame_ - e.second.used <= kTextUnusedFrames) return false;
        if (e.second.texture) SDL_DestroyTexture(e.second.texture);
        return true;
    });
    std::erase_if(measures_, [&](auto& e) { return frame_ - e.second.used > kTextUnusedFrames; });
    if (fonts_.size() > kMaxFonts)
        std::erase_if(fonts_, [&](auto& e) {
            if (frame_ - e.second.used <= kTextUnusedFrames) return false;
            if (e.second.font) TTF_CloseFont(e.second.font);
            return true;
        });
}

void SdlRenderer::pace()
{
    if (!pace_) return;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t period = freq / 60;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;  // first frame, or far behind
    if (now < nextFrame_) SDL_Delay(Uint32((nextFrame_ - now) * 1000 / freq));
    nextFrame_ += period;
}

bool SdlRenderer::coveredByFirst(const SDL_Rect& area)
{
    // The first part drawn there: an opaque picture copied at its size, without blending,
    // over all of the area.
    for (const Command& c : commands_) {
        if (c.kind == Command::Line) return false;
        if (!SDL_HasIntersection(&area, &c.bounds)) continue;
        if (c.kind != Command::Sprite || !c.exact || c.sprite.tint.a < 1) return false;
        const Rect& b = c.sprite.box;
        return spriteTexture(c.sprite.image).opaque && b.x <= float(area.x) && b.y <= float(area.y) &&
               b.x + b.w >= float(area.x + area.w) && b.y + b.h >= float(area.y + area.h);
    }
    return false;
}

void SdlRenderer::replay(const SDL_Rect& area)
{
    Size size = screenSize();
    bool all = area.x == 0 && area.y == 0 && area.w == size.w && area.h == size.h;
    SDL_SetRenderDrawColor(renderer_, byte(clear_.r), byte(clear_.g), byte(clear_.b), 255);
    if (coveredByFirst(area)) {  // the clear would be drawn over, every pixel
        if (!all) SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else if (all) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderClear(renderer_);
    } else {
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (const Command& c : commands_) {
        // Lines always go through, so the ink layers follow every frame.
        if (c.kind != Command::Line && !SDL_HasIntersection(&area, &c.bounds)) continue;
        if (c.kind == Command::Sprite) drawSprite(c.sprite);
        else if (c.kind == Command::Text) drawText(c.text);
        else {
            LineDraw d = c.line;
            d.points = c.points;
            drawLine(d);
        }
    }
    flushInk();
    dropUnusedInk();
    if (!all) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::dropUnusedInk()
{
    // Layers no line used this frame (the pad was wiped) give their memory back.
    for (std::size_t i = inkGroup_; i < ink_.size(); ++i)
        if (ink_[i].texture) SDL_DestroyTexture(ink_[i].texture);
    ink_.resize(std::min(ink_.size(), inkGroup_));
}

void SdlRenderer::end()
{
    if (onDemand_) {  // drawn when a screenshot asks for it
        // Except the ink layers: they grow frame by frame, as in a window, so the picture of a
        // stroke is the same whichever frames are shown.
        for (const Command& c : commands_) {
            if (c.kind != Command::Line) { flushInk(); continue; }
            LineDraw d = c.line;
            d.points = c.points;
            drawLine(d);
        }
        flushInk();
        dropUnusedInk();
        std::swap(last_, commands_);
        unshown_ = true;
        finishFrame(false);
        return;
    }
    if (recording()) {
        for (Command& c : commands_) layOut(c);
        SDL_Rect area = changedArea();
        drawn_ = area.w > 0 && area.h > 0;
        if (drawn_) {
            replay(area);
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), &area, 1);
        }
        redrawAll_ = false;
        lastClear_ = clear_;
        std::swap(last_, commands_);
        finishFrame(drawn_);
        return;
    }
    drawn_ = true;
    flushInk();
    dropUnusedInk();
    if (surface_) {
        SDL_RenderFlush(renderer_);
    } else {
        if (target_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
    }
    finishFrame(!surface_);
}

void SdlRenderer::finishFrame(bool presented)
{
    inFrame_ = false;
    if (presented && afterFirstPresent_) std::exchange(afterFirstPresent_, nullptr)();
    if (!surface_) pace();
    ++frame_;
    evictTexts();
    if (std::exchange(dropPrefetch_, false)) {  // what this screen did not draw
        prefetch_->drop();
        for (SDL_Texture* t : spare_) SDL_DestroyTexture(t);
        spare_.clear();
        if (!coming_.empty()) screenComing(std::exchange(coming_, {}));
    }
}

bool SdlRenderer::capture(Picture& out)
{
    if (!surface_ && !target_ && !direct_) return false;
    Size size = surface_ ? Size{surface_->w, surface_->h} : target_ ? targetSize_ : screenSize();
    if (size.w <= 0 || size.h <= 0) return false;
    out.size = size;
    out.rgb.resize(std::size_t(size.w) * std::size_t(size.h) * 3);
    int pitch = size.w * 3;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return SDL_ConvertPixels(size.w, size.h, surface_->format->format, surface_->pixels, surface_->pitch,
                                 SDL_PIXELFORMAT_RGB24, out.rgb.data(), pitch) == 0;
    }
    SDL_SetRenderTarget(renderer_, target_);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), pitch) == 0;
    SDL_SetRenderTarget(renderer_, inFrame_ ? target_ : nullptr);
    return ok;
}

bool SdlRenderer::screenshot(const std::string& path)
{
    if (onDemand_ && std::exchange(unshown_, false)) {
        Size size = screenSize();
        std::swap(commands_, last_);
        inkGroup_ = 0;
        for (Command& c : commands_) layOut(c);
        replay({0, 0, size.w, size.h});
        std::swap(commands_, last_);
    }
    SDL_Surface* shot = nullptr;
    bool ok = false;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        ok = writePng(path, surface_->w, surface_->h, surface_->pixels, surface_->pitch);
    } else if (target_ || direct_) {
        Size size = target_ ? targetSize_ : screenSize();
        shot = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot) {
            SDL_SetRenderTarget(renderer_, target_);
            ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
            SDL_SetRenderTarget(renderer_, inFrame_ ? target_ : nullptr);
            ok = ok && writePng(path, shot->w, shot->h, shot->pixels, shot->pitch);
            SDL_FreeSurface(shot);
        }
    }
    if (!ok) std::fprintf(stderr, "qalamora: screenshot %s: %s\n", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace qa::sdl
