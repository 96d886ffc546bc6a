// Where the child's record is kept: a file in the app's data folder or beside the preferences
// file (desktop, browser), or memory (headless runs, tests).
#pragma once

#include "platform/Platform.h"

#include <atomic>
#include <filesystem>
#include <mutex>

namespace qa {

// The record's file. A save makes the folder when it is missing, takes the folder's lock (the
// kind the preferences take), removes what an earlier run's cut-short saves left, reads the file
// afresh and renames the new text over it. Only a regular file the app may write, or nothing, is
// replaced: anything else at its name (a damaged or foreign file, a link, a FIFO, a folder) is set
// aside beside it under a numbered name (a link's target is left as it was; a record it led to
// is carried over into a file of its own). A save that cannot be done (a folder that cannot be
// made, a full disk, a read-only file, a lock another program holds) fails and says why; the
// record is never put anywhere else.
class FileRecord : public RecordFile {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;  // a record is a few kilobytes; more is not ours
    static constexpr double kLockWait = 2;               // seconds another copy may hold the folder

    explicit FileRecord(std::filesystem::path file, double lockWait = kLockWait)
        : file_(std::move(file)), lockWait_(lockWait) {}
    std::optional<std::string> read(std::string& why) override;
    Saved save(const Merge& merge) override;
    std::string where() const override { return file_.string(); }

    // The record's file beside a preferences file: "record.json" beside "prefs.json", and
    // "NAME.record.json" beside any other "NAME.json".
    static std::filesystem::path besidePreferences(const std::filesystem::path& prefsFile);

private:
    std::filesystem::path file_;
    double lockWait_;
    std::atomic<bool> cleaned_{false};  // the first save removed the leftovers
};

class MemoryRecord : public RecordFile {
public:
    std::optional<std::string> read(std::string& why) override;
    Saved save(const Merge& merge) override;
    std::string where() const override { return "memory"; }

    // Tests read and set these between frames (a headless frame ends with its saves done).
    std::optional<std::string> text;       // what is stored; tests may put anything here
    std::vector<std::string> setAsideTexts;  // what was set aside, oldest first
    std::string refuse;                    // when not empty, every save fails with this reason

private:
    std::mutex mutex_;
};

}  // namespace qa
