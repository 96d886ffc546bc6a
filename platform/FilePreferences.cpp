#include "platform/FilePreferences.h"

#include "platform/Files.h"
#include "platform/JsonText.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qa {

namespace fs = std::filesystem;

namespace {

std::string textOf(const FilePreferences::Values& values) { return nlohmann::json(values).dump(2) + "\n"; }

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

bool FilePreferences::writtenByApp(std::string_view text)
{
    auto values = parse(text);
    return values && textOf(*values) == text;
}

FilePreferences::FilePreferences(fs::path file, Trace& trace, double lockWait, Writes writes)
    : file_(std::move(file)), trace_(trace), lockWait_(lockWait), writes_(writes)
{
    removeOwnLeftovers();
    std::error_code ec;
    auto status = fs::status(file_, ec);
    const bool link = fs::is_symlink(fs::symlink_status(file_, ec));
    if (!fs::exists(status)) {
        if (link) refuse("is a link to nothing");
        return;
    }
    if (!fs::is_regular_file(status)) {
        refuse("is not a regular file");
        return;
    }
    std::string why;
    auto text = readRegularFile(file_, kMaxBytes, &why);
    if (text && link && !writtenByApp(*text)) {
        refuse("is a link to a file that is not a preference file");
        return;
    }
    auto values = text ? parse(*text) : std::nullopt;
    if (!values) {
        trace_.add("log", "preferences file " + file_.string() + " is unreadable" + (why.empty() ? "" : " (" + why + ")") +
                              "; starting without stored choices");
        return;
    }
    values_ = std::move(*values);
}

// The temporary files of writes cut short, while no other copy is writing (else at the next start).
void FilePreferences::removeOwnLeftovers()
{
    fs::path target = symlinkTarget(file_);
    std::error_code ec;
    if (!fs::is_directory(target.parent_path().empty() ? "." : target.parent_path(), ec)) return;
    FolderLock lock(target.parent_path(), 0);
    if (!lock.held()) return;
    if (int n = removeLeftovers(target.parent_path(), target.filename().string()); n > 0)
        trace_.add("log", "removed " + std::to_string(n) + " temporary preference files an earlier run left beside " +
                              target.string());
}

void FilePreferences::refuse(const std::string& what)
{
    {
        std::lock_guard lock(mutex_);
        refused_ = true;
    }
    trace_.add("log", "preferences file " + file_.string() + " " + what + "; choices last for this run only");
}

std::optional<std::string> FilePreferences::get(const std::string& key)
{
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FilePreferences::set(const std::string& key, const std::string& value)
{
    bool refused;
    {
        std::lock_guard lock(mutex_);
        values_[key] = value;
        setHere_.insert(key);
        refused = refused_;
    }
    trace_.add("pref", key + "=" + value);
    if (refused) return;
    work_.post([this] {
        if (!write()) trace_.add("log", "could not save preferences to " + file_.string());
    });
    if (writes_ == Writes::waited) work_.wait();
}

// Writes the values as they are when it runs: a later choice's write, queued behind, finds its
// own value in them already and writes the same again.
bool FilePreferences::write()
{
    {
        std::lock_guard lock(mutex_);
        if (refused_) return true;  // an earlier write found the path is not ours
    }
    fs::path target = symlinkTarget(file_);
    const bool link = target != file_;
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty() && !link) fs::create_directories(folder, ec);
    FolderLock lock(folder, lockWait_);
    if (!lock.held()) {
        // Another program holds the folder: this choice is kept for the run, the next one tries again.
        trace_.add("log", "preferences file " + file_.string() + " is locked by another program; the choice lasts for this run");
        return true;
    }

    mode_t mode = 0600;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        // A read-only file stays read-only, even for root.
        if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR) || ::access(target.c_str(), W_OK) != 0) {
            refuse("is not a writable regular file");
            return true;
        }
        mode = st.st_mode & 07777;
        auto text = readRegularFile(target, kMaxBytes);
        if (link && !(text && writtenByApp(*text))) {  // what a link leads to is written only when it is ours
            refuse("is a link to a file that is not a preference file");
            return true;
        }
        // What another instance stored since; this run's own choices win.
        if (auto stored = text ? parse(*text) : std::nullopt) {
            std::lock_guard guard(mutex_);
            for (auto& [key, value] : *stored)
                if (!setHere_.count(key)) values_[key] = value;
        }
    } else if (errno != ENOENT) {
        return false;
    } else if (link) {
        refuse("is a link to nothing");
        return true;
    }

    std::string text;
    {
        std::lock_guard guard(mutex_);
        text = textOf(values_);
    }
    return replaceFile(target, mode, [&](std::FILE* out) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); });
}

}  // namespace qa
