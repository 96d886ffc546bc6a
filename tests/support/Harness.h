// Drives screens headless, frame by frame, as a child would: open a scene, tap objects by name,
// wait, and read back what was seen and heard from the trace.
#pragma once

#include "app/lib/App.h"
#include "base/DeveloperLog.h"
#include "engine/Engine.h"
#include "platform/BuildSettings.h"
#include "platform/FileAssets.h"
#include "platform/InputSynth.h"
#include "platform/VoiceClips.h"
#include "platform/headless/Headless.h"

#include <doctest/doctest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qa::test {

// The shipped assets, with extra scene files that a test writes in memory.
class FixtureAssets : public FileAssets {
public:
    explicit FixtureAssets(std::filesystem::path root) : FileAssets(std::move(root)) {}
    void addScene(const std::string& name, const std::string& json) { scenes_["scenes/" + name + ".json"] = json; }
    void addText(const std::string& path, const std::string& text) { scenes_[path] = text; }  // over a shipped file
    bool exists(const std::string& path) override { return scenes_.count(path) || FileAssets::exists(path); }
    std::optional<std::string> readText(const std::string& path) override
    {
        if (auto it = scenes_.find(path); it != scenes_.end()) return it->second;
        return FileAssets::readText(path);
    }
    // Screens whose files are still on their way, as in a page that downloads them later.
    std::set<std::string> coming;
    bool screenReady(const std::string& scene) override { return !coming.count(scene); }

private:
    std::map<std::string, std::string> scenes_;
};

inline std::string shippedAssets() { return QALAMORA_ASSET_DIR; }
// Whether this build names the parents' corner's web page and feedback address (./test's does;
// the Debian package's names none, and so shows neither button): the tests that follow those
// buttons out of the app are skipped without them.
inline bool addressesBuiltIn()
{
    return !buildSetting("QALAMORA_WEB_URL").value_or("").empty() && !buildSetting("QALAMORA_FEEDBACK_EMAIL").value_or("").empty();
}
// The parents' gate as a test scene's object, to put in its "objects".
std::string gateObject();
inline std::string fixtureAssets() { return std::string(QALAMORA_TEST_DATA) + "/assets"; }
// The names of the shipped screens, from their scene files.
std::vector<std::string> shippedScreens();
// What --check-content prints for these assets, with every screen script the app registers.
std::string contentReport(Assets& assets);

class Harness {
public:
    explicit Harness(std::string assetRoot = shippedAssets(), Size screen = {1280, 800}, std::string locale = "in");
    ~Harness();

    bool open(const std::string& scene);  // boots on `scene`; false when it cannot load
    // Opens a shipped screen with `language` as the stored choice and lets it settle one frame.
    void openIn(const std::string& scene, const std::string& language = "Indonesia");
    void frame();  // no new input: the pointer stays where it is
    void frame(const InputState& input);
    void frames(int n);
    void wait(double seconds);  // idle frames for that much simulated time
    void waitFor(const std::string& scene, double maxSeconds = 10);  // until that screen is loaded

    void tap(const std::string& objectName);  // press and release at its centre, one frame apart
    // Waits (up to `maxSeconds`) for the parents' gate to ask, then taps its answer as an adult.
    void passGate(double maxSeconds = 3);
    void press(Vec2 p);
    void move(Vec2 p);  // one frame with the pointer at p; a held button stays held
    void release(Vec2 p);
    void touch(TouchPhase phase, Vec2 p);
    void backKey();
    void focusKey(FocusKey key);  // one frame with that key (Tab, an arrow, Enter)
    // The microphone hears this WAV file from now on, as a device would, in simulated time.
    void hearFile(const std::filesystem::path& wav);
    Vec2 centreOf(const std::string& objectName);
    // Draws with the desktop's own renderer, off the screen (on a fresh engine: call it before a
    // screen is opened); picture() then reads back the last frame it drew.
    void drawForReal();
    Picture picture();

    Object* find(const std::string& name) { return engine->find(name); }
    Object& get(const std::string& name);
    const std::string& scene() const { return engine->sceneName(); }
    std::vector<std::string> clips() const;  // clip paths played, in order, leaving out the background music
    std::vector<std::string> texts(const std::string& label) const;  // texts shown by that label or object
    std::vector<std::string> logs() const { return trace.details("log"); }
    std::vector<std::string> scenes() const { return trace.details("scene"); }
    double now() { return clock.now(); }

    Trace trace;
    // What the app would write to standard error (a file it cannot read, ...) goes into the trace
    // as "stderr" lines, so the errors a test provokes on purpose do not fill the run's output.
    DeveloperLogCapture developerLines{[this](std::string_view line) { trace.add("stderr", std::string(line)); }};
    FixtureAssets assets;
    VoiceAssets voices{assets};  // the recordings kept over the assets, in a folder of the test's own
    HeadlessPlatform headless;
    SimulatedClock& clock = headless.clock;
    NullRenderer& renderer = headless.renderer;
    MemoryPreferences& prefs = headless.prefs;
    FixedLocale& locale = headless.locale;
    Platform& platform = headless.platform;
    ScriptRegistry registry;
    std::unique_ptr<Engine> engine;

private:
    std::unique_ptr<Microphone> microphone_;
    InputSynth synth_;  // the input of the last frame, carried into the next
    std::unique_ptr<Renderer> real_;
};

// What --check-content says of scene `scene` (a shipped one or one the test added): every
// screen script's own checks, run on the loaded scene.
inline std::vector<std::string> contentFaultsOf(Harness& h, const std::string& scene)
{
    SceneLoader loader(h.assets, h.registry, true);
    auto loaded = loader.load(scene);
    REQUIRE(loaded);
    std::vector<std::string> faults = loader.skipped();
    for (const auto& o : loaded->objects)
        for (const auto& s : o->scripts) {
            ContentCheck check{*loaded, h.assets, o->name, faults};
            s->checkContent(check);
        }
    return faults;
}

}  // namespace qa::test
