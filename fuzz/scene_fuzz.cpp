// Any bytes as a scene file: the loader and the content check either build the screen or
// refuse it with a SceneError; nothing else may escape, crash or leak.
#include "app/lib/App.h"
#include "engine/Scene.h"
#include "platform/FileAssets.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace qa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FileAssets assets(QALAMORA_ASSET_DIR);
    static ScriptRegistry* registry = [] {
        auto* r = new ScriptRegistry;
        registerScripts(*r);
        return r;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto scene = SceneLoader(assets, *registry).parse("scenes/fuzz.json", text);
        std::vector<std::string> faults;
        for (const auto& o : scene->objects)
            for (const auto& s : o->scripts) {
                ContentCheck check{*scene, assets, "fuzz", faults};
                s->checkContent(check);
            }
    } catch (const SceneError&) {
    }
    return 0;
}
