// The shipped screens in a window as the app runs them: the desktop backend (on the test's video
// and sound drivers), the engine on it and every screen script, with the app-wide values reset,
// Indonesian as the language and a preferences file of the test's own.
#pragma once

#include "app/lib/App.h"
#include "platform/FileAssets.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

namespace qa::test {

struct TestWindow {
    explicit TestWindow(SdlOptions options)
        : assets(shippedAssets()), backend(withDefaults(std::move(options), dir), assets, trace), platform(backend.platform()),
          engine(platform, (resetAppValues(), registered(registry)))
    {
        REQUIRE(backend.ok());
    }
    TempFolder dir;
    FileAssets assets;
    Trace trace;
    SdlBackend backend;
    Platform platform;
    ScriptRegistry registry;
    Engine engine;

private:
    static SdlOptions withDefaults(SdlOptions o, const TempFolder& dir)
    {
        if (o.localeOverride.empty()) o.localeOverride = "in";
        if (o.prefsFile.empty()) o.prefsFile = (dir / "prefs.json").string();
        return o;
    }
    static ScriptRegistry& registered(ScriptRegistry& r)
    {
        registerScripts(r);
        return r;
    }
};

}  // namespace qa::test
