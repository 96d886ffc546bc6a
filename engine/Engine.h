// The frame loop, the loaded screen and everything scripts ask of the engine.
//
// Order of one frame (Engine::frame):
//   1. take the frame's input and time
//   2. start steps of scripts that have not started yet
//   3. pointer-over events for the object under the pointer
//   4. frame steps of all active scripts, in scene order
//   5. resume timed waits that are due
//   6. draw the scene: sprites, line strips, text components
//   7. overlay passes of all active scripts
//   8. resume end-of-frame waits
//   9. remove destroyed objects, then apply a pending screen load
//
// Hit test: the pointer's screen point goes through the main camera to a world point and is
// tested against every enabled collider of an active object. With several hits, the one drawn
// on top wins: higher sorting layer, then higher order, then the later object in the scene.
#pragma once

#include "engine/Camera.h"
#include "engine/Gui.h"
#include "engine/Object.h"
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

class Engine {
public:
    Engine(Platform platform, const ScriptRegistry& registry);
    ~Engine();

    // Loads the first screen at once; false (with a log line) when it cannot be loaded.
    bool boot(const std::string& scene);
    void frame(const InputState& input);

    // Screens
    void loadScene(const std::string& name);  // applied at the end of the frame
    const std::string& sceneName() const { return sceneName_; }
    bool sceneExists(const std::string& name);
    void quit();
    bool quitting() const { return quit_; }
    void clearQuit() { quit_ = false; }

    // Objects
    Object* find(const std::string& name) const;  // active objects only
    Object* findIncludingInactive(const std::string& name) const;
    Object* instantiate(const Object& original, Vec3 position);
    void destroy(Object* object);
    Scene* scene() const { return scene_.get(); }

    // Input, time, randomness
    const InputState& input() const { return input_; }
    Tap tapTest() const;
    Object* hitTest(Vec2 screenPoint) const;
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    int randomRange(int minInclusive, int maxExclusive);
    void seed(unsigned seed) { rng_.seed(seed); }
    RunningPlatform runningPlatform() const { return platform_.running; }
    bool canQuit() const { return platform_.canQuit; }

    // Audio through an object's audio source
    void play(Object& object);
    bool isPlaying(const Object& object) const;
    double clipLength(const std::string& clip) const;

    // Diagnostics and effects
    void log(const std::string& line);
    Trace& trace() { return *platform_.trace; }

    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    Gui& gui() { return gui_; }
    Platform& platform() { return platform_; }
    Scheduler& scheduler() { return scheduler_; }
    Size screenSize() const;

    static constexpr float kPixelsPerUnit = 80;  // sprites at 1:1 on the 800-pixel-high reference screen
    Vec2 spriteSize(const Object& object) const;  // world units, before scale

private:
    void applyPendingLoad();
    void startScripts();
    void draw();
    Rect coverBox(float w, float h) const;
    void endScene();
    void removeDestroyed();
    template <class F> void forEachActiveScript(F&& f);

    Platform platform_;
    const ScriptRegistry& registry_;
    std::unique_ptr<Scene> scene_;
    std::string sceneName_;
    std::optional<std::string> pendingLoad_;
    Scheduler scheduler_;
    Camera camera_;
    Gui gui_;
    InputState input_;
    double time_ = 0;
    double lastFrame_ = -1;
    float deltaTime_ = 0;
    bool quit_ = false;
    std::uint64_t lineIds_ = 0;
    std::mt19937 rng_{std::random_device{}()};
};

}  // namespace qa
