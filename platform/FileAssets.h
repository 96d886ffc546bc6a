// The asset store on a folder of the file system (the desktop build and the tests).
#pragma once

#include "platform/Platform.h"

#include <filesystem>
#include <map>

namespace qa {

class FileAssets : public Assets {
public:
    explicit FileAssets(std::filesystem::path root) : root_(std::move(root)) {}

    bool exists(const std::string& path) override;
    std::optional<std::string> readText(const std::string& path) override;
    std::vector<std::string> list(const std::string& folder, std::span<const std::string> extensions) override;
    std::vector<std::string> doubleSizeCopies() override;
    std::optional<Size> imageSize(const std::string& path) override;
    bool imageDecodes(const std::string& path) override;
    std::optional<double> clipLength(const std::string& path) override;
    std::string filePath(const std::string& path) override;

    static constexpr std::size_t kMaxTextBytes = 16 << 20;  // a scene file beyond this is refused

    const std::filesystem::path& root() const { return root_; }
    // Drops what was learnt of the files, for a folder that has gained some since.
    void forget();
    // Where the assets are: $QALAMORA_ASSETS, next to the program, or the installed share folder.
    static std::filesystem::path locate(const char* argv0);

private:
    std::filesystem::path resolve(const std::string& path) const;
    std::filesystem::path root_;
    std::map<std::string, bool> present_;
    std::map<std::string, std::optional<Size>> sizes_;
    std::map<std::string, bool> decodes_;
    std::map<std::string, std::optional<double>> lengths_;
};

}  // namespace qa
