// Voice packs: the recordings kept on one device, taken to another. A pack is a folder or a .zip
// archive of one Ogg Vorbis file a clip and a manifest (manifest.json) naming for each file its
// clip, with the pack's language, who recorded it and the licence they give it. On the way in
// every file is checked, and a bad one is refused with its name while the others are kept.
// Paths and names in a pack are data: a file is looked for by the name the manifest gives, which
// must be a plain file name, and kept under its clip's id, never under a name from the pack.
#pragma once

#include "platform/VoiceClips.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qa {

struct VoicePackInfo {
    std::string language;    // "id" or "en": the app's language when it was made
    std::string recordedBy;  // as the recorder gives it; may be empty
    std::string licence;     // as the recorder states it; may be empty
};

struct VoicePackReport {
    std::string error;  // the pack as a whole could not be read ("": it could)
    VoicePackInfo info;
    std::vector<std::string> kept;  // clip ids, in pack order
    std::vector<std::pair<std::string, std::string>> refused;  // file or entry name, why
};

constexpr const char* kVoiceManifest = "manifest.json";
constexpr std::size_t kMaxVoiceFileBytes = 1u << 20;  // ten seconds of a voice are some 60 KB

// Writes every kept recording of `voices` as a pack at `target`: a .zip archive when its name
// ends in ".zip", else a folder (made when missing; the pack's files in it are replaced). False
// with `why` when it could not be written.
bool exportVoicePack(VoiceAssets& voices, const std::filesystem::path& target, const VoicePackInfo& info, std::string& why);

// Keeps every good recording of the pack at `source` (a .zip archive or a folder).
VoicePackReport importVoicePack(VoiceAssets& voices, const std::filesystem::path& source);

// The report as lines for a person: what was kept, and each file refused with why.
std::vector<std::string> reportLines(const VoicePackReport& report);

}  // namespace qa
