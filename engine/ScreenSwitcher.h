// Which screen is open, which is asked for, and which is coming. A load asked for during a frame
// is applied at its end. A screen announced before it opens (a click plays first) has its images
// prepared at once and is built from its file in the next frame, so opening it only installs it.
#pragma once

#include "engine/Scene.h"
#include "engine/Script.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qa {

class Engine;

class ScreenSwitcher {
public:
    ScreenSwitcher(Engine& engine, const ScriptRegistry& registry) : engine_(engine), registry_(registry) {}

    // A screen nobody announced (the back key, a game's end) is announced here.
    void load(const std::string& name);
    // Announced before the screen's first frame is drawn, it is prepared in the frame after.
    void expect(const std::string& name);
    // At the start of a frame: builds the screen announced in the last frame, and prepares one
    // announced before the first frame of this screen was drawn.
    void frame();
    bool loadPending() const { return pendingLoad_.has_value(); }
    // The screen asked for, once all its files are there; it is no longer pending then.
    std::optional<std::string> takeDue();
    // The screen `name`: the one built when it was announced, or built now; nothing (with a log
    // line) when it cannot be built.
    std::unique_ptr<Scene> build(const std::string& name);
    // Keep-alive objects (the music) move over from `from` to `next` with their scripts, which go
    // on running; what `from` referred to counts as gone from now on. A keep-alive object of the
    // same name that `next` brings takes over instead, so none is ever there twice.
    static void handOver(Scene& from, Scene& next);
    static std::vector<std::string> spriteImages(const Scene& scene);  // of every object, each once
    void opened(const std::string& name);

    const std::string& name() const { return name_; }
    const std::string& previousName() const { return previousName_; }  // "" on the first screen
    bool shown() const { return shown_; }  // the screen's first frame is drawn
    void setShown() { shown_ = true; }

private:
    void prepare(const std::string& name);  // what expect does, at once
    void buildAhead();  // the screen announced, in the frame after

    Engine& engine_;
    const ScriptRegistry& registry_;
    std::string name_;
    std::string previousName_;
    std::optional<std::string> pendingLoad_;
    std::string expected_;  // the screen last announced, until a screen opens
    // That screen, built from its file when it was announced (nothing when it could not be
    // built: loading it says why), and what its loader left out; opening it only installs it.
    std::unique_ptr<Scene> ahead_;
    std::vector<std::string> aheadSkipped_;
    bool buildAhead_ = false;  // announced in the last frame, built in this one
    bool shown_ = false;
    std::optional<std::string> announced_;  // announced before then, prepared in the frame after
};

}  // namespace qa
