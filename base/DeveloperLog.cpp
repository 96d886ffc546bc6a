#include "base/Assert.h"
#include "base/DeveloperLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace qa {

namespace {

// Lines may come from a worker thread (a file written off the main thread).
std::mutex& logLock()
{
    static std::mutex lock;
    return lock;
}

DeveloperLogCapture* capture = nullptr;

#if defined(QALAMORA_FATAL_ASSERTS) || !defined(NDEBUG)
std::atomic<bool> fatalAsserts{true};
#else
std::atomic<bool> fatalAsserts{false};
#endif

}  // namespace

void developerLog(std::string_view line)
{
    std::lock_guard<std::mutex> hold(logLock());
    if (capture) return capture->sink_(line);
    std::fprintf(stderr, "qalamora: %.*s\n", int(line.size()), line.data());
}

DeveloperLogCapture::DeveloperLogCapture(std::function<void(std::string_view)> sink) : sink_(std::move(sink))
{
    std::lock_guard<std::mutex> hold(logLock());
    previous_ = capture;
    capture = this;
}

DeveloperLogCapture::~DeveloperLogCapture()
{
    std::lock_guard<std::mutex> hold(logLock());
    // Captures end in the order they began, the last first; one that ends early leaves the rest.
    for (DeveloperLogCapture** at = &capture; *at; at = &(*at)->previous_)
        if (*at == this) {
            *at = previous_;
            break;
        }
}

void assertionFailed(const char* condition, const char* file, int line, bool& told)
{
    bool fatal = fatalAsserts.load();
    if (told && !fatal) return;
    told = true;
    developerLog(std::string("assertion failed: ") + condition + " at " + file + ":" + std::to_string(line));
    if (fatal) {
        std::fprintf(stderr, "qalamora: assertion failed: %s at %s:%d\n", condition, file, line);
        std::abort();
    }
}

void setAssertionsFatal(bool fatal) { fatalAsserts = fatal; }
bool assertionsFatal() { return fatalAsserts; }

}  // namespace qa
