// The test runner. Tests that open a window use SDL's drivers that need no display and no sound
// device, unless the run names others (ctest's per-test environment cannot carry two variables
// through the discovered tests, so they are set here). The tests follow the parents' corner's
// links out of the app to addresses of their own, on the .test domain (reserved for tests),
// whatever the build names, so they pass in every build. A broken promise of the code stops the
// run; the developer log's lines of a test without a harness (which keeps them in its trace)
// are kept here, out of the run's output (QALAMORA_TEST_STDERR=1 prints them).
#define DOCTEST_CONFIG_IMPLEMENT
#include "platform/BuildSettings.h"

#include <doctest/doctest.h>

#include "base/Assert.h"
#include "base/DeveloperLog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    qa::overrideBuildSettings({{"QALAMORA_WEB_URL", "https://qalamora.test/"},
                               {"QALAMORA_FEEDBACK_EMAIL", "feedback@qalamora.test"}});
    qa::setAssertionsFatal(true);
    bool print = std::getenv("QALAMORA_TEST_STDERR") && std::string(std::getenv("QALAMORA_TEST_STDERR")) == "1";
    qa::DeveloperLogCapture quiet([print](std::string_view line) {
        if (print) std::fprintf(stderr, "qalamora: %.*s\n", int(line.size()), line.data());
    });
    return doctest::Context(argc, argv).run();
}
