/* The reference for the start-up, memory and CPU figures: the least an SDL2 program does to
   show a picture. It opens a 1280x800 window on the software path the app takes, clears it,
   fills two rectangles and presents, about 60 times a second, and does nothing else.
     qalamora_bare_window [--frames N]     N presented frames, then it exits; else until closed
   Built twice: as is, for the preloaded probe to time like the app, and with QALAMORA_SELF_STAMP,
   when it notes its own first present the way the probe does (bench/startup.sh compares the two
   to show what the probe costs). */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

#if defined(QALAMORA_SELF_STAMP)
#include "probe/stamp.h"
#endif

static void draw(SDL_Renderer *r)
{
    static const SDL_Rect band = {0, 620, 1280, 180}, card = {540, 200, 200, 200};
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
    for (int i = 1; i + 1 < argc; i += 2)
        if (strcmp(argv[i], "--frames") == 0) frames = strtol(argv[i + 1], NULL, 10);
    /* The app's path when no GPU is asked for: SDL's software renderer, no GL. */
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window *window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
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
        draw(r);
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
