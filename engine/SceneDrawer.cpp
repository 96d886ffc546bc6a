/*
 * Turns world-space objects into draw calls in screen pixels. drawScene gathers items from the
 * active objects, sorts them and passes each to drawSprite, drawLine or drawText. textDraw uses no
 * drawer state, so the texts of a screen that is not open yet can be worked out the same way.
 * Lines and the focus ring share linePoints_, and each refills it before use.
 */
#include "engine/SceneDrawer.h"

#include "engine/Engine.h"
#include "engine/Gui.h"

#include <algorithm>
#include <cmath>

namespace qa {

namespace {

enum class DrawKind { Sprite, Line, Text };
// One object can give up to three items, one per kind, each with its own layer. `object` points
// into the scene, which must outlive the list.
struct DrawItem {
    int layer, order;
    Object* object;
    DrawKind kind;
};

// A picture that covers the screen, scaled up until it does, its bottom at the screen's bottom.
Rect coverBox(const Camera& camera, float w, float h)
{
    float sw = float(camera.screen.w), sh = float(camera.screen.h);
    // k is never below 1, so a large picture is not shrunk. An 800x600 picture on a 1600x900
    // screen gets k = max(1, 2, 1.5) = 2 and the box {0, -300, 1600, 1200}: the excess goes off
    // the top.
    float k = std::max({1.f, sw / w, sh / h});
    w *= k;
    h *= k;
    return {(sw - w) / 2, sh - h, w, h};
}

}  // namespace

void SceneDrawer::drawScene(Engine& engine, Renderer& r, Scene& scene)
{
    std::vector<DrawItem> items;
    items.reserve(scene.objects.size());
    for (const auto& up : scene.objects) {
        Object* o = up.get();
        if (!o->activeInHierarchy()) continue;
        if (o->sprite && o->sprite->enabled && !o->sprite->sprite.empty())
            items.push_back({o->sprite->layer, o->sprite->order, o, DrawKind::Sprite});
        // Lines and texts sort with order 0, so within a layer a sprite of order -1 lies under
        // them and one of order 1 above.
        if (o->line && o->line->vertexCount() > 1) items.push_back({o->line->layer, 0, o, DrawKind::Line});
        if (o->text) items.push_back({o->text->layer, 0, o, DrawKind::Text});
    }
    // Scene order among equals: a stable sort.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
    for (const auto& it : items) {
        switch (it.kind) {
        case DrawKind::Sprite: drawSprite(engine, r, *it.object); break;
        case DrawKind::Line: drawLine(engine.camera(), r, *it.object); break;
        case DrawKind::Text: drawText(engine, r, *it.object); break;
        }
    }
}

void SceneDrawer::drawSprite(Engine& engine, Renderer& r, const Object& o)
{
    const Camera& camera = engine.camera();
    float ppu = camera.pixelsPerUnit();
    Vec3 scale = o.worldScale();
    Vec2 centre = camera.worldToScreen(o.drawnPosition());
    Vec2 size = engine.spriteSize(o);
    float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
    // Must come before coverBox, which divides by both sides.
    if (w <= 0 || h <= 0) return;
    Rect box{centre.x - w / 2, centre.y - h / 2, w, h};
    if (o.sprite->cover) box = coverBox(camera, w, h);
    const std::string& image = o.sprite->turningFrom.empty() ? o.sprite->sprite : o.sprite->turningFrom;
    r.sprite({image, box, o.sprite->color, scale.x < 0});
}

void SceneDrawer::drawLine(const Camera& camera, Renderer& r, Object& o)
{
    linePoints_.clear();
    for (const auto& v : o.line->vertices) linePoints_.push_back(camera.worldToScreen(v));
    // Numbered at its first draw and stored on the line, so later frames pass the same id. Ids
    // start at 1, as 0 means not numbered yet.
    if (o.line->id == 0) o.line->id = ++lineIds_;
    r.line({linePoints_, o.line->width * camera.pixelsPerUnit(), o.line->color, o.line->id});
}

std::optional<TextDraw> SceneDrawer::textDraw(const Camera& camera, const Object& o)
{
    const TextLabel& t = *o.text;
    Vec3 scale = o.worldScale();
    if (t.text.empty() || scale.x == 0 || scale.y == 0) return std::nullopt;
    Vec2 centre = camera.worldToScreen(o.drawnPosition());
    float refScale = camera.pixelsPerUnit() / Engine::kPixelsPerUnit;  // text components keep their size against the world
    float w = t.box.x * refScale * std::fabs(scale.x), h = t.box.y * refScale * std::fabs(scale.y);
    TextDraw d;
    d.text = t.text.substr(0, shapedLength(t.text));
    d.box = {centre.x - w / 2, centre.y - h / 2, w, h};
    // The font follows the y scale alone: with refScale 2, size 20 and a y scale of 1.5 give 60
    // pixels, while the x scale only changes the box.
    d.fontPixels = t.fontSize * refScale * std::fabs(scale.y);
    d.color = t.color;
    d.align = t.align;
    d.face = t.face;
    return d;
}

// A text component reports each new text to the trace, then draws it with its outline.
void SceneDrawer::drawText(Engine& engine, Renderer& r, Object& o)
{
    TextLabel& t = *o.text;
    // Done before textDraw can return nothing, so a text that becomes empty is traced too; a cut
    // is logged once per change, not in every frame.
    if (t.shown != t.text) {
        t.shown = t.text;
        engine.trace().add("text", o.name + "\t" + t.text);
        if (shapedLength(t.text) < t.text.size()) engine.log(cutTextLine(o.name, t.text));
    }
    const Camera& camera = engine.camera();
    std::optional<TextDraw> d = textDraw(camera, o);
    if (!d) return;
    float refScale = camera.pixelsPerUnit() / Engine::kPixelsPerUnit;
    if (t.outline.a > 0) {
        TextDraw back = *d;
        back.color = t.outline;
        for (Vec2 off : {Vec2{-2, 0}, Vec2{2, 0}, Vec2{0, -2}, Vec2{0, 2}}) {
            back.box = {d->box.x + off.x * refScale, d->box.y + off.y * refScale, d->box.w, d->box.h};
            r.text(back);
        }
    }
    r.text(*d);
}

// A thick outline a little outside the focused button, in a blue that stands out on the pale
// screens, as wide at any window size as the buttons are large.
void SceneDrawer::drawFocusRing(Renderer& r, const Camera& camera, std::optional<Rect> ring)
{
    if (!ring) return;
    // At scale 1 the width is 6 and the pad 7, so a stroke centred on its points covers 4 to 10
    // pixels outside the button.
    const float scale = camera.pixelsPerUnit() / Engine::kPixelsPerUnit, width = 6 * scale, pad = 4 * scale + width / 2;
    const float x0 = ring->x - pad, y0 = ring->y - pad, x1 = ring->x + ring->w + pad, y1 = ring->y + ring->h + pad;
    linePoints_ = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    r.line({linePoints_, width, {0.05f, 0.35f, 0.9f, 1}, 0});
}

}  // namespace qa
