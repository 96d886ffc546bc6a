// Preferences kept in a small JSON file.
// A missing, garbled or oversized file counts as "nothing stored"; it is never overwritten until
// a value is set. A write goes to a temporary file of its own, created exclusively in the same
// folder, then renamed over the file, under a lock on the folder: with two instances running,
// the last writer's whole file wins, and each writer first takes in what the other stored.
// Only a regular file (or nothing) is replaced. A symlink's target is replaced only when it holds
// a preference file as the app writes one: a link to anything else, or to nothing, is left alone
// as a device, a folder or a read-only file is, with one log line, and the choice holds for the
// run. The folder's lock is waited for about a second; when another program holds it longer,
// the choice is kept for the run with a log line. The file's mode is kept; a new file is readable
// by its owner only. At start the temporary files of an earlier run's cut-short writes are
// removed, when no other copy holds the lock.
//
// A choice is written off the main thread, so no frame waits for the lock or the disk: set()
// changes the value at once and hands the write to a thread of its own (platform/BackgroundWork.h).
// Where runs must repeat (headless and scripted runs, tests) each write is waited for inside
// set(), so its log lines come where they always did. Writes still running at the end are
// finished before the preferences go.
#pragma once

#include "platform/BackgroundWork.h"
#include "platform/Platform.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string_view>

namespace qa {

class FilePreferences : public Preferences {
public:
    using Values = std::map<std::string, std::string>;
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr double kLockWait = 1;  // seconds

    enum class Writes { waited, inBackground };  // whether set() waits for its write

    FilePreferences(std::filesystem::path file, Trace& trace, double lockWait = kLockWait, Writes writes = Writes::waited);
    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& value) override;
    const std::filesystem::path& file() const { return file_; }
    void settle() { work_.wait(); }  // until every write handed over so far is done

    // The stored texts of a preference file, or nullopt when it is not a JSON object.
    static std::optional<Values> parse(std::string_view text);
    // Whether `text` is a preference file exactly as the app writes one.
    static bool writtenByApp(std::string_view text);

private:
    bool write();  // on the writer's thread
    void refuse(const std::string& what);  // one log line; choices last for this run only
    void removeOwnLeftovers();
    std::filesystem::path file_;
    Trace& trace_;
    double lockWait_;
    Writes writes_;
    std::mutex mutex_;  // guards the three below: a write takes in what another copy stored
    Values values_;
    std::set<std::string> setHere_;  // keys this run has set; others follow the file
    bool refused_ = false;           // the path holds something that is not ours to replace
    BackgroundWork work_;  // last, so it ends first, finishing the writes handed to it
};

}  // namespace qa
