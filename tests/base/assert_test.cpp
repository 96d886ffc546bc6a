// The code's own promises (QA_ASSERT) and the developer log: a release build logs a broken
// promise once and goes on, a test run stops at it, and the errors a test provokes on purpose
// land in its trace, not in the run's output.
#include "base/Assert.h"
#include "base/DeveloperLog.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace qa;

namespace {

// Runs `body` with assertions as a release build has them, and returns the developer log's lines.
template <class Body> std::vector<std::string> asInRelease(Body body)
{
    std::vector<std::string> lines;
    DeveloperLogCapture capture([&](std::string_view line) { lines.emplace_back(line); });
    setAssertionsFatal(false);
    body();
    setAssertionsFatal(true);
    return lines;
}

void promiseTwice(int value)
{
    for (int i = 0; i < 2; ++i) QA_ASSERT(value > 0);
}

// What a piece of code writes to standard error while it runs.
template <class Body> std::string stderrOf(Body body)
{
    std::fflush(stderr);
    std::FILE* file = std::tmpfile();
    REQUIRE(file);
    int saved = dup(2);
    dup2(fileno(file), 2);
    body();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::rewind(file);
    std::string out;
    for (int c; (c = std::fgetc(file)) != EOF;) out += char(c);
    std::fclose(file);
    return out;
}

}  // namespace

TEST_CASE("a broken promise: logged once for its place in a release build, which goes on, and fatal in a test run")
{
    CHECK(assertionsFatal());  // the test runner turns them on
    int after = 0;
    auto lines = asInRelease([&] {
        promiseTwice(1);  // kept: nothing said
        promiseTwice(-1);
        promiseTwice(-2);
        after = 1;
    });
    CHECK(after == 1);
    REQUIRE(lines.size() == 1);
    CHECK(lines[0].rfind("assertion failed: value > 0 at ", 0) == 0);
    CHECK(lines[0].find("assert_test.cpp:") != std::string::npos);

    // In a test run (and in debug and sanitizer builds) the program stops at the broken promise.
    std::fflush(nullptr);
    pid_t child = fork();
    REQUIRE(child >= 0);
    if (child == 0) {
        std::signal(SIGABRT, SIG_DFL);  // not the test runner's crash report
        std::freopen("/dev/null", "w", stderr);
        promiseTwice(-1);
        _exit(0);
    }
    int status = 0;
    REQUIRE(waitpid(child, &status, 0) == child);
    CHECK(WIFSIGNALED(status));
    CHECK(WTERMSIG(status) == SIGABRT);
}

TEST_CASE("the errors a test provokes go into its trace as stderr lines, and nothing reaches standard error")
{
    test::Harness h(test::shippedAssets());
    h.assets.addScene("damaged", R"({"objects": [{"name": 3}]})");
    std::string printed = stderrOf([&] { CHECK_FALSE(h.open("damaged")); });
    CHECK(printed.empty());
    auto lines = h.trace.details("stderr");
    REQUIRE(lines.size() == 1);
    CHECK(lines[0].find("scenes/damaged.json") != std::string::npos);

    // Two harnesses at once: each keeps its own lines; the first gets them again once the second ends.
    {
        test::Harness second(test::shippedAssets());
        developerLog("to the second");
        CHECK(second.trace.details("stderr") == std::vector<std::string>{"to the second"});
    }
    developerLog("to the first");
    CHECK(h.trace.details("stderr").back() == "to the first");
}
