#include "platform/web/PageAssets.h"

#include <emscripten.h>

EM_JS(int, pageScreenReady, (const char* scene), {
    return Module.qalamoraScreenReady ? Module.qalamoraScreenReady(UTF8ToString(scene)) : 1;
});
EM_JS(int, pagePacksMounted, (), { return Module.qalamoraPacksMounted | 0; });

namespace qa {

bool PageAssets::screenReady(const std::string& scene)
{
    bool ready = pageScreenReady(scene.c_str()) != 0;
    // What was looked up before a pack came may have been missing then.
    if (int packs = pagePacksMounted(); packs != packsSeen_) {
        packsSeen_ = packs;
        forget();
    }
    return ready;
}

}  // namespace qa
