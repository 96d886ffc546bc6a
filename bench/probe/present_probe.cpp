// Preloaded into a program by first_present: notes how long after its exec the first frame
// was presented, in the file $QALAMORA_PROBE_OUT. Works for any SDL2 program.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool noted = false;

void note()
{
    if (noted) return;
    noted = true;
    const char* start = std::getenv("QALAMORA_EXEC_NS");
    const char* out = std::getenv("QALAMORA_PROBE_OUT");
    if (!start || !out) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    double ms = (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - std::strtod(start, nullptr)) / 1e6;
    if (std::FILE* f = std::fopen(out, "w")) {
        std::fprintf(f, "%.3f\n", ms);
        std::fclose(f);
    }
}

template <class F> F next(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

}  // namespace

// The frame is on screen once the call returns.
extern "C" void SDL_RenderPresent(void* renderer)
{
    static auto real = next<void (*)(void*)>("SDL_RenderPresent");
    real(renderer);
    note();
}

extern "C" int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count)
{
    static auto real = next<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects");
    int r = real(window, rects, count);
    note();
    return r;
}
