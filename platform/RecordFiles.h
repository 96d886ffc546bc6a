// Where the child's record is kept: a file beside the preferences file (desktop, browser), or
// memory (headless runs, tests).
#pragma once

#include "platform/Platform.h"

#include <filesystem>

namespace qa {

class FileRecord : public RecordFile {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;  // a record is a few kilobytes; more is not ours

    explicit FileRecord(std::filesystem::path file) : file_(std::move(file)) {}
    std::optional<std::string> read(std::string& why) override;
    bool write(const std::string& text) override;
    void setAside() override;  // renamed to the same name with ".damaged" behind it
    std::string where() const override { return file_.string(); }

    // The record's file beside a preferences file: "record.json" beside "prefs.json", and
    // "NAME.record.json" beside any other "NAME.json", so it moves wherever the preferences go.
    static std::filesystem::path besidePreferences(const std::filesystem::path& prefsFile);

private:
    std::filesystem::path file_;
};

class MemoryRecord : public RecordFile {
public:
    std::optional<std::string> read(std::string& why) override;
    bool write(const std::string& text) override;
    void setAside() override;
    std::string where() const override { return "memory"; }

    std::optional<std::string> text;     // what is stored; tests may put anything here
    std::optional<std::string> setAsideText;  // what was last set aside
};

}  // namespace qa
