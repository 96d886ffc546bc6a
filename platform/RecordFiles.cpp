/*
 * Keeps one text either in a file or in memory, behind the same read, write and set-aside calls.
 * The memory form applies the file form's size limit itself, so tests meet the same refusal.
 */
#include "platform/RecordFiles.h"

#include "platform/Files.h"

#include <cstdio>

namespace qa {

namespace fs = std::filesystem;

std::optional<std::string> FileRecord::read(std::string& why)
{
    why.clear();
    std::error_code ec;
    // The link itself is looked at, so a link whose target is gone goes on to the read instead of
    // passing for an empty store.
    if (!fs::exists(fs::symlink_status(file_, ec))) return std::nullopt;
    return readRegularFile(file_, kMaxBytes, &why);
}

bool FileRecord::write(const std::string& text)
{
    fs::path target = symlinkTarget(file_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    return replaceFile(target, 0600, [&](std::FILE* out) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); });
}

void FileRecord::setAside()
{
    std::error_code ec;
    fs::path aside = file_;
    aside += ".damaged";
    // A rename replaces an earlier ".damaged" file, so only the latest one is kept.
    fs::rename(file_, aside, ec);
    if (ec) fs::remove(file_, ec);  // what cannot be moved (a folder, a device) is left where it is
}

fs::path FileRecord::besidePreferences(const fs::path& prefsFile)
{
    std::string stem = prefsFile.stem().string();
    return prefsFile.parent_path() / (stem == "prefs" || stem.empty() ? "record.json" : stem + ".record.json");
}

std::optional<std::string> MemoryRecord::read(std::string& why)
{
    why.clear();
    if (text && text->size() > FileRecord::kMaxBytes) {
        why = "bigger than " + std::to_string(FileRecord::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

bool MemoryRecord::write(const std::string& newText)
{
    text = newText;
    return true;
}

void MemoryRecord::setAside()
{
    // A moved-from optional still holds a string, so without the reset read() would return a text
    // instead of nothing.
    setAsideText = std::move(text);
    text.reset();
}

}  // namespace qa
