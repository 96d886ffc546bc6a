// One screen of the app for benchmarks: headless, or drawn into an off-screen SDL surface.
#pragma once

#include "app/lib/App.h"
#include "engine/Engine.h"
#include "platform/FileAssets.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdlib>
#include <memory>

namespace qa::bench {

// Builds a whole app in its constructor, so it is ready to step once made; each frame call then
// runs one engine step on simulated time.
struct BenchApp {
    explicit BenchApp(const std::string& scene, bool offscreen = false)
        : assets(QALAMORA_ASSET_DIR), headless(assets, trace)
    {
        trace.keepEntries(false);
        resetAppValues();
        registerScripts(registry);
        if (offscreen) drawnBy = makeOffscreenRenderer({1280, 800}, assets);
        if (drawnBy) headless.platform.renderer = drawnBy.get();
        engine = std::make_unique<Engine>(headless.platform, registry);
        // A fixed seed gives every run the same random sequence, keeping timings comparable.
        engine->seed(1);
        if (!engine->boot(scene)) std::abort();
    }
    bool drawn() const { return drawnBy != nullptr; }
    Renderer& renderer() { return *headless.platform.renderer; }
    void frame(const InputState& in = {})
    {
        engine->frame(in);
        // Time moves by exactly one frame step, however long the frame really took.
        headless.clock.advance(kFrameTime);
    }

    // Order matters: headless is built from assets and trace, and the engine, declared last, is
    // destroyed before everything it uses.
    Trace trace;
    FileAssets assets;
    HeadlessPlatform headless;
    ScriptRegistry registry;
    std::unique_ptr<Renderer> drawnBy;
    std::unique_ptr<Engine> engine;
};

}  // namespace qa::bench
