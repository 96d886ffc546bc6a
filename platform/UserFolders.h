// Where a desktop user's own files live. A preference belongs with the user's configuration
// ($XDG_CONFIG_HOME, by default ~/.config); earlier versions kept it in SDL's per-user data
// folder, so a choice stored there is moved once, the first time the new place is empty. What
// the app keeps of its own (the child's record, kept voice clips) is data ($XDG_DATA_HOME, by
// default ~/.local/share). Only absolute values count: a relative one is to be ignored, and the
// folders never depend on where the app was started.
#pragma once

#include "platform/Platform.h"

#include <filesystem>
#include <optional>

namespace qa {

// "$XDG_CONFIG_HOME/qalamora", or "$HOME/.config/qalamora" when XDG_CONFIG_HOME is unset, empty or
// relative (such a value is to be ignored); nullopt when neither gives an absolute folder.
std::optional<std::filesystem::path> configFolder(const char* xdgConfigHome, const char* home);

// "$XDG_DATA_HOME/Qalamora/qalamora", or "$HOME/.local/share/Qalamora/qalamora" when
// XDG_DATA_HOME is unset, empty or relative; nullopt when neither gives an absolute folder. (The
// place SDL's per-user folder had, so what earlier versions stored stays where it was.)
std::optional<std::filesystem::path> dataFolder(const char* xdgDataHome, const char* home);

// The two above for this process's environment.
std::optional<std::filesystem::path> configFolder();
std::optional<std::filesystem::path> dataFolder();

// When `file` does not exist and `oldFile` is a readable preference file, writes its choices to
// `file` (creating its folder, readable by its owner only) with one log line. The old file is left
// as it was; once `file` exists it is never read again.
void moveOldPreferences(const std::filesystem::path& file, const std::filesystem::path& oldFile, Trace& trace);

}  // namespace qa
