/*
 * Passes news from the app to functions the page may define on Module; where the page lacks one,
 * the call does nothing.
 */
#include "platform/web/Page.h"

#include <emscripten.h>

EM_JS(void, pageLanguageIs, (const char* language), {
    if (Module.qalamoraLanguage) Module.qalamoraLanguage(UTF8ToString(language));
});
EM_JS(void, pageWantsSharp, (), { if (Module.qalamoraWantsSharp) Module.qalamoraWantsSharp(); });
EM_JS(void, pageRecordKept, (), { if (Module.qalamoraRecordKept) Module.qalamoraRecordKept(); });

namespace qa::page {

void languageIs(const std::string& language) { pageLanguageIs(language.c_str()); }
void wantsDoubleSizePictures() { pageWantsSharp(); }
void recordKept() { pageRecordKept(); }

}  // namespace qa::page
