/*
 * Works out the user's configuration and data folders from environment values and moves an old
 * preference file to its new place. The versions with parameters hold the rules and the others
 * feed them the process's environment, so the rules can be tried with chosen values. The move
 * validates the old text before writing and removes the old file only after the new one is
 * written.
 */
#include "platform/UserFolders.h"

#include "platform/FilePreferences.h"
#include "platform/Files.h"

#include <cstdlib>

namespace qa {

namespace fs = std::filesystem;

std::optional<fs::path> configFolder(const char* xdgConfigHome, const char* home)
{
    // Null is tested first because a path cannot be built from it; an empty string makes a path
    // that is not absolute.
    if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute()) return fs::path(xdgConfigHome) / "qalamora";
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".config" / "qalamora";
    return std::nullopt;
}

std::optional<fs::path> dataFolder(const char* xdgDataHome, const char* home)
{
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "Qalamora" / "qalamora";
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "Qalamora" / "qalamora";
    return std::nullopt;
}

std::optional<fs::path> configFolder() { return configFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

std::optional<fs::path> dataFolder() { return dataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

void moveOldPreferences(const fs::path& file, const fs::path& oldFile, Trace& trace)
{
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link at the new place counts as
    // present and is not replaced.
    if (fs::exists(fs::symlink_status(file, ec)) || !fs::is_regular_file(oldFile, ec)) return;
    auto text = readRegularFile(oldFile, FilePreferences::kMaxBytes);
    if (!text || !FilePreferences::parse(*text)) return;
    // create_directories is true only when it made the folder, so one that already existed keeps
    // its permissions.
    if (fs::create_directories(file.parent_path(), ec)) fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
    if (!replaceFile(file, 0600, [&](std::FILE* out) { return std::fwrite(text->data(), 1, text->size(), out) == text->size(); }))
        return;
    // Moved, as the line says: the old file goes once the new one is whole (the child's record
    // beside it stays, it lives there).
    if (fs::remove(oldFile, ec) || !fs::exists(fs::symlink_status(oldFile, ec)))
        trace.add("log", "preferences moved from " + oldFile.string() + " to " + file.string());
    else
        trace.add("log", "preferences copied from " + oldFile.string() + " to " + file.string() + "; the old file stays (" + ec.message() + ")");
}

}  // namespace qa
