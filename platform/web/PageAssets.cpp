/*
 * Asks the page whether a scene is ready, taking yes when the page has no such function, and
 * notices when its pack number changes.
 */
#include "platform/web/PageAssets.h"

#include <emscripten.h>

EM_JS(int, pageScreenReady, (const char* scene), {
    return Module.qalamoraScreenReady ? Module.qalamoraScreenReady(UTF8ToString(scene)) : 1;
});
EM_JS(int, pagePacksMounted, (), { return Module.qalamoraPacksMounted | 0; });

namespace qa {

bool PageAssets::screenReady(const std::string& scene) { return pageScreenReady(scene.c_str()) != 0; }

bool PageAssets::refresh()
{
    int packs = pagePacksMounted();
    // packsSeen_ starts at -1, so the first call returns true even at 0.
    if (packs == packsSeen_) return false;
    packsSeen_ = packs;
    forget();
    return true;
}

}  // namespace qa
