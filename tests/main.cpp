// The test runner. Tests that open a window use SDL's drivers that need no display and no sound
// device, unless the run names others (ctest's per-test environment cannot carry two variables
// through the discovered tests, so they are set here).
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return doctest::Context(argc, argv).run();
}
