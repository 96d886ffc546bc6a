// Preferences kept in a small JSON file, written atomically (temporary file, flush, rename).
// A missing or unreadable file counts as "nothing stored"; it is never overwritten until a value is set.
#pragma once

#include "platform/Platform.h"

#include <filesystem>
#include <map>

namespace qa {

class FilePreferences : public Preferences {
public:
    FilePreferences(std::filesystem::path file, Trace& trace);
    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& value) override;
    const std::filesystem::path& file() const { return file_; }

private:
    bool write();
    std::filesystem::path file_;
    Trace& trace_;
    std::map<std::string, std::string> values_;
};

}  // namespace qa
