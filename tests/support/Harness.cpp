/*
 * Steps the real engine over a headless platform, one fixed slice of simulated time per frame, so
 * that tests run without a window or waiting. Input helpers shape the synthetic input and pass it
 * to frame(), which runs the engine and then advances the clock; waiting is just many such frames.
 * What was heard and shown is read back from the trace. The engine copies the platform when it is
 * built, so swapping the microphone or renderer means building a new engine, and that has to come
 * before a screen is opened.
 */
#include "tests/support/Harness.h"

#include "engine/ObjectNames.h"
#include "frame/ParentsGate.h"
#include "platform/WavMicrophone.h"
#include "platform/sdl/SdlBackend.h"

#include <doctest/doctest.h>

#include <cstdio>
#include <cstdlib>

namespace qa::test {

Harness::Harness(std::string assetRoot, Size screen, std::string localeCode)
    : assets(std::move(assetRoot)), headless(voices, trace, screen, std::move(localeCode))
{
    // Set before the engine is built, because a later change to the platform would not reach the
    // engine's copy.
    platform.voices = &voices;
    resetAppValues();
    registerScripts(registry);
    engine = std::make_unique<Engine>(platform, registry);
    // A fixed seed makes the engine's random choices the same in each run.
    engine->seed(12345);
}

Harness::~Harness()
{
    // The engine goes first, as its copy of the platform may still point at the real renderer,
    // which is freed two lines below.
    engine.reset();
    platform.renderer = nullptr;
    real_.reset();
    resetAppValues();
}

bool Harness::open(const std::string& scene) { return engine->boot(scene); }

void Harness::hearFile(const std::filesystem::path& wav)
{
    microphone_ = std::make_unique<WavMicrophone>(wav, clock, trace);
    platform.microphone = microphone_.get();
    engine = std::make_unique<Engine>(platform, registry);  // the engine keeps its own copy of the platform
    engine->seed(12345);
}

void Harness::openIn(const std::string& scene, const std::string& language)
{
    // Stored before the screen opens, so that it is already there when the scripts start.
    prefs.set("language", language);
    REQUIRE(open(scene));
    frame();
}

void Harness::frame(const InputState& input)
{
    // Input handed in directly also becomes the synth's state, so a following frame() without
    // input carries on from it.
    synth_.reset(input);
    engine->frame(input);
    // The clock moves after the engine has run: the frame sees the time at its start, and now()
    // afterwards gives that of the next.
    clock.advance(kFrameTime);
}

void Harness::frame()
{
    synth_.beginFrame();
    frame(synth_.state());
}

void Harness::frames(int n)
{
    for (int i = 0; i < n; ++i) frame();
}

// Rounded to the nearest whole frame; less than half a frame, or a negative time, runs none.
void Harness::wait(double seconds) { frames(int(std::lround(seconds / kFrameTime))); }

void Harness::waitFor(const std::string& scene, double maxSeconds)
{
    // The name is tested before each frame, so a screen already open costs no time.
    for (double t = 0; t < maxSeconds && engine->sceneName() != scene; t += kFrameTime) frame();
    REQUIRE(engine->sceneName() == scene);
}

Vec2 Harness::centreOf(const std::string& name) { return engine->tapPoint(get(name)); }

Object& Harness::get(const std::string& name)
{
    Object* o = engine->find(name);
    REQUIRE_MESSAGE(o, "no object '" << name << "' is shown on '" << engine->sceneName() << "'");
    return *o;
}

void Harness::tap(const std::string& name)
{
    // The point is taken once, so the release lands where the press did even if the press moves or
    // removes the object.
    Vec2 p = centreOf(name);
    press(p);
    release(p);
}

void Harness::passGate(double maxSeconds)
{
    ParentsGate* gate = nullptr;
    // The gate is looked for before each frame; the loop ends as soon as one asks or the time is
    // used up.
    for (double waited = 0; !(gate = ParentsGate::asking(*engine)) && waited < maxSeconds; waited += kFrameTime) frame();
    REQUIRE_MESSAGE(gate, "the parents' gate did not ask on '" << engine->sceneName() << "'");
    // The answer is typed digit by digit from the left: 42 taps key 4, then key 2, two frames
    // each.
    for (char d : std::to_string(gate->answer())) tap(names::kGateKeys[d - '0']);
}

std::string contentReport(Assets& assets)
{
    ScriptRegistry registry;
    registerScripts(registry);
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    REQUIRE(out);
    checkContent(assets, registry, out);
    // The buffer and its size are only settled once the stream is closed; the buffer then belongs
    // to the caller, hence the free below.
    std::fclose(out);
    std::string report(text, size);
    std::free(text);
    return report;
}

std::vector<std::string> shippedScreens()
{
    FileAssets shipped(shippedAssets());
    const std::string ext[] = {".json"};
    std::vector<std::string> names;
    for (const auto& file : shipped.list("scenes", ext)) {
        std::string name = file.substr(file.rfind('/') + 1);
        // Drops the five characters of ".json": "scenes/puzzle memory.json" becomes "puzzle
        // memory".
        names.push_back(name.substr(0, name.size() - 5));
    }
    return names;
}

std::string gateObject()
{
    std::string keys;
    // Keys 0 to 9 stand in a row from x = -5 to x = 4. Each piece starts with a comma because it
    // is appended after gate_close in the list of children.
    for (int d = 0; d < 10; ++d)
        keys += std::string(R"(, {"name": "gate_)") + char('0' + d) + R"(", "position": [)" + std::to_string(d - 5) +
                R"(, -2], "sprite": {"image": "sprites/square.png", "layer": 202}, "collider": "sprite"})";
    return R"({"name": "parents_gate", "sprite": {"image": "sprites/square.png", "layer": 200, "size": [60, 40]},
        "collider": {"box": [60, 40]}, "scripts": [{"class": "ParentsGate", "question": "gate_question", "typed": "gate_typed"}],
        "children": [{"name": "gate_question", "position": [0, 2], "text": {"text": ""}},
                     {"name": "gate_typed", "position": [0, 1], "text": {"text": ""}},
                     {"name": "gate_close", "position": [4, 3], "sprite": {"image": "sprites/square.png", "layer": 202},
                      "collider": "sprite"})" + keys + "]}";
}

void Harness::press(Vec2 p)
{
    synth_.beginFrame();
    // The button stays down in later frames until release() lifts it, which is how a drag is made
    // with move().
    synth_.button(p, true);
    frame(synth_.state());
}

void Harness::move(Vec2 p)
{
    synth_.beginFrame();
    synth_.move(p);
    frame(synth_.state());
}

void Harness::release(Vec2 p)
{
    synth_.beginFrame();
    synth_.button(p, false);
    frame(synth_.state());
}

void Harness::touch(TouchPhase phase, Vec2 p)
{
    synth_.beginFrame();
    synth_.touch(phase, p);
    frame(synth_.state());
}

void Harness::backKey()
{
    synth_.beginFrame();
    synth_.backKey();
    frame(synth_.state());
}

void Harness::focusKey(FocusKey key)
{
    synth_.beginFrame();
    synth_.focusKey(key);
    frame(synth_.state());
}

std::vector<std::string> Harness::clips() const
{
    std::vector<std::string> out;
    // A clip line holds the path, a tab and a second field; lines whose second field is "music"
    // are dropped.
    for (const auto& d : trace.details("clip"))
        if (d.substr(d.find('\t') + 1) != "music") out.push_back(d.substr(0, d.find('\t')));
    return out;
}

std::vector<std::string> Harness::texts(const std::string& label) const
{
    std::vector<std::string> out;
    for (const auto& d : trace.details("text")) {
        auto tab = d.find('\t');
        // Split at the first tab only, so a tab inside the shown text survives.
        if (d.substr(0, tab) == label) out.push_back(d.substr(tab + 1));
    }
    return out;
}


void Harness::drawForReal()
{
    real_ = makeOffscreenRenderer(headless.renderer.screenSize(), assets);
    REQUIRE(real_);
    // The platform only borrows the renderer; real_ owns it and must outlive the engine built
    // next.
    platform.renderer = real_.get();
    engine = std::make_unique<Engine>(platform, registry);
}

Picture Harness::picture()
{
    Picture out;
    REQUIRE(platform.renderer);
    REQUIRE(platform.renderer->capture(out));
    // Three bytes per pixel with no padding: 1280 x 800 gives 3,072,000.
    REQUIRE(out.rgb.size() == std::size_t(out.size.w) * std::size_t(out.size.h) * 3);
    return out;
}

}  // namespace qa::test
