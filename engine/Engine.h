// The frame loop, the loaded screen and everything scripts ask of the engine.
//
// Order of one frame (Engine::frame):
//   1. take the frame's input and time; a press that began on an earlier screen is hidden
//   2. start steps of scripts that have not started yet
//   3. the keyboard's focus keys (the focus moved, or the focused button pressed as a tap: a
//      press now, its release in the next frame), then the pointer pass: the hit test runs
//      once (every tap test of the frame reads its answer), then pointer-over for the object
//      under the pointer, then press, drag begin, drag, drop, drag end and release for the
//      objects they concern; a slider pressed follows the pointer
//   4. button clicks: listeners of the button released on (engine/Ui.h)
//   5. frame steps of all active scripts, in scene order
//   6. resume timed waits that are due, then overlap events of trigger colliders (engine/Overlaps.h)
//   7. lay out grids and put sliders' knobs at their values; on a screen's first frame, and
//      the first after a resize, a layout-only overlay pass (step 8 without drawing), so what
//      overlay steps place or write is in that picture; then draw the scene: sprites, line
//      strips, text components
//   8. overlay passes of all active scripts, then the outline of the keyboard's focus
//   9. resume end-of-frame waits
//  10. remove destroyed objects, then apply a pending screen load
// Keepers (engine/Keeper.h) take what their work off the main thread finished before step 1;
// a screen load, the background and quitting are their checkpoints.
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
//
// A press belongs to the screen it began on. When a screen loads while the button or finger is
// still down, the scripts of the new screen see no held button, no release and no touch of that
// press, and no press events; the next press starts afresh.
#pragma once

#include "engine/Camera.h"
#include "engine/Focus.h"
#include "engine/Gui.h"
#include "engine/Keeper.h"
#include "engine/Object.h"
#include "engine/Overlaps.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/Sequence.h"
#include "platform/Platform.h"

#include <memory>
#include <optional>
#include <random>
#include <string>

namespace qa {

struct Tap {
    Object* hit = nullptr;  // the object under the pointer, if any
    bool released = false;  // mouse button 0 released, or touch 0 ended, this frame
};

// What the pointer did in this frame, worked out once in the pointer pass.
struct PointerState {
    Vec2 position;           // screen pixels, origin top-left
    bool pressed = false;    // the primary button (or the first finger) went down this frame
    bool held = false;
    bool released = false;   // the button was released, or the first touch ended, this frame
    Object* hit = nullptr;   // the object under the pointer
    Object* pressedOn = nullptr;  // the object the press began on, until the frame after it ends
    Object* dragged = nullptr;    // the object of a drag that began, until the frame after it ends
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
    void resumeAfterWait() { waited_ = true; }
    // The app went into the background (true) or came back (false): sound and time hold meanwhile.
    void setBackground(bool background);
    bool inBackground() const { return background_; }
    static constexpr double kFrameTime = 1.0 / 60.0;  // a frame at the usual rate

    // Screens
    // Applied at the end of the frame. A screen nobody announced (the back key, a game's end)
    // is announced here, so its images are prepared while this frame finishes.
    void loadScene(const std::string& name);
    // Screen `name` is about to be loaded (a click plays first): its images may be prepared
    // meanwhile, and the screen built (in the next frame). Announced before this screen's first
    // frame is drawn, it is prepared in the frame after, so that first frame is not slowed by it.
    void expectScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    const std::string& previousSceneName() const { return previousSceneName_; }  // "" on the first screen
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
    const InputState& input() const { return input_; }
    const PointerState& pointer() const { return pointer_; }
    Tap tapTest() const { return {pointer_.hit, pointer_.released}; }
    // The object drawn on top under a screen point; `skip` and its children are passed over.
    Object* hitTest(Vec2 screenPoint, const Object* skip = nullptr) const;
    // The screen point a tap on `object` aims at: the centre of its collider.
    Vec2 tapPoint(const Object& object) const;
    // The screen box around its collider; none without one.
    std::optional<Rect> colliderBox(const Object& object) const;
    // The button the keyboard's focus is on while its outline shows (engine/Focus.h).
    const Object* focused() const { return focus_.focused(); }
    static constexpr float kDragThreshold = 10;  // screen pixels the held pointer moves before a drag begins
    // Seconds since the last frame; after the window slept on a still picture, one frame's.
    float deltaTime() const { return deltaTime_; }
    // Seconds since the last frame, sleeps included: what a script that counts frame time counts.
    float countedDeltaTime() const { return countedDeltaTime_; }
    double time() const { return time_; }  // seconds of play: the clock less the background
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
    void prepareScene(const std::string& name);  // what expectScene does, at once
    void buildAhead();  // the screen announced, in the frame after
    std::vector<std::string> spriteImages() const;  // of every object of the screen, each once
    void takeInput(const InputState& input);
    void startScripts();
    void pointerPass();
    template <class F> void send(Object* object, F&& step);
    void layOutOverlays();
    void draw();
    void drawSprite(Renderer& r, const Object& o);
    void drawLine(Renderer& r, Object& o);
    void drawText(Renderer& r, Object& o);
    void drawFocusRing(Renderer& r);
    static std::optional<TextDraw> textDraw(const Camera& camera, const Object& o);  // nothing for an empty or flat text
    Rect coverBox(float w, float h) const;
    void trackFingerLift();
    void endScene();
    void removeDestroyed();
    void noteFrameTimeCounting();  // countsFrameTime_ and countedChangeIn_ of the active scripts
    bool anyScriptUnstarted() const;
    double playTime() const;
    template <class F> void forEachActiveScript(F&& f);

    Platform platform_;
    const ScriptRegistry& registry_;
    std::vector<std::unique_ptr<Keeper>> keepers_;
    std::unique_ptr<Scene> scene_;
    std::string sceneName_;
    std::string previousSceneName_;
    std::optional<std::string> pendingLoad_;
    std::string expected_;  // the screen last announced, until a screen opens
    // That screen, built from its file when it was announced (nothing when it could not be
    // built: loading it says why), and what its loader left out; opening it only installs it.
    std::unique_ptr<Scene> ahead_;
    std::vector<std::string> aheadSkipped_;
    bool buildAhead_ = false;  // announced in the last frame, built in this one
    bool shown_ = false;  // the screen's first frame is drawn
    Size laidOutFor_;     // the screen size of the last layout-only overlay pass
    std::optional<std::string> announced_;  // announced before then, prepared in the frame after
    Scheduler scheduler_;
    Camera camera_;
    Gui gui_;
    ClickTracker clicks_;
    KeyboardFocus focus_;
    OverlapTracker overlaps_;
    SliderDrive sliders_;
    bool fingerLifting_ = false;  // touch 0 ended or was cancelled in the last frame
    bool fingerGone_ = false;     // since then no finger and no mouse has pointed anywhere
    Vec2 liftedAt_;
    InputState input_;
    PointerState pointer_;
    Vec2 pressPoint_;           // where the current press went down
    Vec2 dragLast_;             // the pointer when the drag last moved
    bool pressLive_ = false;    // a press of this screen is down
    bool stalePress_ = false;   // the button is still down from a press on an earlier screen
    double time_ = 0;
    double lastFrame_ = -1;
    float deltaTime_ = 0;
    float countedDeltaTime_ = 0;
    bool quit_ = false;
    bool waited_ = false;
    bool countsFrameTime_ = false;  // a script of the screen counted frame time in the last frame
    double countedChangeIn_ = 0;    // then: the soonest any of them changes what it shows
    bool background_ = false;
    double backgroundSince_ = 0;  // clock time
    double backgroundTotal_ = 0;  // clock seconds spent in the background before that
    std::uint64_t lineIds_ = 0;
    std::vector<Vec2> linePoints_;  // a line's screen points, kept between lines and frames
    std::mt19937 rng_{std::random_device{}()};
    std::mt19937 sideRng_{std::random_device{}()};
};

}  // namespace qa
