/*
 * Finds the language the program runs in, opens links, passes on shared text and keeps the path of
 * the data folder. A language given at construction wins over SDL's first preferred locale, and
 * that one over the environment's. Links are classified before SDL opens them, and both links and
 * shares are recorded in the trace.
 */
#include "platform/sdl/SdlServices.h"

#include "platform/SystemLocale.h"
#include "platform/UserFolders.h"
#include "platform/sdl/DesktopRules.h"

#include <SDL.h>

namespace qa::sdl {

SdlLocale::SdlLocale(std::string override) : override_(std::move(override)) { refresh(); }

void SdlLocale::refresh()
{
    if (!override_.empty()) { code_ = override_; return; }
    code_.clear();
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language && *list[0].language) code_ = languageCode(list[0].language);
        if (code_ == "c" || code_ == "posix") code_.clear();  // no language named
        SDL_free(list);
    }
    if (code_.empty()) code_ = EnvironmentLocale().language();
}

void SdlLinks::openUrl(const std::string& url)
{
    LinkKind kind = classifyLink(url);
    if (kind == LinkKind::Refused) {
        trace_.add("log", "refused link " + url);
        return;
    }
    // Recorded before the attempt, so the trace has the link even when opening it fails, with the
    // reason after it.
    trace_.add(kind == LinkKind::Mail ? "mail" : "url", url);
    if (SDL_OpenURL(url.c_str()) != 0) trace_.add("log", "could not open " + url + ": " + SDL_GetError());
}

void SdlLinks::share(const std::string& subject, const std::string& title, const std::string& text,
                     const std::string& imagePath)
{
    trace_.add("share", subject + "\t" + title + "\t" + text + "\t" + imagePath);
    if (SDL_SetClipboardText(text.c_str()) != 0) trace_.add("log", std::string("no clipboard: ") + SDL_GetError());
}

std::string SdlLinks::persistentDataPath()
{
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    if (dataPath_.empty())
        if (auto folder = dataFolder()) dataPath_ = folder->string();  // the record's folder, made by its first save
#else
    // SDL's path ends in a separator, which is cut off: "/data/save/" becomes "/data/save", while
    // a lone "/" stays.
    if (dataPath_.empty())
        if (char* dir = SDL_GetPrefPath("Qalamora", "qalamora")) {
            dataPath_ = dir;
            SDL_free(dir);
            while (dataPath_.size() > 1 && dataPath_.back() == '/') dataPath_.pop_back();
        }
#endif
    return dataPath_;
}

}  // namespace qa::sdl
