#include "tests/support/Harness.h"

#include <doctest/doctest.h>

namespace qa::test {

Harness::Harness(std::string assetRoot, Size screen, std::string localeCode)
    : assets(std::move(assetRoot)), headless(assets, trace, screen, std::move(localeCode))
{
    resetAppValues();
    registerScripts(registry);
    engine = std::make_unique<Engine>(platform, registry);
    engine->seed(12345);
}

Harness::~Harness()
{
    engine.reset();
    resetAppValues();
}

bool Harness::open(const std::string& scene) { return engine->boot(scene); }

void Harness::openIn(const std::string& scene, const std::string& language)
{
    prefs.set("language", language);
    REQUIRE(open(scene));
    frame();
}

void Harness::frame(const InputState& input)
{
    synth_.reset(input);
    engine->frame(input);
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

void Harness::wait(double seconds) { frames(int(std::lround(seconds / kFrameTime))); }

void Harness::waitFor(const std::string& scene, double maxSeconds)
{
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
    Vec2 p = centreOf(name);
    press(p);
    release(p);
}

void Harness::press(Vec2 p)
{
    synth_.beginFrame();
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

std::vector<std::string> Harness::clips() const
{
    std::vector<std::string> out;
    for (const auto& d : trace.details("clip"))
        if (d.substr(d.find('\t') + 1) != "music") out.push_back(d.substr(0, d.find('\t')));
    return out;
}

std::vector<std::string> Harness::texts(const std::string& label) const
{
    std::vector<std::string> out;
    for (const auto& d : trace.details("text")) {
        auto tab = d.find('\t');
        if (d.substr(0, tab) == label) out.push_back(d.substr(tab + 1));
    }
    return out;
}

}  // namespace qa::test
