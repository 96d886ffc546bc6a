// The ink layers of the SDL renderer: named lines drawn frame after frame are kept in a texture
// that gets only their new ends.
#include "platform/sdl/SdlInk.h"

#include "platform/sdl/PixelRects.h"
#include "platform/sdl/Polyline.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace qa::sdl {

InkDrawer::InkDrawer(Canvas& canvas) : canvas_(canvas), renderer_(canvas.renderer()) {}

InkDrawer::~InkDrawer()
{
    for (auto& layer : ink_)
        if (layer.texture) SDL_DestroyTexture(layer.texture);
}

void InkDrawer::drawStroke(std::span<const Vec2> points, float width, Color color, Vec2 origin, std::size_t newFrom)
{
    // A soft rim of a pixel and a half gives the line smooth edges at every width.
    constexpr float kFeather = 1.6f;
    stroke_.build(points, width, kFeather, newFrom);
    // Moved by whole pixels after they are made, the corners land on the same pixels.
    if (origin.x != 0 || origin.y != 0)
        for (Vec2& v : stroke_.xy) v = {v.x - origin.x, v.y - origin.y};
    const auto& xy = stroke_.xy;
    const auto& indices = stroke_.indices;
    if (indices.empty()) return;
    colors_.resize(xy.size());
    for (std::size_t i = 0; i < xy.size(); ++i)
        colors_[i] = SDL_Color{byte(color.r), byte(color.g), byte(color.b), byte(color.a * stroke_.alpha[i])};
    SDL_RenderGeometryRaw(renderer_, nullptr, &xy[0].x, int(sizeof(Vec2)), colors_.data(), int(sizeof(SDL_Color)),
                          nullptr, 0, int(xy.size()), indices.data(), int(indices.size()), int(sizeof(int)));
}

void InkDrawer::line(const LineDraw& d)
{
    if (d.points.empty() || d.color.a <= 0) return;
    if (d.id == 0 || d.color.a < 1) {  // translucent ink would darken where new ends overlap old
        flush();
        drawStroke(d.points, d.widthPixels, d.color);
        return;
    }
    // A layer holds lines of one colour, the colour its see-through pixels are cleared to.
    if (!pending_.empty() && !(pending_.back().color == d.color)) flush();
    pending_.push_back({{d.points.begin(), d.points.end()}, d.widthPixels, d.color, d.id});
}

bool InkDrawer::inkContinues(const InkLayer& layer) const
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

bool InkDrawer::holdInk(InkLayer& layer, const SDL_Rect& needed, bool fresh)
{
    // A layer that must grow is made anew and the old ink copied in, pixel for pixel; a fresh
    // one fits what it now holds.
    Size size = canvas_.size();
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
            // Cleared to the ink's own colour, see-through: the soft rims blend towards it, not
            // towards black, and show no dark fringe.
            const Color tint = pending_.empty() ? Color{0, 0, 0, 0} : pending_.front().color;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, byte(tint.r), byte(tint.g), byte(tint.b), 0);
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

void InkDrawer::flush()
{
    if (pending_.empty()) return;
    if (ink_.size() <= inkGroup_) ink_.resize(inkGroup_ + 1);
    InkLayer& layer = ink_[inkGroup_++];
    Size size = canvas_.size();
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
            const std::size_t from = i < layer.lines.size() ? layer.lines[i].drawn : 0;
            drawStroke(tail, p.width, p.color, origin, from >= 2 ? 2 : from);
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

void InkDrawer::dropUnused()
{
    // Layers no line used this frame (the pad was wiped) give their memory back.
    for (std::size_t i = inkGroup_; i < ink_.size(); ++i)
        if (ink_[i].texture) SDL_DestroyTexture(ink_[i].texture);
    ink_.resize(std::min(ink_.size(), inkGroup_));
}

}  // namespace qa::sdl
