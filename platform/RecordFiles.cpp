/*
 * Loads and saves one small text, either in a file or in memory. A save hands the stored text to
 * the caller's merge function and stores what comes back, all under a lock, so no change made in
 * between is lost. When merge rejects the stored text, that text is set aside and merge is asked
 * again with nothing, so it must bear being called twice in one save. Both kinds apply the same
 * size limit.
 */
#include "platform/RecordFiles.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qa {

namespace fs = std::filesystem;

namespace {

bool writeText(std::FILE* out, const std::string& text) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); }

}  // namespace

std::optional<std::string> FileRecord::read(std::string& why)
{
    why.clear();
    // lstat looks at the name itself, so a link that leads nowhere still counts as something
    // there; only a missing name gives an empty `why`.
    struct stat st {};
    if (::lstat(file_.c_str(), &st) != 0) {
        if (errno != ENOENT) why = std::strerror(errno);
        return std::nullopt;
    }
    return readRegularFile(file_, kMaxBytes, &why);
}

RecordFile::Saved FileRecord::save(const Merge& merge)
{
    Saved out;
    // Returns what was logged so far along with the reason.
    auto failed = [&](std::string why) {
        out.why = std::move(why);
        return out;
    };
    const fs::path folder = file_.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        if (fs::create_directories(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
        // Asked again because create_directories also returns false when another program has just
        // made the folder.
        if (!fs::is_directory(folder, ec)) return failed("its folder cannot be made");
    }
    FolderLock lock(folder, lockWait_);
    if (!lock.held()) return failed("another program holds its folder's lock");
    // Done under the lock, and once per object; a save that failed to get the lock leaves it for
    // the next.
    if (!cleaned_.exchange(true))
        if (int n = removeLeftovers(folder, file_.filename().string()); n > 0)
            out.logs.push_back("removed " + std::to_string(n) + " temporary record files an earlier run left in " +
                               (folder.empty() ? std::string(".") : folder.string()));

    // What is there now: nothing, a record, or something to set aside.
    std::optional<std::string> stored;
    std::string damage;
    unsigned mode = 0600;
    struct stat st {};
    if (::lstat(file_.c_str(), &st) == 0) {
        std::string why;
        auto text = readRegularFile(file_, kMaxBytes, &why);  // through a link too, for what it leads to
        // The mode bit is tested as well because access() lets root write to a read-only file.
        if (S_ISREG(st.st_mode) && (!(st.st_mode & S_IWUSR) || ::access(file_.c_str(), W_OK) != 0))
            return failed("it is read-only");
        // An existing file keeps its permissions: a mode of 0100644 gives 0644.
        if (S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
        if (S_ISLNK(st.st_mode)) damage = "a link";
        else if (!text) damage = why;
        stored = std::move(text);
    } else if (errno != ENOENT) {
        return failed(std::strerror(errno));
    }
    std::optional<std::string> merged;
    // An unreadable file skips this merge, since passing nothing would look like a first run. A
    // link with readable text is merged here and still set aside below, so the new file replaces
    // the link and not its target.
    if (damage.empty() || stored) merged = merge(stored);  // a link's record is carried over
    if (!merged && damage.empty()) damage = "damaged or not this app's";
    if (!damage.empty()) {
        std::string why;
        auto aside = setAsideNumbered(file_, &why);
        if (!aside) return failed("it is " + damage + " and cannot be set aside: " + why);
        out.logs.push_back("the record in " + where() + " is " + damage + "; it is set aside as " +
                           aside->filename().string() + (merged ? " and its record goes on here" : " and a new one begins"));
        if (!merged) merged = merge(std::nullopt);
        // The new file does not inherit the permissions of the one set aside.
        mode = 0600;
    }
    if (!merged) return failed("no record could be made");
    std::string why;
    if (!replaceFile(file_, mode, [&](std::FILE* f) { return writeText(f, *merged); }, &why))
        return failed("it could not be written: " + why);
    out.ok = true;
    return out;
}

fs::path FileRecord::besidePreferences(const fs::path& prefsFile)
{
    // Only the last extension is dropped: "data/kid.json" gives "data/kid.record.json", and
    // "a.b.json" gives "a.b.record.json".
    std::string stem = prefsFile.stem().string();
    return prefsFile.parent_path() / (stem == "prefs" || stem.empty() ? "record.json" : stem + ".record.json");
}

std::optional<std::string> MemoryRecord::read(std::string& why)
{
    std::lock_guard lock(mutex_);
    why.clear();
    if (text && text->size() > FileRecord::kMaxBytes) {
        why = "bigger than " + std::to_string(FileRecord::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

RecordFile::Saved MemoryRecord::save(const Merge& merge)
{
    // Merge runs with this mutex held, so it must not call read or save on the same record.
    std::lock_guard lock(mutex_);
    Saved out;
    if (!refuse.empty()) {
        out.why = refuse;
        return out;
    }
    std::optional<std::string> merged;
    // A text of 65536 bytes is still merged; one byte more goes straight to being set aside.
    if (!text || text->size() <= FileRecord::kMaxBytes) merged = merge(text);
    if (!merged) {
        setAsideTexts.push_back(text.value_or(""));
        out.logs.push_back("the record in memory is damaged or not this app's; it is set aside and a new one begins");
        merged = merge(std::nullopt);
    }
    text = std::move(merged);
    out.ok = text.has_value();
    return out;
}

}  // namespace qa
