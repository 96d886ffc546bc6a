// Where a desktop user's own files live. A preference belongs with the user's configuration
// ($XDG_CONFIG_HOME, by default ~/.config); earlier versions kept it in SDL's per-user data
// folder, so a choice stored there is moved once, the first time the new place is empty.
#pragma once

#include "platform/Platform.h"

#include <filesystem>
#include <optional>

namespace qa {

// "$XDG_CONFIG_HOME/qalamora", or "$HOME/.config/qalamora" when XDG_CONFIG_HOME is unset, empty or
// relative (such a value is to be ignored); nullopt when neither gives an absolute folder.
std::optional<std::filesystem::path> configFolder(const char* xdgConfigHome, const char* home);

// When `file` does not exist and `oldFile` is a readable preference file, writes its choices to
// `file` (creating its folder, readable by its owner only) with one log line. The old file is left
// as it was; once `file` exists it is never read again.
void moveOldPreferences(const std::filesystem::path& file, const std::filesystem::path& oldFile, Trace& trace);

}  // namespace qa
