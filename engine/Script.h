// Base of every screen script: the steps the engine calls, all empty by default.
#pragma once

#include "engine/Fields.h"
#include "engine/Sequence.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qa {

class Engine;
class Object;
class Scene;
class Assets;

// Handed to scripts by the content checker, for faults that only the script can see.
struct ContentCheck {
    const Scene& scene;
    Assets& assets;
    std::string where;  // scene file, object and script
    std::vector<std::string>& faults;
    void fail(const std::string& what) { faults.push_back(where + ": " + what); }
};

class Script {
public:
    virtual ~Script() = default;

    virtual void fields(Fields&) {}  // editor fields, read from the scene file
    virtual void awake() {}          // creation: every object of the screen exists
    virtual void start() {}          // before the first frame step
    virtual void update() {}         // once per frame
    virtual void onGUI() {}          // overlay pass
    virtual void onMouseOver() {}    // every frame the pointer is over this object's collider
    // The press of the primary button (or the first finger), for the object it began on:
    virtual void onMouseDown() {}    // the press began over this object's collider
    virtual void onMouseDrag() {}    // every later frame while that press stays held
    virtual void onMouseUp() {}      // that press ended (released anywhere, or the touch cancelled)
    virtual void onBeginDrag() {}    // the held pointer moved far enough from where it went down
    virtual void onDrag() {}         // the pointer moved during the drag
    virtual void onEndDrag() {}      // the drag ended, after any drop
    // For the object under the pointer when a drag of `dragged` ends on it with a release.
    virtual void onDrop(Object& /*dragged*/) {}
    virtual void onTriggerEnter(Object&) {}
    virtual void onTriggerExit(Object&) {}
    virtual void onTriggerStay(Object&) {}  // every frame the overlap of a trigger collider lasts
    virtual void onDestroy() {}
    virtual void checkContent(ContentCheck&) const {}  // what --check-content verifies beyond the fields
    // True while the frame step counts frame time (a countdown, a slide): the window then sleeps
    // on a still picture no longer than countedChangeIn(), and the frame after a sleep gets the
    // whole time that passed, so no time goes uncounted.
    virtual bool countsFrameTime() const { return false; }
    // Of a script that counts frame time: the seconds before what it counts next changes what is
    // seen or done (a countdown's next shown value, its end). One frame unless it knows better.
    virtual double countedChangeIn() const { return 1.0 / 60.0; }

    Object& gameObject() const { return *object_; }
    Engine& engine() const { return *engine_; }
    const std::string& className() const { return class_; }

    // Runs `seq` now up to its first wait; it ends when this script ends.
    void startCoroutine(Sequence seq);

    bool enabled = true;

private:
    friend class Engine;
    friend class PointerRouter;
    friend class SceneLoader;
    friend class ScriptRegistry;
    Object* object_ = nullptr;
    Engine* engine_ = nullptr;
    std::string class_;
    bool awoken_ = false;
    bool started_ = false;
};

// Script classes by the names the scene files use.
class ScriptRegistry {
public:
    using Factory = std::function<std::unique_ptr<Script>()>;
    template <class T> void add(const std::string& name) { factories_[name] = [] { return std::make_unique<T>(); }; }
    std::unique_ptr<Script> create(const std::string& name) const;
    bool has(const std::string& name) const { return factories_.count(name) != 0; }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace qa
