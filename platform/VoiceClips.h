// The clips a parent or a teacher may record in place of the app's own voice, and the recordings
// kept for them. Which clips there are is data (assets/data/voice_clips.json, written by
// tools/gen_voice_clips.py): each has an id, a group (a letter, or the praise of one language),
// its texts and the shipped files it stands for. A kept recording lives in the app's data folder,
// beside the child's record, never among the assets; the asset store below answers for it, so
// it plays wherever the shipped clip played, on every screen, through the one lookup.
#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qa {

struct Sound;

struct VoiceClip {
    std::string id;       // "1_alif", "1_alif.fatkha", "praise_en_1"
    std::string group;    // "1_alif", "praise_en"
    std::string arabic;   // what is said, in Arabic script ("" for the praise)
    std::string latin;    // what is said, in Latin letters
    std::vector<std::string> paths;  // the shipped clips it stands for
};

struct VoiceGroup {
    std::string id;
    std::string arabic;  // shown large ("" for the praise)
    std::string indonesian, english;  // its name in the app's languages
    std::vector<const VoiceClip*> clips;
};

class VoiceCatalogue {
public:
    static constexpr const char* kFile = "data/voice_clips.json";
    // The catalogue of `assets`; empty, with `error` set, when it cannot be read.
    static VoiceCatalogue read(Assets& assets, std::string& error);

    const std::vector<VoiceClip>& clips() const { return clips_; }
    const std::vector<VoiceGroup>& groups() const { return groups_; }
    const VoiceClip* find(const std::string& id) const;
    const VoiceClip* ofPath(const std::string& path) const;  // the clip a shipped file belongs to

private:
    std::vector<VoiceClip> clips_;
    std::vector<VoiceGroup> groups_;
    std::map<std::string, std::size_t> byId_, byPath_;
};

// Whether `id` can name a kept file: letters, digits, '_', '.' and '-', not starting with '.'.
bool plainClipId(const std::string& id);

// The asset store with the kept recordings over it: a shipped clip that has one answers with
// the recording's file and length. Also the recording being listened to before it is kept (the
// take), as the clip kTake. Writes are whole or not at all: a run killed while keeping leaves the
// old recording or the new one.
class VoiceAssets : public Assets {
public:
    static constexpr const char* kTake = "voice/take.wav";

    explicit VoiceAssets(Assets& inner) : inner_(inner) {}
    ~VoiceAssets() override;
    VoiceAssets(const VoiceAssets&) = delete;
    VoiceAssets& operator=(const VoiceAssets&) = delete;

    // Where the recordings are kept; until one is given, a folder of this run's own, removed at
    // its end (a run that keeps nothing on the device). Temporary files a killed run left are
    // removed.
    void setFolder(std::filesystem::path folder);
    std::filesystem::path folder();
    // The voice folder beside the child's record: "voice" beside "record.json", "NAME.voice"
    // beside "NAME.record.json".
    static std::filesystem::path besideRecord(const std::filesystem::path& recordFile);

    const VoiceCatalogue& catalogue();
    bool kept(const std::string& id);
    std::vector<std::string> keptIds();  // in catalogue order
    std::filesystem::path keptFile(const std::string& id);
    // Keeps `ogg` as the recording of clip `id`; false with `why` when it could not be.
    bool keep(const std::string& id, std::span<const std::uint8_t> ogg, std::string& why);
    bool clear(const std::string& id);  // back to the shipped clip; false when none was kept
    bool setTake(const Sound& sound);   // the recording to listen to, as kTake
    void clearTake();
    bool hasTake();

    // Called with every clip path whose file changed, so a player lets go of what it decoded.
    std::function<void(const std::string&)> changed;
    // Called after every change of what is kept (the browser stores its folder then).
    std::function<void()> stored;

    bool exists(const std::string& path) override;
    std::optional<std::string> readText(const std::string& path) override { return inner_.readText(path); }
    std::vector<std::string> list(const std::string& folder, std::span<const std::string> extensions) override
    {
        return inner_.list(folder, extensions);
    }
    std::vector<std::string> doubleSizeCopies() override { return inner_.doubleSizeCopies(); }
    std::optional<Size> imageSize(const std::string& path) override { return inner_.imageSize(path); }
    bool imageDecodes(const std::string& path) override { return inner_.imageDecodes(path); }
    std::optional<double> clipLength(const std::string& path) override;
    std::string filePath(const std::string& path) override;
    std::string playedAs(const std::string& clip) override;
    bool screenReady(const std::string& scene) override { return inner_.screenReady(scene); }

private:
    // The file that plays for `path` in its place, if any: a kept recording or the take.
    std::optional<std::filesystem::path> standIn(const std::string& path);
    void touched(const VoiceClip& clip);

    Assets& inner_;
    std::optional<VoiceCatalogue> catalogue_;
    std::filesystem::path folder_;
    bool ownFolder_ = false;  // made for this run, removed with it
    std::map<std::string, bool> kept_;  // what is known of the folder
    bool anyKept_ = false;              // it holds a recording (or did when last looked at)
    std::map<std::string, std::optional<double>> lengths_;
};

}  // namespace qa
