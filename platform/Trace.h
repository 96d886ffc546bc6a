// The record of everything a child would see or hear change: scenes, clips, texts, log lines,
// links, preferences, ads and quitting. Tests read it; --trace prints it as it happens.
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qa {

struct TraceEntry {
    double time = 0;
    std::string kind;    // scene, clip, text, log, url, mail, share, gate, pref, record, practice, ad, quit, background
    std::string detail;  // tab-separated fields
};

class Trace {
public:
    void setTime(double seconds) { time_.store(seconds, std::memory_order_relaxed); }
    double time() const { return time_.load(std::memory_order_relaxed); }
    void printTo(std::FILE* out) { out_ = out; }
    // From any thread (a developer line may come from one of the app's own workers).
    void add(std::string_view kind, std::string detail);

    const std::vector<TraceEntry>& entries() const { return entries_; }
    std::vector<std::string> details(std::string_view kind) const;
    void clear() { entries_.clear(); }
    // Tests keep every entry; a long interactive run keeps only what it prints.
    void keepEntries(bool keep) { keep_ = keep; }

private:
    std::atomic<double> time_{0};  // set by the main thread, read by add() on any
    std::FILE* out_ = nullptr;
    bool keep_ = true;
    std::vector<TraceEntry> entries_;
    std::mutex mutex_;  // of add()
};

}  // namespace qa
