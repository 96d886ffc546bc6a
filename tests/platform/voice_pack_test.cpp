// Voice packs: what a teacher kept on one device, exported as a folder or a zip archive and
// imported on another, arrives the same; a pack with bad files keeps the good ones and names
// each bad one; names from a pack never lead out of the data folder.
#include "platform/FileAssets.h"
#include "platform/OggVorbis.h"
#include "platform/VoicePack.h"
#include "platform/Zip.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace qa;
using qa::test::TempFolder;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Samples a sine at 22050 Hz and peak 0.3, then encodes it, so a clip of 0.8 s is 17640 samples.
// Giving each clip its own `hz` makes the encoded bytes differ, which lets the byte comparisons
// below tell one recording from another. A failed encode ends the test here rather than passing
// empty bytes on.
Bytes tone(double seconds, double hz)
{
    Sound s{22050, {}};
    for (int i = 0; i < int(seconds * s.rate); ++i) s.samples.push_back(float(0.3 * std::sin(2 * 3.14159265358979 * hz * i / s.rate)));
    auto ogg = encodeVorbis(s, "test");
    REQUIRE(ogg);
    return *ogg;
}

Bytes read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
// an import looks for them. It creates no folders: the parent must already exist.
void write(const fs::path& file, const Bytes& bytes)
{
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Takes the clips as a list of pairs rather than a map, because their order matters to the tests:
// reports are compared with the clips in the manifest's order, and the same id or file may be
// given twice. Each pair becomes an object with an "id" and a "file".
std::string manifest(const std::vector<std::pair<std::string, std::string>>& clips)
{
    // Starting from an explicit array makes an empty list dump as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, file] : clips) list.push_back({{"id", id}, {"file", file}});
    return nlohmann::json{{"app", "Qalamora voice pack"}, {"version", 1}, {"language", "id"}, {"recordedBy", "Bu Aisyah"},
                          {"licence", "CC BY 4.0"}, {"clips", list}}
        .dump();
}

// The device's kept recordings, over the shipped assets, in a folder of the test's own.
struct Device {
    // The order of these members matters: `voices` is built on `files`, so it must come after it,
    // and the folder is declared first so that it is destroyed last, after both that use it.
    TempFolder dir;
    FileAssets files{QALAMORA_ASSET_DIR};
    VoiceAssets voices{files};
    Device() { voices.setFolder(dir / "voice"); }
};

// An entry packed with deflate, as archivers store most files.
ZipEntry deflated(const std::string& name, const Bytes& bytes, Bytes& packed)
{
    // Negative window bits ask zlib for a raw deflate stream without its own header and checksum,
    // the form a zip entry holds. The caller gets the result through `packed`.
    z_stream z{};
    REQUIRE(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK);
    // deflateBound gives the largest size the output can take, so the single Z_FINISH call below
    // can end the stream at once. The buffer is cut to the bytes really written afterwards.
    packed.resize(deflateBound(&z, uLong(bytes.size())));
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    REQUIRE(deflate(&z, Z_FINISH) == Z_STREAM_END);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return {name, bytes};
}

}  // namespace

TEST_CASE("a voice pack exported as a folder or a zip archive and imported on a fresh device gives the same clips")
{
    Device teacher;
    std::string why;
    // Three kinds of id: a letter, a letter with a mark after a dot, and a praise phrase. The
    // first element is spelled as a std::pair so that the type of the other braced ones can be
    // deduced.
    for (auto [id, hz] : {std::pair{"1_alif", 440.0}, {"2_ba.fatkha", 550.0}, {"praise_en_1", 660.0}})
        REQUIRE(teacher.voices.keep(id, tone(0.8, hz), why));
    const VoicePackInfo info{"id", "Bu Aisyah", "CC BY 4.0"};
    // Between the two rounds nothing but the pack's name differs, and the import is given the same
    // path as the export. Each round has its own pupil, so clips from the first cannot stand in
    // for ones the second failed to bring.
    for (const char* pack : {"pack", "pack.zip"}) {
        CAPTURE(std::string(pack));
        TempFolder out;
        REQUIRE(exportVoicePack(teacher.voices, out / pack, info, why));
        Device pupil;
        VoicePackReport report = importVoicePack(pupil.voices, out / pack);
        CHECK(report.error.empty());
        CHECK(report.refused.empty());
        CHECK(report.info.recordedBy == "Bu Aisyah");
        CHECK(report.info.licence == "CC BY 4.0");
        CHECK(report.info.language == "id");
        CHECK(pupil.voices.keptIds() == teacher.voices.keptIds());
        // Compared byte for byte, not by sound: encoding a clip again on the way would fail here.
        for (const auto& id : teacher.voices.keptIds()) CHECK(read(pupil.voices.keptFile(id)) == read(teacher.voices.keptFile(id)));
        CHECK(reportLines(report) == std::vector<std::string>{"kept 3 recordings recorded by Bu Aisyah (licence: CC BY 4.0)"});
    }
    // The same recordings make the same archive.
    TempFolder a, b;
    // The two archives lie in different temporary folders, so a path that found its way into the
    // bytes would make them differ.
    REQUIRE(exportVoicePack(teacher.voices, a / "p.zip", info, why));
    REQUIRE(exportVoicePack(teacher.voices, b / "p.zip", info, why));
    CHECK(read(a / "p.zip") == read(b / "p.zip"));
    Device empty;
    CHECK_FALSE(exportVoicePack(empty.voices, a / "none.zip", info, why));
    CHECK(why == "no recording is kept");
}

TEST_CASE("a pack with a broken clip, a 40-second one and an unknown id keeps the good clips and names each bad one")
{
    Bytes good = tone(1, 440), broken = tone(1, 550), longOne = tone(40, 330);
    // Two thirds of the file still begins as a proper Ogg stream but stops before its end, so
    // looking at the first bytes is not enough to refuse it.
    broken.resize(broken.size() * 2 / 3);
    // The unknown id points at a good clip, so the id alone can be the reason for its refusal. A
    // good clip comes last, after three bad ones, to show that the import goes on past a refusal.
    const std::string list = manifest({{"1_alif", "alif.ogg"}, {"2_ba", "broken.ogg"}, {"3_ta", "long.ogg"},
                                       {"99_nothing", "unknown.ogg"}, {"4_tsa", "tsa.ogg"}});
    const std::vector<ZipEntry> entries{{"manifest.json", text(list)}, {"alif.ogg", good}, {"broken.ogg", broken},
                                        {"long.ogg", longOne}, {"unknown.ogg", good}, {"tsa.ogg", good}};
    const std::vector<std::pair<std::string, std::string>> refused{
        {"broken.ogg", "not an Ogg Vorbis clip"}, {"long.ogg", "longer than 10 s"}, {"unknown.ogg", "no clip of this app is called '99_nothing'"}};
    TempFolder packs;
    fs::create_directory(packs / "folder");
    // The same entries are laid out as loose files and as an archive, and both must give the same
    // report.
    for (const auto& e : entries) write(packs / "folder" / e.name, e.bytes);
    write(packs / "pack.zip", zipBytes(entries));
    for (const char* pack : {"folder", "pack.zip"}) {
        CAPTURE(std::string(pack));
        Device d;
        VoicePackReport report = importVoicePack(d.voices, packs / pack);
        CHECK(report.error.empty());
        CHECK(report.kept == std::vector<std::string>{"1_alif", "4_tsa"});
        CHECK(report.refused == refused);
        CHECK(d.voices.keptIds() == std::vector<std::string>{"1_alif", "4_tsa"});
        auto lines = reportLines(report);
        // One line for what was kept and one for each of the three refusals, in the order of the
        // report.
        REQUIRE(lines.size() == 4);
        CHECK(lines[1] == "refused broken.ogg: not an Ogg Vorbis clip");
    }
}

TEST_CASE("names in a pack are data: nothing from a manifest or an archive's entries leads out of the data folder")
{
    Bytes good = tone(0.5, 440);
    TempFolder packs;
    // Each clip tries another way out: climbing by dots, an absolute path, an id that climbs while
    // its file name is plain, and a subfolder. The last, 5_ja, is ordinary and must survive its
    // neighbours.
    const std::string list = manifest({{"1_alif", "../../escape.ogg"}, {"2_ba", "/tmp/abs.ogg"}, {"../../3_ta", "x.ogg"},
                                       {"4_tsa", "sub/dir.ogg"}, {"5_ja", "ok.ogg"}});
    write(packs / "hostile.zip", zipBytes({{"manifest.json", text(list)}, {"../../escape.ogg", good}, {"/tmp/abs.ogg", good},
                                          {"x.ogg", good}, {"ok.ogg", good}, {"..\\win.ogg", good}}));
    Device d;
    VoicePackReport report = importVoicePack(d.voices, packs / "hostile.zip");
    CHECK(report.kept == std::vector<std::string>{"5_ja"});
    std::vector<std::string> names;
    for (const auto& [name, why] : report.refused) names.push_back(name + ": " + why);
    // Seven refusals from two passes. The archive's own entries come first, three of them with
    // names that are not plain; then the manifest's clips, four of them. That is why escape.ogg
    // and abs.ogg are named twice. A backslash counts as a separator too, and sub/dir.ogg is
    // refused for its name although the archive has no such entry.
    CHECK(names == std::vector<std::string>{"../../escape.ogg: not a plain file name", "/tmp/abs.ogg: not a plain file name",
                                            "..\\win.ogg: not a plain file name", "../../escape.ogg: not a plain file name",
                                            "/tmp/abs.ogg: not a plain file name", "x.ogg: no clip of this app is called '../../3_ta'",
                                            "sub/dir.ogg: not a plain file name"});
    // Only the one good recording was written, under its clip's id.
    std::vector<std::string> written;
    // The folder holds a single chain, and a directory is visited before what is in it, so the
    // order of this list is fixed.
    for (const auto& e : fs::recursive_directory_iterator(d.dir.path())) written.push_back(fs::relative(e.path(), d.dir.path()).string());
    CHECK(written == std::vector<std::string>{"voice", "voice/5_ja.ogg"});
    CHECK_FALSE(fs::exists(packs.path().parent_path() / "escape.ogg"));
}

TEST_CASE("a pack that is no pack is refused whole, with why")
{
    TempFolder packs;
    struct Case {
        const char* name;
        Bytes file;  // empty: a folder without a manifest
        const char* error;
    };
    // Each case gets one step further than the one before: bytes that merely begin with PK, a real
    // archive without a manifest, and a manifest that parses but names another app. The first
    // error starts with the file's name, which is the case's name with .zip added.
    const Case cases[] = {
        {"no zip", text("PK but not really"), "no zip.zip: not a zip archive"},
        {"no manifest", zipBytes({{"a.ogg", tone(0.3, 440)}}), "no voice pack: its manifest.json is missing"},
        {"another app's manifest", zipBytes({{"manifest.json", text(R"({"app": "other", "clips": []})")}}),
         "no voice pack: its manifest.json is not one of this app's"},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        write(packs / (std::string(c.name) + ".zip"), c.file);
        Device d;
        CHECK(importVoicePack(d.voices, packs / (std::string(c.name) + ".zip")).error == c.error);
    }
    Device d;
    CHECK(importVoicePack(d.voices, packs / "missing").error == (packs / "missing").string() + " is neither a folder nor a file");
}

TEST_CASE("zip archives: stored and deflated entries read back whole, and damaged, encrypted and oversized ones are named")
{
    Bytes body = text(std::string(5000, 'a') + "voice");
    Bytes stored = zipBytes({{"a.txt", body}, {"b.txt", text("short")}});
    std::string why;
    auto items = readZip(stored, why);
    REQUIRE(items);
    REQUIRE(items->size() == 2);
    CHECK((*items)[0].bytes == body);
    CHECK((*items)[1].name == "b.txt");

    // The same archive with its first entry deflated (as `zip` makes them): method 8, packed data.
    Bytes packed;
    deflated("a.txt", body, packed);
    Bytes archive = zipBytes({{"a.txt", packed}});
    // An entry's own header is 30 bytes, followed by the name (5 for a.txt) and the data, so the
    // directory of this one-entry archive begins right after the packed bytes.
    const std::size_t local = 0, central = 30 + 5 + packed.size();
    // Zip numbers are little-endian: 0x1234 is written as 34 12. `set32` writes the low half first
    // for the same reason.
    auto set16 = [&](std::size_t at, unsigned v) { archive[at] = std::uint8_t(v); archive[at + 1] = std::uint8_t(v >> 8); };
    auto set32 = [&](std::size_t at, std::uint32_t v) { set16(at, v & 0xFFFF); set16(at + 2, v >> 16); };
    const auto crc = std::uint32_t(crc32(crc32(0, Z_NULL, 0), body.data(), uInt(body.size())));
    // zipBytes took the packed bytes for the content, so the packed size is already right, but the
    // method, checksum and full size describe the wrong thing. They are set to those of `body` in
    // both the entry's header and the directory, whose offsets differ, so that the two agree.
    set16(local + 8, 8), set32(local + 14, crc), set32(local + 22, std::uint32_t(body.size()));
    set16(central + 10, 8), set32(central + 16, crc), set32(central + 24, std::uint32_t(body.size()));
    items = readZip(archive, why);
    REQUIRE(items);
    CHECK((*items)[0].why.empty());
    CHECK((*items)[0].bytes == body);

    Bytes damaged = stored;
    // The data starts at 30 + 5 = 35, so byte 40 is the sixth letter of the text. The changed
    // letter no longer fits the stored checksum, while the second entry still reads.
    damaged[40] ^= 1;  // in the first entry's data
    items = readZip(damaged, why);
    REQUIRE(items);
    CHECK((*items)[0].why == "is damaged");
    CHECK((*items)[1].why.empty());
    Bytes encrypted = stored;
    const std::size_t end = stored.size() - 22;
    // The closing record is 22 bytes when the archive has no comment, and the directory's offset
    // stands 16 bytes into it. Here that is 5040 for the first entry (30 + 5 + 5005) plus 40 for
    // the second, 5080. The top byte is widened before its shift, which could overflow an int.
    const std::size_t centralAt = stored[end + 16] | stored[end + 17] << 8 | stored[end + 18] << 16 | std::size_t(stored[end + 19]) << 24;
    encrypted[6] |= 1;               // the first entry's flags, in its own header
    encrypted[centralAt + 8] |= 1;   // and in the archive's directory
    items = readZip(encrypted, why);
    REQUIRE(items);
    CHECK((*items)[0].why == "is encrypted");
    // The limits are the number of entries, then bytes. The 5005-byte text breaks the limit of
    // 100, which is noted on that entry while the archive is still read; two entries against a
    // limit of one, below, fail the whole call.
    items = readZip(stored, why, ZipReadLimits{1000, 100});
    REQUIRE(items);
    CHECK((*items)[0].why == "is too large");
    CHECK_FALSE(readZip(stored, why, ZipReadLimits{1, 1u << 20}));
    CHECK(why == "a zip archive of too many files");
    // The directory and closing record stand at the end of an archive, so the first 100 bytes have
    // neither.
    Bytes cut(stored.begin(), stored.begin() + 100);
    CHECK_FALSE(readZip(cut, why));
}

TEST_CASE("a pack zipped by another archiver, deflated and in a folder of its own, is read")
{
    // tests/data/voice/deflated.zip: Python's zipfile, every entry deflated, under "pack/".
    Device d;
    VoicePackReport report = importVoicePack(d.voices, std::string(QALAMORA_TEST_DATA) + "/voice/deflated.zip");
    CHECK(report.error.empty());
    CHECK(report.refused.empty());
    CHECK(report.kept == std::vector<std::string>{"1_alif"});
}

TEST_CASE("a recording kept by an earlier run plays in the next one, and what a killed run left behind does not")
{
    Device earlier;
    std::string why;
    REQUIRE(earlier.voices.keep("1_alif", tone(0.8, 440.0), why));
    // The shipped clip's path, which the app goes on asking for; the checks below follow where
    // each VoiceAssets leads it.
    const std::string clip = earlier.voices.catalogue().find("1_alif")->paths.front();
    FileAssets files{QALAMORA_ASSET_DIR};
    // Each run looks at the folder afresh: the shipped clip's length before anything is asked,
    // as the first screen's sounds are looked up before it is shown.
    VoiceAssets next{files};
    next.setFolder(earlier.dir / "voice");
    CHECK(next.filePath(clip) == earlier.voices.keptFile("1_alif").string());
    CHECK(next.clipLength(clip) != files.clipLength(clip));
    CHECK(next.playedAs(clip) == "voice/1_alif.ogg");
    TempFolder other;
    fs::create_directories(other / "voice");
    // The content is a proper clip, so it must be the name, a dot in front and a suffix behind,
    // that keeps it from being taken as a recording of 1_alif.
    write(other / "voice" / ".1_alif.ogg.Ab12Cd", tone(0.8, 440.0));
    write(other / "voice" / "take.wav", text("RIFF"));
    VoiceAssets killed{files};
    killed.setFolder(other / "voice");
    // With nothing kept, the path falls back to the shipped file.
    CHECK(killed.filePath(clip) == files.filePath(clip));
    CHECK(killed.keptIds().empty());
    // Kept in this run, in a folder that held none: heard at once.
    REQUIRE(killed.keep("1_alif", tone(0.5, 550.0), why));
    CHECK(killed.filePath(clip) == killed.keptFile("1_alif").string());
}
