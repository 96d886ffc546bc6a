// The test runner. Tests that open a window use SDL's drivers that need no display and no sound
// device, unless the run names others (ctest's per-test environment cannot carry two variables
// through the discovered tests, so they are set here). The tests follow the parents' corner's
// links out of the app to addresses of their own, on the .test domain (reserved for tests),
// whatever the build names, so they pass in every build.
#define DOCTEST_CONFIG_IMPLEMENT
#include "platform/BuildSettings.h"

#include <doctest/doctest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    qa::overrideBuildSettings({{"QALAMORA_WEB_URL", "https://qalamora.test/"},
                               {"QALAMORA_FEEDBACK_EMAIL", "feedback@qalamora.test"}});
    return doctest::Context(argc, argv).run();
}
