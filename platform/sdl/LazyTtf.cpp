// SDL_ttf, loaded when the first text is laid out instead of when the app starts. The first
// screens show no text, and the library brings FreeType, HarfBuzz, GLib and four more libraries
// with it, which would otherwise be loaded and relocated before the first picture.
// This file stands in for the library when the app is linked: each function loads it (once,
// from whichever thread asks first) and calls the library's own. TTF_Init only counts until then.
#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <dlfcn.h>

#include <mutex>

namespace {

struct Library {
    bool ok = false;
    int (*init)() = nullptr;
    void (*quit)() = nullptr;
    TTF_Font* (*openFont)(const char*, int) = nullptr;
    void (*closeFont)(TTF_Font*) = nullptr;
    int (*fontHeight)(const TTF_Font*) = nullptr;
    void (*setHinting)(TTF_Font*, int) = nullptr;
    void (*setWrappedAlign)(TTF_Font*, int) = nullptr;
    int (*setDirection)(TTF_Font*, TTF_Direction) = nullptr;
    int (*setScriptName)(TTF_Font*, const char*) = nullptr;
    int (*sizeUtf8)(TTF_Font*, const char*, int*, int*) = nullptr;
    SDL_Surface* (*renderBlended)(TTF_Font*, const char*, SDL_Color) = nullptr;
    SDL_Surface* (*renderBlendedWrapped)(TTF_Font*, const char*, SDL_Color, Uint32) = nullptr;
};

Library library;
std::once_flag loading;
std::mutex counts;   // guards the two counts below
int wanted = 0;      // TTF_Init calls not yet undone by TTF_Quit
int started = 0;     // of those, passed on to the library

template <class F> bool find(void* handle, const char* name, F& f)
{
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
}

void load()
{
    void* h = dlopen(QALAMORA_TTF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!h) return;
    Library& l = library;
    l.ok = find(h, "TTF_Init", l.init) && find(h, "TTF_Quit", l.quit) && find(h, "TTF_OpenFont", l.openFont) &&
           find(h, "TTF_CloseFont", l.closeFont) && find(h, "TTF_FontHeight", l.fontHeight) &&
           find(h, "TTF_SetFontHinting", l.setHinting) && find(h, "TTF_SetFontWrappedAlign", l.setWrappedAlign) &&
           find(h, "TTF_SetFontDirection", l.setDirection) && find(h, "TTF_SetFontScriptName", l.setScriptName) &&
           find(h, "TTF_SizeUTF8", l.sizeUtf8) && find(h, "TTF_RenderUTF8_Blended", l.renderBlended) &&
           find(h, "TTF_RenderUTF8_Blended_Wrapped", l.renderBlendedWrapped);
}

// The library, started as often as it was asked to be; null (with SDL's error set) without it.
const Library* ttf()
{
    std::call_once(loading, load);
    if (!library.ok) {
        SDL_SetError("cannot load %s", QALAMORA_TTF_LIBRARY);
        return nullptr;
    }
    std::lock_guard lock(counts);
    for (; started < wanted; ++started)
        if (library.init() != 0) break;
    return &library;
}

}  // namespace

bool qa::sdl::loadFontLibrary() { return ttf() != nullptr; }

extern "C" {

int TTF_Init(void)
{
    std::lock_guard lock(counts);
    ++wanted;
    return 0;
}

void TTF_Quit(void)
{
    std::lock_guard lock(counts);
    if (wanted == 0) return;
    if (started == wanted--) {
        library.quit();
        --started;
    }
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize)
{
    const Library* l = ttf();
    return l ? l->openFont(file, ptsize) : nullptr;
}

void TTF_CloseFont(TTF_Font* font)
{
    if (const Library* l = font ? ttf() : nullptr) l->closeFont(font);
}

int TTF_FontHeight(const TTF_Font* font)
{
    const Library* l = ttf();
    return l ? l->fontHeight(font) : 0;
}

void TTF_SetFontHinting(TTF_Font* font, int hinting)
{
    if (const Library* l = ttf()) l->setHinting(font, hinting);
}

void TTF_SetFontWrappedAlign(TTF_Font* font, int align)
{
    if (const Library* l = ttf()) l->setWrappedAlign(font, align);
}

int TTF_SetFontDirection(TTF_Font* font, TTF_Direction direction)
{
    const Library* l = ttf();
    return l ? l->setDirection(font, direction) : -1;
}

int TTF_SetFontScriptName(TTF_Font* font, const char* script)
{
    const Library* l = ttf();
    return l ? l->setScriptName(font, script) : -1;
}

int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h)
{
    const Library* l = ttf();
    return l ? l->sizeUtf8(font, text, w, h) : -1;
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg)
{
    const Library* l = ttf();
    return l ? l->renderBlended(font, text, fg) : nullptr;
}

SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength)
{
    const Library* l = ttf();
    return l ? l->renderBlendedWrapped(font, text, fg, wrapLength) : nullptr;
}

}  // extern "C"
