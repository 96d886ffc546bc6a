// The page's asset store: the files of the page's file system, which the page fills pack by pack
// as they download (web/index.html). Browser build only.
#pragma once

#include "platform/FileAssets.h"

namespace qa {

class PageAssets : public FileAssets {
public:
    explicit PageAssets(std::filesystem::path root) : FileAssets(std::move(root)) {}
    // Asks the page; a screen that is not ready yet is fetched first and waited for visibly.
    bool screenReady(const std::string& scene) override;
    // Before each frame. True once after a pack came: what was looked up before it may have been
    // missing then, and is looked up again.
    bool refresh();

private:
    int packsSeen_ = -1;
};

}  // namespace qa
