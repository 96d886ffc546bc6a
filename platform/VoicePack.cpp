/*
 * Writes the kept recordings out as a folder or a zip archive with a manifest, and reads such a
 * pack back in. Import first brings either form into one map of names to bytes, then walks the
 * manifest, and each accepted recording goes through VoiceAssets::keep. A fault of the pack as a
 * whole sets the report's error and ends the import before the first recording is kept, so nothing
 * has changed by then. A fault of a single file only adds a line to the refused list, and the walk
 * goes on.
 */
#include "platform/VoicePack.h"

#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/OggVorbis.h"
#include "platform/Zip.h"

#include <map>
#include <set>

namespace qa {

namespace fs = std::filesystem;

namespace {

// Import compares this text exactly, so changing it would make packs already written unreadable.
constexpr const char* kPackApp = "Qalamora voice pack";
constexpr int kPackVersion = 1;
// Bounds the archive file itself, 64 MiB; each entry has its own limit, kMaxVoiceFileBytes.
constexpr std::size_t kMaxPackBytes = 64u << 20;
// A recording is cut at ten seconds; its last Vorbis page may carry a few milliseconds more.
constexpr double kLongestClip = kMaxVoiceSeconds + 0.05;

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A name of one file, with nothing that could lead anywhere else.
bool plainFileName(const std::string& name)
{
    // Exported names always fit: a clip id has at most 64 characters, so with ".ogg" it makes 68,
    // and it does not start with a dot.
    if (name.empty() || name.size() > 128 || name == "." || name == ".." || name[0] == '.') return false;
    // Unsigned, so that the bytes of UTF-8 letters, 0x80 and up, are not taken for negative values
    // below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool writeWhole(const fs::path& file, const Bytes& bytes, std::string& why)
{
    return replaceOwnFile(file, [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); }, &why);
}

// The files of a pack by name: a folder's regular files, or an archive's entries (under one
// folder of its own, when its manifest is there). Names that are not plain are refused here.
struct PackContents {
    std::map<std::string, Bytes> files;
    // The map sorts its names, so the order of arrival is held here for the report. A name is
    // added to both or to neither.
    std::vector<std::string> order;  // names as they come
};

// Subfolders are passed over silently, while links and other special files are reported, since
// symlink_status does not follow them. The size limit holds for the manifest too.
bool readFolder(const fs::path& dir, PackContents& pack, VoicePackReport& report)
{
    std::error_code ec;
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(dir, ec)) entries.push_back(entry.path());
    // A folder that cannot be opened gives an empty loop with `ec` set, so the test has to come
    // after it.
    if (ec) {
        report.error = "cannot read the folder " + dir.string();
        return false;
    }
    // Directory order is unspecified; sorting makes the report the same on each run.
    std::sort(entries.begin(), entries.end());
    for (const auto& path : entries) {
        std::string name = path.filename().string();
        if (!fs::is_regular_file(fs::symlink_status(path, ec))) {
            if (!fs::is_directory(fs::symlink_status(path, ec))) report.refused.emplace_back(name, "not a plain file");
            continue;
        }
        std::string why;
        auto text = readRegularFile(path, kMaxVoiceFileBytes, &why);
        if (!text) {
            report.refused.emplace_back(name, why);
            continue;
        }
        pack.files[name] = bytesOf(*text);
        pack.order.push_back(name);
    }
    return true;
}

bool readArchive(const fs::path& file, PackContents& pack, VoicePackReport& report)
{
    std::string why;
    auto text = readRegularFile(file, kMaxPackBytes, &why);
    // When the file itself cannot be read, `why` already says so and the archive reader is
    // skipped; both failures then share the one message below.
    auto items = text ? readZip(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()), why,
                                ZipReadLimits{1000, kMaxVoiceFileBytes})
                      : std::nullopt;
    if (!items) {
        report.error = file.filename().string() + ": " + why;
        return false;
    }
    // One folder around everything, as archivers make of a folder, is looked through.
    std::string top;
    // Matches only when the first '/' is the one right before the manifest's name.
    // "pack/manifest.json" has it at 18 - 13 - 1 = 4, so `top` becomes "pack/";
    // "a/b/manifest.json" has its first at 1, not 3, and is passed over. With the manifest at the
    // root `top` stays empty and names are used whole.
    for (const auto& item : *items)
        if (item.name.ends_with(std::string("/") + kVoiceManifest) && item.name.find('/') == item.name.size() - std::string(kVoiceManifest).size() - 1)
            top = item.name.substr(0, item.name.find('/') + 1);
    for (auto& item : *items) {
        if (item.name.ends_with("/")) continue;  // a folder
        // An entry in some other folder keeps its full name, and the '/' in it makes plainFileName
        // refuse it.
        std::string name = item.name.starts_with(top) ? item.name.substr(top.size()) : item.name;
        if (!plainFileName(name)) {
            report.refused.emplace_back(item.name, "not a plain file name");
            continue;
        }
        if (!item.why.empty()) {
            report.refused.emplace_back(item.name, item.why);
            continue;
        }
        // The first entry of a name wins. Two can also meet here once `top` is cut off:
        // "pack/a.ogg" and a bare "a.ogg".
        if (pack.files.count(name)) {
            report.refused.emplace_back(item.name, "is in the archive twice");
            continue;
        }
        pack.files[name] = std::move(item.bytes);
        pack.order.push_back(name);
    }
    return true;
}

std::string textField(const nlohmann::json& j, const char* key)
{
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

// Every recording is read into memory before anything is written, so one that cannot be read ends
// the export with the target untouched.
bool exportVoicePack(VoiceAssets& voices, const fs::path& target, const VoicePackInfo& info, std::string& why)
{
    std::vector<std::string> ids = voices.keptIds();
    if (ids.empty()) {
        why = "no recording is kept";
        return false;
    }
    nlohmann::json clips = nlohmann::json::array();
    std::vector<ZipEntry> entries;
    for (const auto& id : ids) {
        auto text = readRegularFile(voices.keptFile(id), kMaxVoiceFileBytes, &why);
        if (!text) {
            why = id + ": " + why;
            return false;
        }
        clips.push_back({{"id", id}, {"file", id + ".ogg"}});
        entries.push_back({id + ".ogg", bytesOf(*text)});
    }
    nlohmann::json manifest = {{"app", kPackApp},       {"version", kPackVersion},   {"language", info.language},
                               {"recordedBy", info.recordedBy}, {"licence", info.licence}, {"clips", clips}};
    // Put in front, so the manifest is the first entry of an archive and the first file written to
    // a folder.
    entries.insert(entries.begin(), {kVoiceManifest, bytesOf(manifest.dump(2) + "\n")});
    // The comparison is exact: a target ending in ".ZIP" is written as a folder.
    if (target.extension() == ".zip") return writeWhole(target, zipBytes(entries), why);
    std::error_code ec;
    // A link is refused even when it leads to a folder, because symlink_status looks at the link
    // itself.
    if (fs::exists(fs::symlink_status(target, ec)) && !fs::is_directory(fs::symlink_status(target, ec))) {
        why = target.string() + " is not a folder";
        return false;
    }
    fs::create_directories(target, ec);
    // Files are written one by one, so a failure leaves the earlier ones in place. Other files
    // already in the folder stay as well; import reports those as not named in the manifest.
    for (const auto& e : entries)
        if (!writeWhole(target / e.name, e.bytes, why)) return false;
    return true;
}

VoicePackReport importVoicePack(VoiceAssets& voices, const fs::path& source)
{
    VoicePackReport report;
    PackContents pack;
    std::error_code ec;
    // Follows links, unlike the checks on the files inside, so the source itself may be a link.
    auto status = fs::status(source, ec);
    if (fs::is_directory(status)) {
        if (!readFolder(source, pack, report)) return report;
    } else if (fs::is_regular_file(status)) {
        if (!readArchive(source, pack, report)) return report;
    } else {
        report.error = source.string() + " is neither a folder nor a file";
        return report;
    }
    auto m = pack.files.find(kVoiceManifest);
    std::string error;
    std::optional<nlohmann::json> manifest;
    if (m != pack.files.end()) manifest = parseJson(std::string_view(reinterpret_cast<const char*>(m->second.data()), m->second.size()), error);
    // The order matters: contains comes before the [] lookup, which would add a missing key to
    // this non-const JSON.
    if (!manifest || !manifest->is_object() || textField(*manifest, "app") != kPackApp || !manifest->contains("clips") ||
        !(*manifest)["clips"].is_array()) {
        report.error = std::string("no voice pack: its ") + kVoiceManifest + (m == pack.files.end() ? " is missing" : " is not one of this app's");
        return report;
    }
    report.info = {textField(*manifest, "language"), textField(*manifest, "recordedBy"), textField(*manifest, "licence")};

    std::set<std::string> named{kVoiceManifest};
    for (const auto& clip : (*manifest)["clips"]) {
        // An entry that is no object gives two empty texts and is refused by the file name check
        // just below.
        const std::string id = clip.is_object() ? textField(clip, "id") : "", file = clip.is_object() ? textField(clip, "file") : "";
        const std::string shown = file.empty() ? id : file;
        auto refuse = [&](const std::string& why) { report.refused.emplace_back(shown.empty() ? "(a clip without a file)" : shown, why); };
        if (!plainFileName(file)) { refuse("not a plain file name"); continue; }
        // Noted before the remaining checks, so that a file refused by one of them is not listed
        // again below as unnamed.
        named.insert(file);
        if (!voices.catalogue().find(id)) { refuse("no clip of this app is called '" + id + "'"); continue; }
        auto f = pack.files.find(file);
        if (f == pack.files.end()) { refuse("is not in the pack"); continue; }
        std::string why;
        // Decoding serves only as a check, with 10.05 seconds as the longest allowed; the bytes
        // kept are those of the pack, not encoded anew.
        if (!decodeVorbis(f->second, kLongestClip, why)) { refuse(why); continue; }
        // The bytes are not moved out of the map, so several clips may name the same file. When
        // two entries share an id, the later recording replaces the earlier and the id is reported
        // twice.
        if (!voices.keep(id, f->second, why)) { refuse(why); continue; }
        report.kept.push_back(id);
    }
    for (const auto& name : pack.order)
        if (!named.count(name)) report.refused.emplace_back(name, std::string("is not named in ") + kVoiceManifest);
    return report;
}

// An error stands alone as the single line. Otherwise the first line sums up, leaving out what is
// empty: three kept under CC0 with no name give "kept 3 recordings (licence: CC0)".
std::vector<std::string> reportLines(const VoicePackReport& report)
{
    std::vector<std::string> lines;
    if (!report.error.empty()) return {report.error};
    std::string by = report.info.recordedBy.empty() ? "" : " recorded by " + report.info.recordedBy;
    std::string licence = report.info.licence.empty() ? "" : " (licence: " + report.info.licence + ")";
    lines.push_back("kept " + std::to_string(report.kept.size()) + " recording" + (report.kept.size() == 1 ? "" : "s") + by + licence);
    for (const auto& [name, why] : report.refused) lines.push_back("refused " + name + ": " + why);
    return lines;
}

}  // namespace qa
