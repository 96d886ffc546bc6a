// Work taken off the main thread, so that no frame waits for a disk: jobs run one after another,
// in the order they were posted, on a thread of their own that starts with the first job. (A
// browser page has no threads: there each job runs at once, inside post().)
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qa {

class BackgroundWork {
public:
    BackgroundWork() = default;
    ~BackgroundWork();  // runs every job still posted, then ends the thread
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void post(std::function<void()> job);
    void wait();  // until every job posted so far has run
    bool idle();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;  // a job is running
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace qa
