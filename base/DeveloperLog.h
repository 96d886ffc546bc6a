// The developer log: plain lines for whoever runs or tests the app (a file that cannot be read, a
// broken promise of the code), never shown to a child. They go to standard error, prefixed with
// "qalamora: "; a test sends them into its own trace instead, so a passing run prints none of
// the errors it provokes on purpose.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qa {

void developerLog(std::string_view line);

// For its lifetime, the developer log's lines go to `sink` instead of standard error; the
// capture made last wins, and the one before takes over again when it ends.
class DeveloperLogCapture {
public:
    explicit DeveloperLogCapture(std::function<void(std::string_view)> sink);
    ~DeveloperLogCapture();
    DeveloperLogCapture(const DeveloperLogCapture&) = delete;
    DeveloperLogCapture& operator=(const DeveloperLogCapture&) = delete;

private:
    friend void developerLog(std::string_view line);
    std::function<void(std::string_view)> sink_;
    DeveloperLogCapture* previous_;
};

}  // namespace qa
