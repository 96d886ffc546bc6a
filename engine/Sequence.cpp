#include "engine/Sequence.h"

#include "base/Assert.h"

#include <algorithm>
#include <limits>

namespace qa {

// A wait of s seconds is due in the first frame whose time reaches start + s; the small
// tolerance keeps 0.15 s from slipping a frame through rounding of the frame times.
constexpr double kTimeTolerance = 1e-6;

void Scheduler::start(Sequence seq, Script* owner)
{
    auto h = seq.release();
    if (!h) return;
    // The awaiters reach the scheduler through the promise, so this must be set before the first
    // resume.
    h.promise().scheduler = this;
    h.promise().owner = owner;
    resume(h);
}

void Scheduler::resume(Sequence::Handle h)
{
    QA_ASSERT(h && !h.done());  // a finished sequence is destroyed at once, never kept to resume
    h.resume();
    if (h.done()) h.destroy();
}

void Scheduler::waitSeconds(Sequence::Handle h, double seconds) { timed_.push_back({h, now_ + seconds}); }

void Scheduler::waitEndOfFrame(Sequence::Handle h) { endOfFrame_.push_back(h); }

void Scheduler::resumeTimed(double now)
{
    now_ = now;
    // Collected first, since a resumed sequence may add a new wait to timed_.
    std::vector<Sequence::Handle> due;
    std::erase_if(timed_, [&](const Timed& t) {
        if (t.due > now + kTimeTolerance) return false;
        due.push_back(t.h);
        return true;
    });
    for (auto h : due) resume(h);
}

double Scheduler::nextDue() const
{
    if (!endOfFrame_.empty()) return now_;
    double due = std::numeric_limits<double>::infinity();
    for (const Timed& t : timed_) due = std::min(due, t.due);
    return due;
}

void Scheduler::resumeEndOfFrame()
{
    // A sequence that waits again joins the emptied list, for the next call.
    auto due = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto h : due) resume(h);
}

void Scheduler::dropOwner(const Script* owner)
{
    auto owned = [owner](Sequence::Handle h) { return h.promise().owner == owner; };
    std::erase_if(timed_, [&](const Timed& t) {
        if (!owned(t.h)) return false;
        t.h.destroy();
        return true;
    });
    std::erase_if(endOfFrame_, [&](Sequence::Handle h) {
        if (!owned(h)) return false;
        h.destroy();
        return true;
    });
}

void Scheduler::clear()
{
    for (auto& t : timed_) t.h.destroy();
    for (auto h : endOfFrame_) h.destroy();
    timed_.clear();
    endOfFrame_.clear();
}

}  // namespace qa
