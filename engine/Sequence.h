// Timed sequences: C++20 coroutines owned by the script that starts them.
//   Sequence blink() { show(); co_await seconds(0.5f); hide(); }
// A sequence runs at once up to its first wait and is destroyed with its script.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

namespace qa {

class Script;
class Scheduler;

class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        Script* owner = nullptr;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept { reset(); handle_ = std::exchange(o.handle_, {}); return *this; }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// Owns every suspended sequence and resumes them at the right point of the frame.
class Scheduler {
public:
    ~Scheduler() { clear(); }
    void start(Sequence seq, Script* owner);
    void waitSeconds(Sequence::Handle h, double seconds);
    void waitEndOfFrame(Sequence::Handle h);
    void resumeTimed(double now);
    void resumeEndOfFrame();
    void dropOwner(const Script* owner);
    void clear();
    void setNow(double now) { now_ = now; }
    std::size_t running() const { return timed_.size() + endOfFrame_.size(); }
    // When the next timed wait is due (infinity when none waits); end-of-frame waits are due at once.
    double nextDue() const;

private:
    struct Timed { Sequence::Handle h; double due; };
    void resume(Sequence::Handle h);
    double now_ = 0;
    std::vector<Timed> timed_;
    std::vector<Sequence::Handle> endOfFrame_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().scheduler->waitSeconds(h, seconds); }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().scheduler->waitEndOfFrame(h); }
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) { return {s}; }
inline WaitEndOfFrame endOfFrame() { return {}; }

}  // namespace qa
