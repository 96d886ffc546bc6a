/* Preloaded into a program by qalamora_first_present: notes how long after its exec the first
   frame was presented, in the file $QALAMORA_PROBE_OUT. Works for any SDL2 program.
   Plain C on libc alone (dlsym is part of it), so it adds the same small cost to a C program
   as to a C++ one: a probe that brought in a language runtime would slow the programs that do
   not have one already, and make them look slower than they are. */
#define _GNU_SOURCE
#include <dlfcn.h>

#include "stamp.h"

/* The frame is on screen once the call returns. */
void SDL_RenderPresent(void *renderer)
{
    static void (*real)(void *);
    if (!real) *(void **)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    qalamora_stamp_first_present();
}

int SDL_UpdateWindowSurfaceRects(void *window, const void *rects, int count)
{
    static int (*real)(void *, const void *, int);
    if (!real) *(void **)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int r = real(window, rects, count);
    qalamora_stamp_first_present();
    return r;
}
