/*
 * Drives the run one frame at a time over a single loaded scene, which the engine owns and which
 * may be null, so the walks over its objects test for that first. The play time read at the start
 * of a frame is handed to the waits and the sound, and the camera's screen size to the hit test,
 * the layout and the drawing. Changes to the scene are put off: destroy() only marks and
 * loadScene() only asks, and both are carried out at the end of frame(), after the steps that hold
 * object pointers.
 */
#include "engine/Engine.h"

#include "platform/ClipLength.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <limits>

namespace qa {

// The initialisers run in the order the members are declared: platform_ comes before clock_, which
// reads platform_.clock. The registry is kept by reference and must outlive the engine.
Engine::Engine(Platform platform, const ScriptRegistry& registry)
    : platform_(platform), registry_(registry), screens_(*this, registry), clock_(platform_.clock)
{
    gui_.attach(platform_.renderer, platform_.trace);
}

Engine::~Engine()
{
    // Scripts get their onDestroy() while the keepers still exist, so what they hand over there is
    // covered by the checkpoint that follows. The keepers are cleared by hand because, declared
    // early, they would otherwise be destroyed after the screens, the clock and the scheduler.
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
    // At most a quarter of the height is given up: of 800 pixels, a 90-pixel banner leaves 710 and
    // a 300-pixel one still leaves 600.
    if (platform_.ads) s.h -= std::min(platform_.ads->bannerHeight(), s.h / 4);
    return s;
}

// Applies the load in the same call instead of at the end of a frame. A first screen that cannot
// be built leaves scene_ null, hence the result.
bool Engine::boot(const std::string& scene)
{
    loadScene(scene);
    applyPendingLoad();
    return scene_ != nullptr;
}

bool Engine::sceneExists(const std::string& name) { return platform_.assets->exists(SceneLoader::scenePath(name)); }

void Engine::loadScene(const std::string& name) { screens_.load(name); }

void Engine::expectScene(const std::string& name) { screens_.expect(name); }

// Raises a flag only; the frame under way runs on without drawing. Repeated calls checkpoint again
// but trace once, until clearQuit() lowers the flag.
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
    // Indexes instead of iterators, because f may add objects and so move the vector's storage.
    // The second bound holds if the list becomes shorter than the count taken before the walk.
    for (std::size_t i = 0; i < count && i < scene_->objects.size(); ++i) {
        Object* o = scene_->objects[i].get();
        if (!o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->scripts.size(); ++k) {
            Script* s = o->scripts[k].get();
            if (s->enabled && s->started_) f(*s);
        }
    }
}

void Engine::setBackground(bool background)
{
    // Repeated notices of the same state end here, so the clock, the sound and the trace see each
    // change once.
    if (background == clock_.inBackground()) return;
    double wall = platform_.clock->now();
    clock_.setBackground(background, wall);
    if (platform_.audio) platform_.audio->pause(background);
    trace().setTime(wall);
    trace().add("background", background ? "on" : "off");
    if (background) checkpoint();
}

void Engine::frame(const InputState& input)
{
    if (clock_.inBackground()) return;  // nothing moves, nothing is drawn
    for (auto& k : keepers_) k->frame();
    screens_.frame();
    double now = clock_.beginFrame();
    router_.takeInput(input);
    // The trace is stamped with the platform's clock, which runs on in the background; the waits
    // and the sound take the play time in `now`.
    trace().setTime(platform_.clock->now());
    scheduler_.setNow(now);
    platform_.audio->tick(now);
    // Set before the pointer pass, since hitTest() turns screen points into world points through
    // this size.
    camera_.screen = screenSize();

    // Must come before the update walk, which visits started scripts only; an object made in the
    // last frame thus has its start() before its first update().
    startScripts();
    focus_.frame(*this, router_.input());
    router_.pass(*this);
    sliders_.frame(router_.input(), router_.pointer().hit, camera_);
    clicks_.frame(*this);
    forEachActiveScript([](Script& s) { s.update(); });
    scheduler_.resumeTimed(now);
    overlaps_.frame(*this);
    ui::layoutGrids(*this);
    if (scene_)
        for (auto& o : scene_->objects)
            if (o->slider) SliderDrive::layout(*o);
    if (!screens_.shown() || camera_.screen != laidOutFor_) layOutOverlays();
    if (!quit_) draw();  // the window closes before a frame drawn now would be seen
    scheduler_.resumeEndOfFrame();
    removeDestroyed();
    noteFrameTimeCounting();
    screens_.setShown();
    applyPendingLoad();
}

// Passes on the soonest change any counting script expects: reports of 2 and 0.5 seconds give 0.5,
// and a negative one counts as 0. With no such script the time stays infinite.
void Engine::noteFrameTimeCounting()
{
    bool counts = false;
    double changeIn = std::numeric_limits<double>::infinity();
    forEachActiveScript([&](Script& s) {
        if (!s.countsFrameTime()) return;
        counts = true;
        changeIn = std::min(changeIn, std::max(0.0, s.countedChangeIn()));
    });
    clock_.noteCounting(counts, changeIn);
}

// Uses the same conditions as startScripts(), so a disabled script or an inactive object does not
// keep the window awake.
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

// The size is read anew on each turn, so objects made by an awake() or start() are started in this
// same pass. Scripts already awoken by a load or by instantiate() get start() alone. Each flag is
// raised before its call, so a step runs once.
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
    // A size set on the sprite wins as soon as one side is not zero. Otherwise the image decides:
    // 160 by 80 pixels make 2 by 1 world units.
    if (o.sprite->size.x != 0 || o.sprite->size.y != 0) return o.sprite->size;
    auto px = platform_.assets->imageSize(o.sprite->sprite);
    if (!px) return {};
    return {px->w / kPixelsPerUnit, px->h / kPixelsPerUnit};
}

// What the overlay passes place and write (objects pinned to a corner, labels' texts) is in
// the first picture of a screen, and in the first after a resize, not only in the next one.
void Engine::layOutOverlays()
{
    laidOutFor_ = camera_.screen;
    if (!scene_) return;
    // On these frames onGUI() runs here and again in draw(), so overlay steps must bear being
    // called twice. The mode has to be switched off again or draw() would only lay out.
    gui_.layoutOnly(true);
    forEachActiveScript([&](Script& s) { gui_.beginPass(); s.onGUI(); });
    gui_.layoutOnly(false);
}

void Engine::draw()
{
    Renderer* r = platform_.renderer;
    gui_.attach(r, platform_.trace);
    if (!r || !scene_) {
        // Overlay passes run without a renderer too, so scripts that act in onGUI() behave the
        // same in a run without a window.
        if (scene_) {
            gui_.beginPass();
            forEachActiveScript([&](Script& s) { gui_.beginPass(); s.onGUI(); });
        }
        return;
    }
    r->begin(camera_.background);
    drawer_.drawScene(*this, *r, *scene_);
    forEachActiveScript([&](Script& s) { gui_.beginPass(); s.onGUI(); });
    drawer_.drawFocusRing(*r, camera_, focus_.ring(*this));
    r->end();
}

namespace {
// True for root itself as well as for everything below it.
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
            // A circle stays a circle under uneven scale by taking the larger side: radius 1 at
            // scale (2, -3) reaches 3 units.
            float r = c.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            float dx = w.x - cx, dy = w.y - cy;
            inside = r > 0 && dx * dx + dy * dy <= r * r;
        } else {
            Vec2 size = c.fromSprite ? spriteSize(o) : c.size;
            // Absolute scales keep a mirrored object hittable: a 2 by 1 box at scale (-1.5, 2) has
            // half sizes 1.5 and 1. A size of zero is never hit.
            float hw = size.x * std::fabs(scale.x) / 2, hh = size.y * std::fabs(scale.y) / 2;
            inside = hw > 0 && hh > 0 && w.x >= cx - hw && w.x <= cx + hw && w.y >= cy - hh && w.y <= cy + hh;
        }
        if (!inside) continue;
        // Objects without a sprite compete as layer 0, order 0. The >= below lets the later of two
        // equals win, so the order of the scene's list matters.
        int layer = o.sprite ? o.sprite->layer : 0, order = o.sprite ? o.sprite->order : 0;
        if (!best || layer > bestLayer || (layer == bestLayer && order >= bestOrder)) {
            best = &o;
            bestLayer = layer;
            bestOrder = order;
        }
    }
    return best;
}

// Unlike hitTest(), it also answers for disabled colliders and inactive objects.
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
    // World y grows upwards and screen y downwards, so the top left corner takes cy + hh. With the
    // camera at the origin, size 5 and a 1280 by 800 screen, a 2 by 1 box at the origin gives x
    // 560, y 360, 160 wide and 80 high.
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

int Engine::randomRange(int minInclusive, int maxExclusive) { return rng_.range(minInclusive, maxExclusive); }

int Engine::sideRandomRange(int minInclusive, int maxExclusive) { return sideRng_.range(minInclusive, maxExclusive); }

void Engine::play(Object& object)
{
    if (!object.audio) return;
    AudioSource& a = *object.audio;
    // An object has one voice at a time, and 0 means none. With an empty clip, play() therefore
    // just stops the old sound.
    if (a.voice) platform_.audio->stop(a.voice);
    a.voice = 0;
    if (a.clip.empty()) return;
    a.voice = a.stream ? platform_.audio->stream(a.clip, a.volume) : platform_.audio->play(a.clip, a.volume);
    // Play time, not the device's: a 1.5 second clip begun at 10 ends at 11.5, later on the wall
    // clock if the app was in the background meanwhile.
    a.endsAt = clock_.time() + clipLength(a.clip);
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
    // The small margin absorbs rounding, so a wait as long as the clip finds it ended when it
    // resumes.
    if (!a.stream && clock_.time() >= a.endsAt - 1e-9) return false;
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
    // Marks where the new objects begin, both for undoing a failed copy and for waking the scripts
    // of a good one.
    std::size_t made = scene_->objects.size();
    if (scene_->sourceOf(&original)) {
        SceneLoader loader(*platform_.assets, registry_);
        try {
            copy = loader.copy(*scene_, original, original.parent(), screens_.name());
            for (const auto& line : loader.skipped()) log(line);
        } catch (const SceneError& e) {
            log(e.what());
            // What was made before the failure is marked and leaves the list at the end of the
            // frame.
            for (std::size_t i = made; i < scene_->objects.size(); ++i) destroy(scene_->objects[i].get());
            return nullptr;
        }
    } else {
        scene_->objects.push_back(std::make_unique<Object>(original.name));
        copy = scene_->objects.back().get();
        copy->setParent(original.parent());
    }
    // These values come from the original as it stands now, over whatever the loader set.
    copy->localScale = original.localScale;
    copy->sprite = original.sprite;
    copy->collider = original.collider;
    copy->text = original.text;
    copy->line = original.line;
    copy->slider = original.slider;
    if (copy->line) copy->line->id = 0;
    // With a shared voice, play() on the copy would stop the original's sound.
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
            // Set before awake(), which may already call on the engine. Scripts of inactive copies
            // are awoken by startScripts() once their object is active.
            s->engine_ = this;
            if (o.activeInHierarchy()) { s->awoken_ = true; s->awake(); }
        }
    }
    return copy;
}

// Marks the object and everything below it; the memory stays valid until removeDestroyed(), so
// pointers held during the frame can still be read.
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
            // Runs while all the objects still exist, so onDestroy() may look at others. Dropping
            // the owner keeps the scheduler from resuming a script that is gone.
            for (auto& s : o->scripts) { s->onDestroy(); scheduler_.dropOwner(s.get()); }
        }
    // Reads the flag through the object pointer, so it has to come before the objects are freed.
    std::erase_if(scene_->sources, [](const auto& p) { return p.first->destroyed; });
    router_.forgetDestroyed();
    // Children go first so no parent pointer dangles.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it)
        if ((*it)->destroyed) { if (auto* a = &(*it)->audio; *a && (*a)->voice) platform_.audio->stop((*a)->voice); it->reset(); }
    // Takes out the emptied slots and keeps the rest in order, which the hit test and the script
    // walks rely on.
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
    // Freed last, after every script's onDestroy(); sounds of keepAlive objects are left playing.
    scene_.reset();
}

double Engine::quietFor() const
{
    if (clock_.inBackground()) return std::numeric_limits<double>::infinity();
    if (screens_.loadPending() || anyScriptUnstarted()) return 0;  // a screen (or objects) not shown yet
    // A wait due at 12 with the time at 11.2 gives 0.8 seconds; a voice ending in 0.5 shortens
    // that to 0.5. The clock then applies its own limit.
    double until = std::max(0.0, scheduler_.nextDue() - clock_.now());
    if (platform_.audio) until = std::min(until, std::max(0.0, platform_.audio->untilVoiceEnds()));
    return clock_.sleepLimit(until);
}

void Engine::applyPendingLoad()
{
    std::optional<std::string> name = screens_.takeDue();
    if (!name) return;
    checkpoint();
    std::unique_ptr<Scene> next = screens_.build(*name);
    // A screen that cannot be built leaves the current one running untouched.
    if (!next) return;
    if (scene_) {
        // Kept objects must move before endScene(), which would otherwise call their onDestroy()
        // and free them.
        ScreenSwitcher::handOver(*scene_, *next);
        endScene();
    }
    scene_ = std::move(next);
    screens_.opened(*name);
    router_.screenChanged();
    camera_ = scene_->camera;
    // The line above replaced the whole camera, its screen size included.
    camera_.screen = screenSize();
    gui_.reset();
    // These trackers follow objects of the old screen, which are freed by now.
    clicks_.clear();
    overlaps_.clear();
    focus_.forget();
    trace().add("scene", *name);
    if (platform_.renderer) platform_.renderer->screenChanged(ScreenSwitcher::spriteImages(*scene_));
    // Every script gets its engine before the first awake(), so one script may call on another
    // there. Objects kept from the old screen are already awoken and are passed over below.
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
