/*
 * Keeps string choices in memory and mirrors them to a JSON file. The constructor loads what is
 * stored, get() answers from memory alone, and set() changes memory first and then calls write(),
 * so a failed save still holds for the run. write() merges the file's present content under a
 * folder lock before replacing it. Once refused_ is set, no later set() touches the disk.
 */
#include "platform/FilePreferences.h"

#include "platform/Files.h"
#include "platform/JsonText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qa {

namespace fs = std::filesystem;

namespace {

// A lock on the folder, held while a writer reads, merges and replaces the file.
class FolderLock {
public:
    // The folder is locked rather than the file because each save renames a new file into place: a
    // lock on the old file would not stop a writer that opens the new one.
    explicit FolderLock(const fs::path& folder)
        : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // A signal can interrupt the wait for the lock, so it is taken up again.
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    // Closing the descriptor also releases the lock.
    ~FolderLock() { if (fd_ >= 0) ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace

std::optional<FilePreferences::Values> FilePreferences::parse(std::string_view text)
{
    std::string error;
    auto doc = parseJson(text, error);
    if (!doc || !doc->is_object()) return std::nullopt;
    Values values;
    // Members that are not strings are skipped; the remaining ones still count.
    for (const auto& [key, value] : doc->items())
        if (value.is_string()) values[key] = value.get<std::string>();
    return values;
}

FilePreferences::FilePreferences(fs::path file, Trace& trace) : file_(std::move(file)), trace_(trace)
{
    std::error_code ec;
    auto status = fs::status(file_, ec);
    // A missing file is the normal first run and is not logged.
    if (!fs::exists(status)) return;
    if (!fs::is_regular_file(status)) {
        refused_ = true;
        trace_.add("log", "preferences file " + file_.string() + " is not a regular file; choices last for this run only");
        return;
    }
    std::string why;
    auto text = readRegularFile(file_, kMaxBytes, &why);
    auto values = text ? parse(*text) : std::nullopt;
    if (!values) {
        // Unlike the case above, refused_ stays false here, so the next set() replaces the
        // unreadable file.
        trace_.add("log", "preferences file " + file_.string() + " is unreadable" + (why.empty() ? "" : " (" + why + ")") +
                              "; starting without stored choices");
        return;
    }
    values_ = std::move(*values);
}

std::optional<std::string> FilePreferences::get(const std::string& key)
{
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FilePreferences::set(const std::string& key, const std::string& value)
{
    values_[key] = value;
    setHere_.insert(key);
    trace_.add("pref", key + "=" + value);
    if (refused_) return;
    // write() returns true when it has just refused the path, having logged that itself, so no
    // second line appears.
    if (!write()) trace_.add("log", "could not save preferences to " + file_.string());
}

// The lock must be held from before the stored values are read until the rename, or another
// instance's save in between would be lost. With a=1 set in this run and a=2, b=3 in the file, the
// result is a=1, b=3.
bool FilePreferences::write()
{
    fs::path target = symlinkTarget(file_);
    fs::path folder = target.parent_path();
    std::error_code ec;
    // An error is not checked here: without the folder, replaceFile() cannot create its temporary
    // file and fails.
    if (!folder.empty()) fs::create_directories(folder, ec);
    FolderLock lock(folder);

    mode_t mode = 0600;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        // A read-only file stays read-only, even for root.
        if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR) || ::access(target.c_str(), W_OK) != 0) {
            refused_ = true;
            trace_.add("log", "preferences file " + file_.string() +
                                  " is not a writable regular file; choices last for this run only");
            return true;
        }
        mode = st.st_mode & 07777;
        // What another instance stored since; this run's own choices win.
        if (auto text = readRegularFile(target, kMaxBytes))
            if (auto stored = parse(*text))
                for (auto& [key, value] : *stored)
                    if (!setHere_.count(key)) values_[key] = value;
    } else if (errno != ENOENT) {
        return false;
    }

    std::string text = nlohmann::json(values_).dump(2) + "\n";
    return replaceFile(target, mode, [&](std::FILE* out) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); });
}

}  // namespace qa
