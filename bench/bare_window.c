/* The reference for the start-up, memory and CPU figures: the least an SDL2 program does to
   show a picture. It opens a window (1280x800 unless --size says) on the software path the app
   takes, clears it, fills two rectangles and presents, about 60 times a second, and does
   nothing else. It opens no X input method, as the app does not (the same XMODIFIERS while
   SDL's video starts), so neither pays for parsing the locale's compose table.
     qalamora_bare_window [--frames N] [--size WxH]   N presented frames, then it exits; else until closed
   Built twice: as is, for the preloaded probe to time like the app, and with QALAMORA_SELF_STAMP,
   when it notes its own first present the way the probe does (bench/startup.sh compares the two
   to show what the probe costs). */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(QALAMORA_SELF_STAMP)
#include "probe/stamp.h"
#endif

static void draw(SDL_Renderer *r, int w, int h)
{
    const SDL_Rect band = {0, h * 31 / 40, w, h * 9 / 40}, card = {w * 27 / 64, h / 4, w * 5 / 32, h / 4};
    SDL_SetRenderDrawColor(r, 255, 244, 214, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 64, 150, 110, 255);
    SDL_RenderFillRect(r, &band);
    SDL_SetRenderDrawColor(r, 230, 120, 60, 255);
    SDL_RenderFillRect(r, &card);
}

int main(int argc, char **argv)
{
    long frames = -1;
    int w = 1280, h = 800;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--frames") == 0) frames = strtol(argv[i + 1], NULL, 10);
        if (strcmp(argv[i], "--size") == 0 && sscanf(argv[i + 1], "%dx%d", &w, &h) != 2) return 2;
    }
    /* The app's path when no GPU is asked for: SDL's software renderer, no GL. */
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    /* Xlib looks for an input method server of this name, finds none and opens no input method,
       as in the app's start (platform/sdl/SdlLibraries.cpp). */
    const char *was = getenv("XMODIFIERS");
    char *user = was ? strdup(was) : NULL;
    setenv("XMODIFIERS", "@im=qalamora-takes-no-typed-text", 1);
    int ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (user) setenv("XMODIFIERS", user, 1);
    else unsetenv("XMODIFIERS");
    free(user);
    if (!ok) return 1;
    SDL_Window *window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer *r = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!r) {
        SDL_Quit();
        return 1;
    }
    for (long shown = 0; frames < 0 || shown < frames; ++shown) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) frames = shown;
        draw(r, w, h);
        SDL_RenderPresent(r);
#if defined(QALAMORA_SELF_STAMP)
        qalamora_stamp_first_present();
#endif
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
