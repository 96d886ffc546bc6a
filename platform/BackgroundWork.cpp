/*
 * Runs posted jobs one by one on a worker thread, with mutex_ guarding the queue and both flags.
 * The worker and wait() sleep on the same changed_, which is why notify_all() is used:
 * notify_one() could wake the wrong one. The destructor sets stop_ and joins, and run() leaves
 * only once the queue is empty.
 */
#include "platform/BackgroundWork.h"

namespace qa {

BackgroundWork::~BackgroundWork()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWork::post(std::function<void()> job)
{
#if defined(__EMSCRIPTEN__)
    job();
#else
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
#endif
}

void BackgroundWork::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool BackgroundWork::idle()
{
    std::lock_guard lock(mutex_);
    return jobs_.empty() && !busy_;
}

void BackgroundWork::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to do
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The job runs unlocked, so post() and idle() need not wait for it; busy_ stands for the
        // job already off the queue, without which wait() would return too early.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace qa
