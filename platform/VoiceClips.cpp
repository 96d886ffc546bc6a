/*
 * Reads the list of recordable clips from JSON and answers asset lookups with a person's own
 * recording where one is kept. A shipped path goes through standIn, which turns it into a clip and
 * then into a file named after the clip's id; without such a file the wrapped store answers. What
 * is on disk is remembered in kept_, anyKept_ and lengths_, so code that writes or removes a
 * recording must drop the remembered entry before it tells the listeners. The folder is either
 * given through setFolder or made in the temporary directory the first time a path in it is
 * needed.
 */
#include "platform/VoiceClips.h"

#include "platform/ClipLength.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/WavFile.h"

#include <cstdlib>
#include <regex>

namespace qa {

namespace fs = std::filesystem;

namespace {

// Null stands both for a missing key and for a value that is not text, also when `j` is no object,
// since find then returns end(). The pointer leads into `j` and is good only while that JSON
// lives.
const std::string* text(const nlohmann::json& j, const char* key)
{
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// Makes `dir` (readable by its owner only) when it is not there yet.
bool makeFolder(const fs::path& dir)
{
    std::error_code ec;
    if (dir.empty()) return false;
    if (fs::is_directory(dir, ec)) return true;
    // Only the last folder gets the owner-only mode: parents made on the way keep the default one,
    // and a folder that was already there is left as it is.
    if (!fs::create_directories(dir, ec)) return false;
    fs::permissions(dir, fs::perms::owner_all, ec);
    return true;
}

}  // namespace

// The id becomes a file name with ".ogg" added, so no separator may get in, and two dots in a row
// are refused as well: "1_alif.fatkha" passes, "a..b" does not.
bool plainClipId(const std::string& id)
{
    if (id.empty() || id.size() > 64 || id[0] == '.') return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-')) return false;
    return id.find("..") == std::string::npos;
}

VoiceCatalogue VoiceCatalogue::read(Assets& assets, std::string& error)
{
    VoiceCatalogue c;
    auto body = assets.readText(kFile);
    if (!body) {
        error = std::string(kFile) + " is missing";
        return c;
    }
    auto doc = parseJson(*body, error);
    if (!doc) {
        error = std::string(kFile) + ": " + error;
        return c;
    }
    // Hands back a fresh catalogue instead of `c`, so an error halfway through does not leave a
    // half-filled one.
    auto fail = [&](const std::string& what) {
        error = std::string(kFile) + ": " + what;
        return VoiceCatalogue{};
    };
    auto groups = doc->find("groups");
    if (!doc->is_object() || groups == doc->end() || !groups->is_array()) return fail("no list of groups");
    // clips_ may move its elements whenever it grows, so pointers to them cannot be taken yet.
    // Index ranges are noted instead: groups of 3 and 2 clips give (0, 3) and (3, 5).
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // each group's clips in clips_
    for (const auto& g : *groups) {
        const std::string *id = text(g, "id"), *arabic = text(g, "arabic"), *indo = text(g, "indonesian"), *eng = text(g, "english");
        auto clips = g.find("clips");
        if (!id || !arabic || !indo || !eng || clips == g.end() || !clips->is_array()) return fail("a group without its texts or clips");
        std::size_t first = c.clips_.size();
        for (const auto& k : *clips) {
            const std::string *cid = text(k, "id"), *ar = text(k, "arabic"), *latin = text(k, "latin");
            auto paths = k.find("paths");
            if (!cid || !ar || !latin || paths == k.end() || !paths->is_array()) return fail("a clip of " + *id + " without its texts or paths");
            if (!plainClipId(*cid) || c.byId_.count(*cid)) return fail("clip id '" + *cid + "' is not a plain name or is twice");
            VoiceClip clip{*cid, *id, *ar, *latin, {}};
            for (const auto& p : *paths) {
                // A path enters byPath_ as soon as it is accepted, so one listed twice within the
                // same clip is refused too.
                if (!p.is_string() || c.byPath_.count(p.get<std::string>())) return fail("clip " + *cid + ": a path that is not text or belongs to two clips");
                clip.paths.push_back(p.get<std::string>());
                // The clip is not in clips_ yet; the present size is the index it will have once
                // pushed below.
                c.byPath_[clip.paths.back()] = c.clips_.size();
            }
            c.byId_[*cid] = c.clips_.size();
            c.clips_.push_back(std::move(clip));
        }
        c.groups_.push_back({*id, *arabic, *indo, *eng, {}});
        spans.emplace_back(first, c.clips_.size());
    }
    // clips_ must not grow after this. Moving the catalogue keeps the pointers good, because the
    // vector hands over its storage; in a copy they would still lead into the catalogue it was
    // copied from.
    for (std::size_t g = 0; g < c.groups_.size(); ++g)
        for (std::size_t i = spans[g].first; i < spans[g].second; ++i) c.groups_[g].clips.push_back(&c.clips_[i]);
    return c;
}

const VoiceClip* VoiceCatalogue::find(const std::string& id) const
{
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &clips_[it->second];
}

const VoiceClip* VoiceCatalogue::ofPath(const std::string& path) const
{
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : &clips_[it->second];
}

VoiceAssets::~VoiceAssets()
{
    std::error_code ec;
    if (ownFolder_) fs::remove_all(folder_, ec);
}

// The suffix has 12 characters: "kid.record.json" loses them and becomes "kid.voice", while
// "record.json", with 11, is too short and gives "voice".
fs::path VoiceAssets::besideRecord(const fs::path& recordFile)
{
    std::string name = recordFile.filename().string();
    const std::string suffix = ".record.json";
    std::string folder = name.size() > suffix.size() && name.ends_with(suffix) ? name.substr(0, name.size() - suffix.size()) + ".voice" : "voice";
    return recordFile.parent_path() / folder;
}

void VoiceAssets::setFolder(fs::path folder)
{
    std::error_code ec;
    if (ownFolder_) fs::remove_all(folder_, ec);
    ownFolder_ = false;
    folder_ = std::move(folder);
    // All three describe the old folder. The catalogue stays, as it does not depend on where
    // recordings are kept.
    kept_.clear();
    lengths_.clear();
    anyKept_ = false;
    // What a run killed while keeping left behind: replaceFile's ".NAME.ogg.XXXXXX", and the
    // recording it was listening to.
    static const std::regex leftover(R"((\.[A-Za-z0-9_.-]+\.(ogg|wav)\.[A-Za-z0-9]{6})|take\.wav)");
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        std::string name = entry.path().filename().string();
        // ".1_alif.ogg.aB3xYz" is removed, "1_alif.ogg" stays and raises anyKept_. That flag is
        // only a hint: a name outside the catalogue raises it too, and kept() still decides for
        // each clip.
        if (entry.is_regular_file(ec) && std::regex_match(name, leftover)) fs::remove(entry.path(), ec);
        else if (name.ends_with(".ogg")) anyKept_ = true;
    }
}

// Asking has a side effect: with no folder set, one is made. mkdtemp writes the real name over the
// X's in `pattern`. If it fails the path stays empty, which makeFolder refuses, so keep and
// setTake return false.
fs::path VoiceAssets::folder()
{
    if (folder_.empty()) {
        std::string pattern = (fs::temp_directory_path() / "qalamora-voice-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder_ = pattern;
            ownFolder_ = true;
        }
    }
    return folder_;
}

// Read once, on first use. A catalogue that cannot be read is remembered as an empty one and not
// tried again, so every lookup in it then gives null.
const VoiceCatalogue& VoiceAssets::catalogue()
{
    if (!catalogue_) {
        std::string error;
        catalogue_ = VoiceCatalogue::read(inner_, error);
    }
    return *catalogue_;
}

fs::path VoiceAssets::keptFile(const std::string& id) { return folder() / (id + ".ogg"); }

bool VoiceAssets::kept(const std::string& id)
{
    // Tests folder_ rather than calling folder(), so that a mere question does not make a
    // temporary folder. The catalogue test lets only ids that passed plainClipId into a file name.
    if (folder_.empty() || !catalogue().find(id)) return false;
    auto it = kept_.find(id);
    if (it != kept_.end()) return it->second;
    std::error_code ec;
    // symlink_status does not follow links, so a link in the folder does not count as a recording.
    bool found = kept_[id] = fs::is_regular_file(fs::symlink_status(keptFile(id), ec));
    anyKept_ = anyKept_ || found;
    return found;
}

std::vector<std::string> VoiceAssets::keptIds()
{
    std::vector<std::string> out;
    for (const auto& clip : catalogue().clips())
        if (kept(clip.id)) out.push_back(clip.id);
    return out;
}

// Call it after the file has changed and its kept_ entry is gone. The length is dropped first, so
// that a listener asking for it measures the new file.
void VoiceAssets::touched(const VoiceClip& clip)
{
    lengths_.erase(clip.id);
    if (changed)
        for (const auto& path : clip.paths) changed(path);
    if (stored) stored();
}

// The bytes are written as given, with no look at whether they are Ogg Vorbis; importVoicePack
// decodes them before it calls this.
bool VoiceAssets::keep(const std::string& id, std::span<const std::uint8_t> ogg, std::string& why)
{
    const VoiceClip* clip = catalogue().find(id);
    if (!clip) {
        why = "no clip is called '" + id + "'";
        return false;
    }
    if (!makeFolder(folder())) {
        why = "cannot make the folder " + folder().string();
        return false;
    }
    bool ok = replaceOwnFile(keptFile(id), [&](std::FILE* out) { return std::fwrite(ogg.data(), 1, ogg.size(), out) == ogg.size(); }, &why);
    anyKept_ = anyKept_ || ok;
    // Forgotten rather than set to true: after a failed write an older recording may still be
    // there, so the next kept() looks at the disk.
    kept_.erase(id);
    touched(*clip);
    return ok;
}

// anyKept_ stays raised even when the last recording goes; that costs a few lookups but gives no
// wrong answer.
bool VoiceAssets::clear(const std::string& id)
{
    const VoiceClip* clip = catalogue().find(id);
    if (!clip || !kept(id)) return false;
    std::error_code ec;
    bool removed = fs::remove(keptFile(id), ec);
    kept_.erase(id);
    touched(*clip);
    return removed;
}

// Leaves `stored` uncalled, since the take is not a kept recording; setFolder deletes one it finds
// in the folder.
bool VoiceAssets::setTake(const Sound& sound)
{
    if (!makeFolder(folder())) return false;
    auto bytes = wavBytes(sound);
    bool ok = replaceOwnFile(folder() / "take.wav", [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); });
    lengths_.erase(kTake);
    if (changed) changed(kTake);
    return ok;
}

void VoiceAssets::clearTake()
{
    std::error_code ec;
    if (!folder_.empty()) fs::remove(folder_ / "take.wav", ec);
    lengths_.erase(kTake);
    if (changed) changed(kTake);
}

bool VoiceAssets::hasTake()
{
    std::error_code ec;
    return !folder_.empty() && fs::is_regular_file(fs::symlink_status(folder_ / "take.wav", ec));
}

std::optional<fs::path> VoiceAssets::standIn(const std::string& path)
{
    if (path == kTake) return hasTake() ? std::optional(folder_ / "take.wav") : std::nullopt;
    // With no recording in the folder no clip has one, and the catalogue is not read to find
    // out (the first screen's sounds are looked up before it is shown).
    if (folder_.empty() || !anyKept_) return std::nullopt;
    const VoiceClip* clip = catalogue().ofPath(path);
    if (!clip || !kept(clip->id)) return std::nullopt;
    return keptFile(clip->id);
}

bool VoiceAssets::exists(const std::string& path)
{
    if (path == kTake) return hasTake();
    // A recording also answers for a shipped path that the wrapped store does not have.
    return inner_.exists(path) || standIn(path).has_value();
}

std::optional<double> VoiceAssets::clipLength(const std::string& path)
{
    auto file = standIn(path);
    if (!file) return inner_.clipLength(path);
    const VoiceClip* clip = path == kTake ? nullptr : catalogue().ofPath(path);
    // All paths of one clip share a single measured length. The take is filed under its own path,
    // whose '/' no clip id can contain, so the two cannot collide. An unknown length is remembered
    // as well.
    const std::string key = clip ? clip->id : path;
    auto it = lengths_.find(key);
    if (it == lengths_.end()) it = lengths_.emplace(key, clipFileSeconds(*file)).first;
    return it->second;
}

std::string VoiceAssets::filePath(const std::string& path)
{
    if (auto file = standIn(path)) return file->string();
    return inner_.filePath(path);
}

// Every path of a recorded clip gives the same name, such as "voice/1_alif.ogg", whatever the real
// folder is. The pointer from ofPath is not null here, because standIn has just found the clip.
std::string VoiceAssets::playedAs(const std::string& clip)
{
    if (clip == kTake) return clip;
    if (!standIn(clip)) return inner_.playedAs(clip);
    return "voice/" + catalogue().ofPath(clip)->id + ".ogg";
}

}  // namespace qa
