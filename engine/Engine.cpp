#include "engine/Engine.h"

#include "base/Assert.h"
#include "base/DeveloperLog.h"
#include "platform/ClipLength.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qa {

Engine::Engine(Platform platform, const ScriptRegistry& registry) : platform_(platform), registry_(registry)
{
    gui_.attach(platform_.renderer, platform_.trace);
}

Engine::~Engine()
{
    endScene();
    scheduler_.clear();
    checkpoint();
    keepers_.clear();  // each finishes its work
}

void Engine::checkpoint()
{
    for (auto& k : keepers_) k->checkpoint();
}

// A banner that is really shown keeps its strip at the bottom: the screen is laid out above it.
Size Engine::screenSize() const
{
    Size s = platform_.renderer ? platform_.renderer->screenSize() : Size{1280, 800};
    if (platform_.ads) s.h -= std::min(platform_.ads->bannerHeight(), s.h / 4);
    return s;
}

bool Engine::boot(const std::string& scene)
{
    loadScene(scene);
    applyPendingLoad();
    return scene_ != nullptr;
}

bool Engine::sceneExists(const std::string& name) { return platform_.assets->exists(SceneLoader::scenePath(name)); }

void Engine::loadScene(const std::string& name)
{
    // The last load asked for in a frame wins; a different screen asked for before it is dropped.
    if (pendingLoad_ && *pendingLoad_ != name) log("screen '" + *pendingLoad_ + "' not opened: '" + name + "' was asked for after it");
    pendingLoad_ = name;
    if (scene_ && name != expected_) prepareScene(name);  // the first screen's images are decoded as the window opens
}

void Engine::expectScene(const std::string& name)
{
    if (!shown_) {
        announced_ = name;
        return;
    }
    prepareScene(name);
}

void Engine::prepareScene(const std::string& name)
{
    announced_.reset();
    if (!platform_.renderer || name.empty() || name == expected_ || !platform_.assets->screenReady(name)) return;
    expected_ = name;
    platform_.renderer->screenComing(sceneImages(*platform_.assets, name));
    // Building a screen reads only its file: done in the next frame, during the click, it is
    // done neither in the click's own frame nor in the frame that opens the screen.
    ahead_.reset();
    aheadSkipped_.clear();
    buildAhead_ = true;
}

void Engine::buildAhead()
{
    buildAhead_ = false;
    try {
        SceneLoader loader(*platform_.assets, registry_);
        ahead_ = loader.load(expected_);
        aheadSkipped_ = loader.skipped();
    } catch (const SceneError&) {
        ahead_.reset();  // built again when it opens, which reports the fault
    }
    if (!ahead_) return;
    // Its texts as the file gives them (its scripts may change them when it opens), where its
    // camera shows them before any grid is laid out: the renderer may shape them meanwhile.
    Camera camera = ahead_->camera;
    camera.screen = screenSize();
    std::vector<TextDraw> texts;
    for (const auto& o : ahead_->objects)
        if (o->text && o->activeInHierarchy())
            if (auto d = textDraw(camera, *o)) texts.push_back(std::move(*d));
    platform_.renderer->textsComing(texts);
}

void Engine::quit()
{
    checkpoint();
    if (!platform_.canQuit) return;  // a browser page: ending the run would leave a frozen canvas
    if (!quit_) trace().add("quit", "");
    quit_ = true;
}

void Engine::log(const std::string& line) { trace().add("log", line); }

template <class F> void Engine::forEachActiveScript(F&& f)
{
    if (!scene_) return;
    // Objects made during the walk wait for the next frame.
    std::size_t count = scene_->objects.size();
    for (std::size_t i = 0; i < count && i < scene_->objects.size(); ++i) {
        Object* o = scene_->objects[i].get();
        if (!o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->scripts.size(); ++k) {
            Script* s = o->scripts[k].get();
            if (s->enabled && s->started_) f(*s);
        }
    }
}

double Engine::playTime() const
{
    double wall = background_ ? backgroundSince_ : platform_.clock->now();
    return wall - backgroundTotal_;
}

void Engine::setBackground(bool background)
{
    if (background == background_) return;
    double wall = platform_.clock->now();
    if (background) backgroundSince_ = wall;
    else backgroundTotal_ += wall - backgroundSince_;
    background_ = background;
    if (platform_.audio) platform_.audio->pause(background);
    trace().setTime(wall);
    trace().add("background", background ? "on" : "off");
    if (background) checkpoint();
}

void Engine::frame(const InputState& input)
{
    if (background_) return;  // nothing moves, nothing is drawn
    for (auto& k : keepers_) k->frame();
    if (buildAhead_) buildAhead();
    if (announced_ && shown_) prepareScene(*std::exchange(announced_, std::nullopt));
    double now = playTime();
    // The first frame comes one frame after the start, as the first frame of a screen opened
    // from another comes one frame after the frame that opened it.
    countedDeltaTime_ = deltaTime_ = lastFrame_ < 0 ? float(kFrameTime) : float(now - lastFrame_);
    if (std::exchange(waited_, false)) deltaTime_ = std::min(deltaTime_, float(kFrameTime));
    lastFrame_ = now;
    time_ = now;
    takeInput(input);
    trace().setTime(platform_.clock->now());
    scheduler_.setNow(now);
    platform_.audio->tick(now);
    camera_.screen = screenSize();

    startScripts();
    focus_.frame(*this, input_);
    pointerPass();
    sliders_.frame(input_, pointer_.hit, camera_);
    clicks_.frame(*this);
    forEachActiveScript([](Script& s) { s.update(); });
    scheduler_.resumeTimed(now);
    overlaps_.frame(*this);
    ui::layoutGrids(*this);
    if (scene_)
        for (auto& o : scene_->objects)
            if (o->slider) SliderDrive::layout(*o);
    if (!shown_ || camera_.screen != laidOutFor_) layOutOverlays();
    if (!quit_) draw();  // the window closes before a frame drawn now would be seen
    scheduler_.resumeEndOfFrame();
    removeDestroyed();
    noteFrameTimeCounting();
    shown_ = true;
    applyPendingLoad();
}

void Engine::noteFrameTimeCounting()
{
    countsFrameTime_ = false;
    countedChangeIn_ = std::numeric_limits<double>::infinity();
    forEachActiveScript([&](Script& s) {
        if (!s.countsFrameTime()) return;
        countsFrameTime_ = true;
        countedChangeIn_ = std::min(countedChangeIn_, std::max(0.0, s.countedChangeIn()));
    });
}

bool Engine::anyScriptUnstarted() const
{
    if (!scene_) return false;
    for (const auto& o : scene_->objects) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& s : o->scripts)
            if (s->enabled && !s->started_) return true;
    }
    return false;
}

void Engine::takeInput(const InputState& input)
{
    input_ = input;
    if (input.mouseDown) stalePress_ = false;
    if (!stalePress_) return;
    input_.mouseHeld = input_.mouseUp = false;
    input_.touches.clear();
    if (!input.mouseHeld) stalePress_ = false;  // it ends in this frame
}

template <class F> void Engine::send(Object* object, F&& step)
{
    if (!object || object->destroyed || !object->activeInHierarchy()) return;
    for (std::size_t k = 0, n = object->scripts.size(); k < n && k < object->scripts.size(); ++k) {
        Script* s = object->scripts[k].get();
        if (s->enabled && s->started_) step(*s);
    }
}

void Engine::pointerPass()
{
    PointerState& p = pointer_;
    if (!pressLive_) p.pressedOn = p.dragged = nullptr;  // the last press ended a frame ago
    p.position = input_.pointer;
    p.pressed = input_.mouseDown;
    p.held = input_.mouseHeld;
    p.released = input_.mouseUp || (!input_.touches.empty() && input_.touches[0].phase == TouchPhase::Ended);
    trackFingerLift();
    p.hit = fingerGone_ ? nullptr : hitTest(p.position);

    if (p.hit)
        for (auto& s : p.hit->scripts)
            if (s->enabled && s->started_ && p.hit->activeInHierarchy()) s->onMouseOver();

    if (p.pressed) {
        pressLive_ = true;
        pressPoint_ = p.position;
        p.pressedOn = p.hit;
        p.dragged = nullptr;
        send(p.pressedOn, [](Script& s) { s.onMouseDown(); });
    } else if (pressLive_ && p.held) {
        send(p.pressedOn, [](Script& s) { s.onMouseDrag(); });
    }
    if (!pressLive_) return;

    if (p.held && !p.dragged && p.pressedOn) {
        float dx = p.position.x - pressPoint_.x, dy = p.position.y - pressPoint_.y;
        if (dx * dx + dy * dy >= kDragThreshold * kDragThreshold) {
            p.dragged = p.pressedOn;
            dragLast_ = pressPoint_;
            send(p.dragged, [](Script& s) { s.onBeginDrag(); });
        }
    }
    if (p.dragged && !(p.position == dragLast_)) {
        dragLast_ = p.position;
        send(p.dragged, [](Script& s) { s.onDrag(); });
    }
    if (p.held) return;

    // The press ends: a release drops what was dragged on what lies under it, then the drag ends.
    pressLive_ = false;
    if (p.dragged) {
        if (p.released)
            if (Object* target = hitTest(p.position, p.dragged)) {
                Object* dragged = p.dragged;
                send(target, [dragged](Script& s) { s.onDrop(*dragged); });
            }
        send(p.dragged, [](Script& s) { s.onEndDrag(); });
    }
    send(p.pressedOn, [](Script& s) { s.onMouseUp(); });
}

void Engine::startScripts()
{
    if (!scene_) return;
    for (std::size_t i = 0; i < scene_->objects.size(); ++i) {
        Object* o = scene_->objects[i].get();
        if (!o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->scripts.size(); ++k) {
            Script* s = o->scripts[k].get();
            if (!s->started_ && s->enabled) {
                if (!s->awoken_) { s->awoken_ = true; s->awake(); }
                s->started_ = true;
                s->start();
            }
        }
    }
}

Vec2 Engine::spriteSize(const Object& o) const
{
    if (!o.sprite) return {};
    if (o.sprite->size.x != 0 || o.sprite->size.y != 0) return o.sprite->size;
    auto px = platform_.assets->imageSize(o.sprite->sprite);
    if (!px) return {};
    return {px->w / kPixelsPerUnit, px->h / kPixelsPerUnit};
}

Rect Engine::coverBox(float w, float h) const
{
    float sw = float(camera_.screen.w), sh = float(camera_.screen.h);
    float k = std::max({1.f, sw / w, sh / h});
    w *= k;
    h *= k;
    return {(sw - w) / 2, sh - h, w, h};
}

namespace {
enum class DrawKind { Sprite, Line, Text };
struct DrawItem {
    int layer, order;
    Object* object;
    DrawKind kind;
};
}  // namespace

void Engine::drawSprite(Renderer& r, const Object& o)
{
    float ppu = camera_.pixelsPerUnit();
    Vec3 scale = o.worldScale();
    Vec2 centre = camera_.worldToScreen(o.drawnPosition());
    Vec2 size = spriteSize(o);
    float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
    if (w <= 0 || h <= 0) return;
    Rect box{centre.x - w / 2, centre.y - h / 2, w, h};
    if (o.sprite->cover) box = coverBox(w, h);
    const std::string& image = o.sprite->turningFrom.empty() ? o.sprite->sprite : o.sprite->turningFrom;
    r.sprite({image, box, o.sprite->color, scale.x < 0});
}

void Engine::drawLine(Renderer& r, Object& o)
{
    linePoints_.clear();
    for (const auto& v : o.line->vertices) linePoints_.push_back(camera_.worldToScreen(v));
    if (o.line->id == 0) o.line->id = ++lineIds_;
    r.line({linePoints_, o.line->width * camera_.pixelsPerUnit(), o.line->color, o.line->id});
}

std::optional<TextDraw> Engine::textDraw(const Camera& camera, const Object& o)
{
    const TextLabel& t = *o.text;
    Vec3 scale = o.worldScale();
    if (t.text.empty() || scale.x == 0 || scale.y == 0) return std::nullopt;
    Vec2 centre = camera.worldToScreen(o.drawnPosition());
    float refScale = camera.pixelsPerUnit() / kPixelsPerUnit;  // text components keep their size against the world
    float w = t.box.x * refScale * std::fabs(scale.x), h = t.box.y * refScale * std::fabs(scale.y);
    TextDraw d;
    d.text = t.text.substr(0, shapedLength(t.text));
    d.box = {centre.x - w / 2, centre.y - h / 2, w, h};
    d.fontPixels = t.fontSize * refScale * std::fabs(scale.y);
    d.color = t.color;
    d.align = t.align;
    d.face = t.face;
    return d;
}

// A text component reports each new text to the trace, then draws it with its outline.
void Engine::drawText(Renderer& r, Object& o)
{
    TextLabel& t = *o.text;
    if (t.shown != t.text) {
        t.shown = t.text;
        trace().add("text", o.name + "\t" + t.text);
        if (shapedLength(t.text) < t.text.size()) log(cutTextLine(o.name, t.text));
    }
    std::optional<TextDraw> d = textDraw(camera_, o);
    if (!d) return;
    float refScale = camera_.pixelsPerUnit() / kPixelsPerUnit;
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

// What the overlay passes place and write (objects pinned to a corner, labels' texts) is in
// the first picture of a screen, and in the first after a resize, not only in the next one.
void Engine::layOutOverlays()
{
    laidOutFor_ = camera_.screen;
    if (!scene_) return;
    gui_.layoutOnly(true);
    forEachActiveScript([&](Script& s) { gui_.beginPass(); s.onGUI(); });
    gui_.layoutOnly(false);
}

void Engine::draw()
{
    Renderer* r = platform_.renderer;
    gui_.attach(r, platform_.trace);
    if (!r || !scene_) {
        if (scene_) {
            gui_.beginPass();
            forEachActiveScript([&](Script& s) { gui_.beginPass(); s.onGUI(); });
        }
        return;
    }
    r->begin(camera_.background);
    std::vector<DrawItem> items;
    items.reserve(scene_->objects.size());
    for (const auto& up : scene_->objects) {
        Object* o = up.get();
        if (!o->activeInHierarchy()) continue;
        if (o->sprite && o->sprite->enabled && !o->sprite->sprite.empty())
            items.push_back({o->sprite->layer, o->sprite->order, o, DrawKind::Sprite});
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
        case DrawKind::Sprite: drawSprite(*r, *it.object); break;
        case DrawKind::Line: drawLine(*r, *it.object); break;
        case DrawKind::Text: drawText(*r, *it.object); break;
        }
    }
    forEachActiveScript([&](Script& s) { gui_.beginPass(); s.onGUI(); });
    drawFocusRing(*r);
    r->end();
}

// A thick outline a little outside the focused button, in a blue that stands out on the pale
// screens, as wide at any window size as the buttons are large.
void Engine::drawFocusRing(Renderer& r)
{
    auto ring = focus_.ring(*this);
    if (!ring) return;
    const float scale = camera_.pixelsPerUnit() / kPixelsPerUnit, width = 6 * scale, pad = 4 * scale + width / 2;
    const float x0 = ring->x - pad, y0 = ring->y - pad, x1 = ring->x + ring->w + pad, y1 = ring->y + ring->h + pad;
    linePoints_ = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    r.line({linePoints_, width, {0.05f, 0.35f, 0.9f, 1}, 0});
}

namespace {
bool within(const Object& o, const Object* root)
{
    for (const Object* at = &o; at; at = at->parent())
        if (at == root) return true;
    return false;
}
}  // namespace

Object* Engine::hitTest(Vec2 screenPoint, const Object* skip) const
{
    if (!scene_) return nullptr;
    Vec3 w = camera_.screenToWorld(screenPoint);
    Object* best = nullptr;
    int bestLayer = 0, bestOrder = 0;
    for (const auto& up : scene_->objects) {
        Object& o = *up;
        if (!o.collider || !o.collider->enabled || !o.activeInHierarchy()) continue;
        if (skip && within(o, skip)) continue;
        if (!ui::blocksRaycasts(o)) continue;  // a canvas group lets rays through
        const Collider& c = *o.collider;
        Vec3 scale = o.worldScale();
        Vec3 pos = o.worldPosition();
        float cx = pos.x + c.offset.x * scale.x, cy = pos.y + c.offset.y * scale.y;
        bool inside;
        if (c.shape == ColliderShape::Circle) {
            float r = c.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            float dx = w.x - cx, dy = w.y - cy;
            inside = r > 0 && dx * dx + dy * dy <= r * r;
        } else {
            Vec2 size = c.fromSprite ? spriteSize(o) : c.size;
            float hw = size.x * std::fabs(scale.x) / 2, hh = size.y * std::fabs(scale.y) / 2;
            inside = hw > 0 && hh > 0 && w.x >= cx - hw && w.x <= cx + hw && w.y >= cy - hh && w.y <= cy + hh;
        }
        if (!inside) continue;
        int layer = o.sprite ? o.sprite->layer : 0, order = o.sprite ? o.sprite->order : 0;
        if (!best || layer > bestLayer || (layer == bestLayer && order >= bestOrder)) {
            best = &o;
            bestLayer = layer;
            bestOrder = order;
        }
    }
    return best;
}

void Engine::trackFingerLift()
{
    // A mouse pointer stays where it was left; a finger that lifted is nowhere. Without this a
    // tap on a touch screen would leave the last spot "under the pointer" for good.
    const InputState& in = input_;
    if (!in.touches.empty()) {
        TouchPhase phase = in.touches[0].phase;
        fingerGone_ = false;
        fingerLifting_ = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    } else if (fingerLifting_) {
        fingerLifting_ = false;
        fingerGone_ = true;
        liftedAt_ = in.pointer;
    } else if (fingerGone_ && (in.mouseDown || !(in.pointer == liftedAt_))) {
        fingerGone_ = false;  // the mouse moved or pressed: it points again
    }
}

std::optional<Rect> Engine::colliderBox(const Object& o) const
{
    if (!o.collider) return std::nullopt;
    const Collider& c = *o.collider;
    Vec3 scale = o.worldScale(), pos = o.worldPosition();
    float cx = pos.x + c.offset.x * scale.x, cy = pos.y + c.offset.y * scale.y, hw = 0, hh = 0;
    if (c.shape == ColliderShape::Circle) {
        hw = hh = c.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    } else {
        Vec2 size = c.fromSprite ? spriteSize(o) : c.size;
        hw = size.x * std::fabs(scale.x) / 2, hh = size.y * std::fabs(scale.y) / 2;
    }
    Vec2 a = camera_.worldToScreen({cx - hw, cy + hh, 0}), b = camera_.worldToScreen({cx + hw, cy - hh, 0});
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

Vec2 Engine::tapPoint(const Object& o) const
{
    Vec3 w = o.worldPosition();
    if (o.collider) {
        Vec3 s = o.worldScale();
        w.x += o.collider->offset.x * s.x;
        w.y += o.collider->offset.y * s.y;
    }
    return camera_.worldToScreen(w);
}

namespace {

// A uniform draw in [0, n) by multiply and shift, rejecting the few low products that would
// favour some values. Written out because the standard libraries' distributions differ: with
// this, a seeded run draws the same numbers on the desktop and in the browser.
std::uint32_t drawBelow(std::mt19937& g, std::uint32_t n)
{
    QA_ASSERT(n > 0);  // drawRange gives an empty range its lower end without drawing
    std::uint64_t product = std::uint64_t(g()) * n;
    auto low = std::uint32_t(product);
    if (low < n) {
        const std::uint32_t threshold = -n % n;
        while (low < threshold) {
            product = std::uint64_t(g()) * n;
            low = std::uint32_t(product);
        }
    }
    return std::uint32_t(product >> 32);
}

int drawRange(std::mt19937& g, int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = std::uint32_t(std::int64_t(maxExclusive) - minInclusive);
    return int(std::int64_t(minInclusive) + drawBelow(g, span));
}

}  // namespace

int Engine::randomRange(int minInclusive, int maxExclusive) { return drawRange(rng_, minInclusive, maxExclusive); }

int Engine::sideRandomRange(int minInclusive, int maxExclusive)
{
    return drawRange(sideRng_, minInclusive, maxExclusive);
}

void Engine::play(Object& object)
{
    if (!object.audio) return;
    AudioSource& a = *object.audio;
    if (a.voice) platform_.audio->stop(a.voice);
    a.voice = 0;
    if (a.clip.empty()) return;
    a.voice = a.stream ? platform_.audio->stream(a.clip, a.volume) : platform_.audio->play(a.clip, a.volume);
    a.endsAt = time_ + clipLength(a.clip);
    trace().add("clip", platform_.assets->playedAs(a.clip) + "\t" + object.name);
}

void Engine::setVolume(Object& object, float volume)
{
    if (!object.audio) return;
    object.audio->volume = volume;
    if (object.audio->voice) platform_.audio->setVolume(object.audio->voice, volume);
}

// One clock for a clip's end: the engine's, by the clip's length, as the waits of the scripts
// count it, whether the sound device keeps pace with it or not (a scripted run in the window,
// a device that opened late); a voice stopped before then has ended. Music loops until it is
// stopped.
bool Engine::isPlaying(const Object& object) const
{
    if (!object.audio || !object.audio->voice) return false;
    const AudioSource& a = *object.audio;
    if (!a.stream && time_ >= a.endsAt - 1e-9) return false;
    return platform_.audio->isPlaying(a.voice);
}

double Engine::clipLength(const std::string& clip) const
{
    if (clip.empty()) return 0;
    // What a wait lasts: a clip that cannot be read is none, and none is longer than any the app takes.
    return std::clamp(platform_.assets->clipLength(clip).value_or(0), 0.0, kMaxClipSeconds);
}

Object* Engine::find(const std::string& name) const { return scene_ ? scene_->find(name) : nullptr; }

std::vector<Object*> Engine::findWithTag(const std::string& tag) const
{
    std::vector<Object*> found;
    if (scene_)
        for (const auto& o : scene_->objects)
            if (o->tag == tag && o->activeInHierarchy()) found.push_back(o.get());
    return found;
}

Object* Engine::findIncludingInactive(const std::string& name) const { return scene_ ? scene_->find(name, true) : nullptr; }

Object* Engine::instantiate(const Object& original, Vec3 position)
{
    if (!scene_) return nullptr;
    Object* copy;
    std::size_t made = scene_->objects.size();
    if (scene_->sourceOf(&original)) {
        SceneLoader loader(*platform_.assets, registry_);
        try {
            copy = loader.copy(*scene_, original, original.parent(), sceneName_);
            for (const auto& line : loader.skipped()) log(line);
        } catch (const SceneError& e) {
            log(e.what());
            for (std::size_t i = made; i < scene_->objects.size(); ++i) destroy(scene_->objects[i].get());
            return nullptr;
        }
    } else {
        scene_->objects.push_back(std::make_unique<Object>(original.name));
        copy = scene_->objects.back().get();
        copy->setParent(original.parent());
    }
    copy->localScale = original.localScale;
    copy->sprite = original.sprite;
    copy->collider = original.collider;
    copy->text = original.text;
    copy->line = original.line;
    copy->slider = original.slider;
    if (copy->line) copy->line->id = 0;
    if (original.audio) { copy->audio = original.audio; copy->audio->voice = 0; }
    copy->tag = original.tag;
    copy->grid = original.grid;
    copy->canvasGroup = original.canvasGroup;
    if (original.button) copy->button = Button{original.button->interactable, {}};
    copy->active = original.active;
    copy->setWorldPosition(position);
    // The copy and its children's copies were appended last.
    for (std::size_t i = made; i < scene_->objects.size(); ++i) {
        Object& o = *scene_->objects[i];
        for (auto& s : o.scripts) {
            s->engine_ = this;
            if (o.activeInHierarchy()) { s->awoken_ = true; s->awake(); }
        }
    }
    return copy;
}

void Engine::destroy(Object* object)
{
    if (!object || object->destroyed) return;
    object->destroyed = true;
    for (Object* child : object->children()) destroy(child);
}

void Engine::removeDestroyed()
{
    if (!scene_) return;
    auto& objs = scene_->objects;
    bool any = std::any_of(objs.begin(), objs.end(), [](const auto& o) { return o->destroyed; });
    if (!any) return;
    for (auto& o : objs)
        if (o->destroyed) {
            sliders_.forget(o.get());
            clicks_.forget(o.get());
            overlaps_.forget(o.get());
            for (auto& s : o->scripts) { s->onDestroy(); scheduler_.dropOwner(s.get()); }
        }
    std::erase_if(scene_->sources, [](const auto& p) { return p.first->destroyed; });
    for (Object** held : {&pointer_.hit, &pointer_.pressedOn, &pointer_.dragged})
        if (*held && (*held)->destroyed) *held = nullptr;
    // Children go first so no parent pointer dangles.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it)
        if ((*it)->destroyed) { if (auto* a = &(*it)->audio; *a && (*a)->voice) platform_.audio->stop((*a)->voice); it->reset(); }
    std::erase_if(objs, [](const auto& o) { return !o; });
}

void Engine::endScene()
{
    sliders_.forget();
    if (!scene_) return;
    for (auto& o : scene_->objects)
        for (auto& s : o->scripts) { s->onDestroy(); scheduler_.dropOwner(s.get()); }
    for (auto& o : scene_->objects)
        if (o->audio && o->audio->voice && !o->keepAlive) platform_.audio->stop(o->audio->voice);
    scene_.reset();
}

std::vector<std::string> Engine::spriteImages() const
{
    std::vector<std::string> images;
    for (const auto& o : scene_->objects)
        if (o->sprite && !o->sprite->sprite.empty() && std::find(images.begin(), images.end(), o->sprite->sprite) == images.end())
            images.push_back(o->sprite->sprite);
    return images;
}

double Engine::quietFor() const
{
    if (background_) return std::numeric_limits<double>::infinity();
    if (pendingLoad_ || anyScriptUnstarted()) return 0;  // a screen (or objects) not shown yet
    double now = playTime();
    double until = std::max(0.0, scheduler_.nextDue() - now);
    if (platform_.audio) until = std::min(until, std::max(0.0, platform_.audio->untilVoiceEnds()));
    if (countsFrameTime_) until = std::min(until, countedChangeIn_);
    return until;
}

void Engine::applyPendingLoad()
{
    if (!pendingLoad_) return;
    // A screen whose files are still coming waits, and the current one goes on meanwhile (the
    // page shows how far the download is).
    if (!platform_.assets->screenReady(*pendingLoad_)) return;
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    checkpoint();
    std::unique_ptr<Scene> next;
    if (ahead_ && name == expected_) {
        next = std::move(ahead_);
        for (const auto& line : aheadSkipped_) log(line);
    }
    expected_.clear();
    ahead_.reset();
    aheadSkipped_.clear();
    buildAhead_ = false;
    if (!next) {
        try {
            SceneLoader loader(*platform_.assets, registry_);
            next = loader.load(name);
            for (const auto& line : loader.skipped()) log(line);
        } catch (const SceneError& e) {
            log(e.what());
            developerLog(e.what());
            return;
        }
    }
    // Keep-alive objects (the music) move over to the new screen with their scripts, which
    // go on running; what they referred to on the old screen counts as gone from now on. A
    // keep-alive object of the same name that the new screen brings takes over instead, so
    // none is ever there twice.
    if (scene_) {
        std::vector<Object*> kept;
        for (auto& up : scene_->objects) {
            if (!up || !up->keepAlive || up->parent()) continue;
            if (const Object* own = next->find(up->name, true); own && own->keepAlive) continue;
            kept.push_back(up.get());
            next->objects.push_back(std::move(up));
        }
        for (auto& [where, ref] : scene_->refs.objects)
            if (std::find(kept.begin(), kept.end(), ref->object) == kept.end()) ref->object = nullptr;
        std::erase_if(scene_->objects, [](const auto& o) { return !o; });
        endScene();
    }
    scene_ = std::move(next);
    shown_ = false;
    announced_.reset();
    previousSceneName_ = sceneName_;
    sceneName_ = name;
    pointer_ = {};
    pressLive_ = false;
    stalePress_ = stalePress_ || input_.mouseHeld;  // still down from this screen or an earlier one
    camera_ = scene_->camera;
    camera_.screen = screenSize();
    gui_.reset();
    clicks_.clear();
    overlaps_.clear();
    focus_.forget();
    trace().add("scene", name);
    if (platform_.renderer) platform_.renderer->screenChanged(spriteImages());
    for (auto& o : scene_->objects)
        for (auto& s : o->scripts) s->engine_ = this;
    for (std::size_t i = 0; i < scene_->objects.size(); ++i) {
        Object* o = scene_->objects[i].get();
        if (!o->activeInHierarchy()) continue;
        for (auto& s : o->scripts)
            if (!s->awoken_) { s->awoken_ = true; s->awake(); }
    }
}

}  // namespace qa
