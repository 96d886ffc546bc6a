// The frame loop, the loaded screen and everything scripts ask of the engine. Its jobs have
// classes of their own, which the engine owns and runs in the order below: ScreenSwitcher (screen
// loads, and the coming screen prepared ahead), PointerRouter (the frame's input and the pointer
// events), PlayClock (the time of play and the background), SceneDrawer (sprites, lines, texts),
// RandomStream (the seeded draws).
//
// Order of one frame (Engine::frame); in the background a frame does nothing:
//   1. keepers (engine/Keeper.h) take what their work off the main thread finished
//   2. the coming screen: one announced in the last frame is built from its file; one announced
//      before this screen's first frame was drawn is prepared now (its images), built in the next
//   3. the frame's time, then its input (a press that began on an earlier screen is hidden);
//      the trace, the timed waits and the sound take the time, the camera the screen's size
//   4. start steps of scripts that have not started yet
//   5. the keyboard's focus keys (the focus moved, or the focused button pressed as a tap: a
//      press now, its release in the next frame), then the pointer pass: the hit test runs
//      once (every tap test of the frame reads its answer), then pointer-over for the object
//      under the pointer, then press (or, while it is held, its drag step), drag begin, drag,
//      drop, drag end and release for the objects they concern; a slider pressed follows the
//      pointer
//   6. button clicks: listeners of the button released on (engine/Ui.h)
//   7. frame steps of all active scripts, in scene order
//   8. resume timed waits that are due, then overlap events of trigger colliders (engine/Overlaps.h)
//   9. lay out grids and put sliders' knobs at their values; on a screen's first frame, and
//      the first after a resize, a layout-only overlay pass (step 10 without drawing), so what
//      overlay steps place or write is in that picture; then draw the scene: sprites, line
//      strips, text components
//  10. overlay passes of all active scripts, then the outline of the keyboard's focus
//  11. resume end-of-frame waits
//  12. remove destroyed objects, then note what the scripts that count frame time count (how
//      long a still picture may be slept on)
//  13. the screen counts as shown; then a pending screen load is applied once its files
//      are all there: a checkpoint, the screen built ahead installed (or built now), keep-alive
//      objects moved over, the old screen ended, the new one in place (pointer, clicks and
//      focus start afresh) and its scripts' creation steps run
// The coming screen, where there is a renderer: one announced while a click plays (expectScene)
// has its images prepared at once (in step 2 of the next frame when it was announced before this
// screen's first frame was drawn) and is built in step 2 of the frame after, so step 13 only
// installs it. One asked for unannounced (loadScene: the back key, a game's end) has its images
// prepared when it is asked for, and is built in step 13.
// Keepers' checkpoints: a screen load, the background, quitting, the end of a question or a round.
//
// Time: the engine's time is the platform clock's less the time spent in the background. In the
// background (window hidden or minimized, app or page sent away) sound pauses and frames do
// nothing, so countdowns, timed waits and clips all hold and go on where they were.
// A window may sleep through a still picture; the frame after a sleep moves things by one
// frame's time, so what input starts then starts from its beginning. A screen whose scripts
// count frame time (countsFrameTime) is never slept on longer than what they count takes to
// change anything (countedChangeIn; a frame unless they say), and they count the whole time
// that passed (countedDeltaTime).
//
// Hit test: the pointer's screen point goes through the main camera to a world point and is
// tested against every enabled collider of an active object. From the frame after a finger
// lifts until a finger or the mouse points again, nothing is under the pointer. With several hits, the one drawn
// on top wins: higher sorting layer, then higher order, then the later object in the scene.
// A press belongs to the screen it began on (engine/PointerRouter.h).
#pragma once

#include "engine/Camera.h"
#include "engine/Focus.h"
#include "engine/Gui.h"
#include "engine/Keeper.h"
#include "engine/Object.h"
#include "engine/Overlaps.h"
#include "engine/PlayClock.h"
#include "engine/PointerRouter.h"
#include "engine/RandomStream.h"
#include "engine/Scene.h"
#include "engine/SceneDrawer.h"
#include "engine/ScreenSwitcher.h"
#include "engine/Script.h"
#include "engine/Sequence.h"
#include "platform/Platform.h"

#include <memory>
#include <optional>
#include <string>

namespace qa {

struct Tap {
    Object* hit = nullptr;  // the object under the pointer, if any
    bool released = false;  // mouse button 0 released, or touch 0 ended, this frame
};

class Engine {
public:
    Engine(Platform platform, const ScriptRegistry& registry);
    ~Engine();

    // Loads the first screen at once; false (with a log line) when it cannot be loaded.
    bool boot(const std::string& scene);
    void frame(const InputState& input);
    // Seconds from now for which the screen cannot change by itself: no timed wait falls due and
    // no clip ends before then (a screen load or an end-of-frame wait: 0). Input may still come.
    double quietFor() const;
    // The app slept through a still stretch: unless the screen counts frame time, the next
    // frame moves things by one frame's time, not by the whole stretch.
    void resumeAfterWait() { clock_.resumeAfterWait(); }
    // The app went into the background (true) or came back (false): sound and time hold meanwhile.
    void setBackground(bool background);
    bool inBackground() const { return clock_.inBackground(); }
    static constexpr double kFrameTime = PlayClock::kFrameTime;  // a frame at the usual rate

    // Screens
    // Applied at the end of the frame. A screen nobody announced (the back key, a game's end)
    // is announced here, so its images are prepared while this frame finishes.
    void loadScene(const std::string& name);
    // Screen `name` is about to be loaded (a click plays first): its images may be prepared
    // meanwhile, and the screen built (in the next frame). Announced before this screen's first
    // frame is drawn, it is prepared in the frame after, so that first frame is not slowed by it.
    void expectScene(const std::string& name);
    const std::string& sceneName() const { return screens_.name(); }
    const std::string& previousSceneName() const { return screens_.previousName(); }  // "" on the first screen
    bool sceneExists(const std::string& name);
    void quit();
    bool quitting() const { return quit_; }

    // What the run keeps beside the screens, made on first use (T is built from the engine).
    template <class T> T& keeper()
    {
        for (auto& k : keepers_)
            if (auto* kept = dynamic_cast<T*>(k.get())) return *kept;
        keepers_.push_back(std::make_unique<T>(*this));
        return static_cast<T&>(*keepers_.back());
    }
    // A question or a round has ended (also called for a screen load, the background and quitting).
    void checkpoint();
    void clearQuit() { quit_ = false; }

    // Objects
    Object* find(const std::string& name) const;  // active objects only
    Object* findIncludingInactive(const std::string& name) const;
    std::vector<Object*> findWithTag(const std::string& tag) const;  // shown objects, in scene order
    Object* instantiate(const Object& original, Vec3 position);
    void destroy(Object* object);
    Scene* scene() const { return scene_.get(); }

    // Input, time, randomness
    const InputState& input() const { return router_.input(); }
    const PointerState& pointer() const { return router_.pointer(); }
    Tap tapTest() const { return {pointer().hit, pointer().released}; }
    // The object drawn on top under a screen point; `skip` and its children are passed over.
    Object* hitTest(Vec2 screenPoint, const Object* skip = nullptr) const;
    // The screen point a tap on `object` aims at: the centre of its collider.
    Vec2 tapPoint(const Object& object) const;
    // The screen box around its collider; none without one.
    std::optional<Rect> colliderBox(const Object& object) const;
    // The button the keyboard's focus is on while its outline shows (engine/Focus.h).
    const Object* focused() const { return focus_.focused(); }
    static constexpr float kDragThreshold = PointerRouter::kDragThreshold;  // screen pixels the held pointer moves before a drag begins
    // Seconds since the last frame; after the window slept on a still picture, one frame's.
    float deltaTime() const { return clock_.deltaTime(); }
    // Seconds since the last frame, sleeps included: what a script that counts frame time counts.
    float countedDeltaTime() const { return clock_.countedDeltaTime(); }
    double time() const { return clock_.time(); }  // seconds of play: the clock less the background
    int randomRange(int minInclusive, int maxExclusive);
    // The same, from a stream of its own: for draws that must leave the screens' sequence as it
    // is (the parents' gate asks its questions from it), repeatable under the same seed.
    int sideRandomRange(int minInclusive, int maxExclusive);
    void seed(unsigned seed)
    {
        rng_.seed(seed);
        sideRng_.seed(seed ^ 0x9e3779b9u);
    }
    RunningPlatform runningPlatform() const { return platform_.running; }
    bool canQuit() const { return platform_.canQuit; }

    // Audio through an object's audio source
    void play(Object& object);
    // Until its clip's length has passed on the engine's clock, unless stopped before (music:
    // until it is stopped).
    bool isPlaying(const Object& object) const;
    void setVolume(Object& object, float volume);  // the source's volume, also of what it plays now
    double clipLength(const std::string& clip) const;

    // Diagnostics and effects
    void log(const std::string& line);
    Trace& trace() { return *platform_.trace; }

    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    Gui& gui() { return gui_; }
    Object* selectedObject() const { return clicks_.selected(); }  // the button clicked last
    Platform& platform() { return platform_; }
    Scheduler& scheduler() { return scheduler_; }
    Size screenSize() const;

    static constexpr float kPixelsPerUnit = 80;  // sprites at 1:1 on the 800-pixel-high reference screen
    Vec2 spriteSize(const Object& object) const;  // world units, before scale

private:
    void applyPendingLoad();
    void startScripts();
    void layOutOverlays();
    void draw();
    void endScene();
    void removeDestroyed();
    void noteFrameTimeCounting();  // what the active scripts count in frame time, for the clock
    bool anyScriptUnstarted() const;
    template <class F> void forEachActiveScript(F&& f);

    Platform platform_;
    const ScriptRegistry& registry_;
    std::vector<std::unique_ptr<Keeper>> keepers_;
    std::unique_ptr<Scene> scene_;
    ScreenSwitcher screens_;
    PlayClock clock_;
    PointerRouter router_;
    SceneDrawer drawer_;
    Size laidOutFor_;  // the screen size of the last layout-only overlay pass
    Scheduler scheduler_;
    Camera camera_;
    Gui gui_;
    ClickTracker clicks_;
    KeyboardFocus focus_;
    OverlapTracker overlaps_;
    SliderDrive sliders_;
    bool quit_ = false;
    RandomStream rng_;
    RandomStream sideRng_;
};

}  // namespace qa
