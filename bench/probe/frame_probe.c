/* Preloaded into a program: writes the time of every presented frame, in milliseconds, one a
   line, to the file $QALAMORA_FRAMES_OUT: since the exec that qalamora_first_present noted in
   $QALAMORA_EXEC_NS when it runs the program, else of the monotonic clock. Works for any SDL2
   program (bench/panel_fps.sh counts the frames of a panel's slide with it, bench/startup.sh
   times the last frame against the end of the process). Plain C on libc alone. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note_frame(void)
{
    static FILE *out;
    static int tried;
    static double since;
    if (!tried) {
        tried = 1;
        const char *path = getenv("QALAMORA_FRAMES_OUT"), *start = getenv("QALAMORA_EXEC_NS");
        if (path) out = fopen(path, "w");
        if (start) since = strtod(start, NULL);
    }
    if (!out) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(out, "%.3f\n", ((double)now.tv_sec * 1e9 + (double)now.tv_nsec - since) / 1e6);
    fflush(out);
}

void SDL_RenderPresent(void *renderer)
{
    static void (*real)(void *);
    if (!real) *(void **)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    note_frame();
}

int SDL_UpdateWindowSurfaceRects(void *window, const void *rects, int count)
{
    static int (*real)(void *, const void *, int);
    if (!real) *(void **)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int r = real(window, rects, count);
    note_frame();
    return r;
}

int SDL_UpdateWindowSurface(void *window)
{
    static int (*real)(void *);
    if (!real) *(void **)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int r = real(window);
    note_frame();
    return r;
}
