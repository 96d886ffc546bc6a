// A missing or damaged sound (or picture, or font) costs only itself: the screens that name it
// still open with one log line, no wait lasts longer than the app's longest clip, and the content
// check names every broken file with nothing after it that only follows from them.
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <sys/stat.h>

using namespace qa;
using qa::test::Harness;
namespace fs = std::filesystem;

namespace {

using Make = std::function<void(const fs::path& file)>;

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so the file is flushed and closed by the time the call returns.
void writeAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The shipped assets in `dir`, each file a link to the shipped one, but for the files of
// `damaged` (paths inside the asset folder), which `make` writes (or leaves out).
fs::path assetsWith(const fs::path& dir, const std::map<std::string, Make>& damaged)
{
    const fs::path root = dir / "assets";
    // A std::function, because the lambda has to call itself for subfolders. `rel` is the path
    // inside the asset folder, empty at the top, and is what the keys of `damaged` are compared
    // with.
    std::function<void(const fs::path&, const fs::path&, const std::string&)> mirror =
        [&](const fs::path& from, const fs::path& to, const std::string& rel) {
            fs::create_directories(to);
            for (const auto& entry : fs::directory_iterator(from)) {
                const std::string name = entry.path().filename().string();
                const std::string path = rel.empty() ? name : rel + "/" + name;
                // True for a folder that holds a damaged file further down. For
                // "audio/ui/click.ogg" both "audio" and "audio/ui" become real folders, while a
                // folder without damage is linked whole. The added slash keeps a name that is
                // merely the start of another from matching.
                const bool onTheWay = std::any_of(damaged.begin(), damaged.end(),
                                                  [&](const auto& d) { return d.first.starts_with(path + "/"); });
                // A damaged file gets no link at all, so its writer creates a new file and cannot
                // write through a link into the shipped one. Only entries found in the shipped
                // folder get here, so a key that names no shipped file would do nothing.
                if (auto it = damaged.find(path); it != damaged.end()) it->second(to / name);
                else if (onTheWay) mirror(entry.path(), to / name, path);
                else fs::create_symlink(entry.path(), to / name);
            }
        };
    mirror(qa::test::shippedAssets(), root, "");
    return root;
}

// A shipped Ogg clip whose last page claims 2^62 samples (its checksum made right again).
std::string claimingForever(const std::string& clip)
{
    std::string bytes = readAll(fs::path(qa::test::shippedAssets()) / clip);
    // The position stored in the last page of an Ogg stream gives the clip's length, so that is
    // the page to change.
    std::size_t at = bytes.rfind("OggS");
    REQUIRE(at != std::string::npos);
    // Goes through an unsigned byte, since a plain char of 0x80 or more could turn negative and
    // spoil the sums and the checksum.
    auto u8 = [&](std::size_t i) { return std::uint8_t(bytes[at + i]); };
    // A page is a 27-byte header, a table of segment sizes whose length is in byte 26, and then
    // the segments. With two segments of 255 and 10 bytes the size is 27 + 2 + 265 = 294.
    std::size_t size = 27 + u8(26);
    for (std::size_t i = 0; i < u8(26); ++i) size += u8(27 + i);
    const std::uint64_t granule = std::uint64_t(1) << 62;
    // The position is eight bytes at offset 6, lowest byte first. For 2^62 the last byte becomes
    // 0x40 and the others zero.
    for (int i = 0; i < 8; ++i) bytes[at + 6 + std::size_t(i)] = char(granule >> (8 * i));
    // The checksum covers the whole page with its own four bytes taken as zero, so they are
    // cleared before it is computed. Without a matching checksum a decoder could drop the page and
    // never see the claimed length.
    for (int i = 0; i < 4; ++i) bytes[at + 22 + std::size_t(i)] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= std::uint32_t(u8(i)) << 24;
        for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) bytes[at + 22 + std::size_t(i)] = char(crc >> (8 * i));
    return bytes;
}

// `make` works in two steps: given the clip's path it returns the writer for the damaged file, so
// a damage built from the real clip can read the shipped bytes first.
struct Damage {
    const char* what;
    std::function<Make(const std::string& clip)> make;
};

// The absent case writes nothing, and as a damaged file is not linked either, the path stays
// empty. The FIFO case is there because a plain open for reading waits until someone opens the
// other end, so a loader that does not look at the file type first would hang.
const Damage kDamages[] = {
    {"absent", [](const std::string&) { return Make([](const fs::path&) {}); }},
    {"empty", [](const std::string&) { return Make([](const fs::path& f) { writeAll(f, ""); }); }},
    {"not Ogg", [](const std::string&) { return Make([](const fs::path& f) { writeAll(f, std::string(4000, 'x')); }); }},
    {"cut short", [](const std::string& clip) {
         std::string head = readAll(fs::path(qa::test::shippedAssets()) / clip).substr(0, 200);
         // The bytes are captured by value because the writer runs after this function has
         // returned.
         return Make([head](const fs::path& f) { writeAll(f, head); });
     }},
    {"a FIFO", [](const std::string&) { return Make([](const fs::path& f) { REQUIRE(::mkfifo(f.c_str(), 0600) == 0); }); }},
    {"claiming 2^62 samples", [](const std::string& clip) {
         std::string bytes = claimingForever(clip);
         return Make([bytes](const fs::path& f) { writeAll(f, bytes); });
     }},
};

// Counts lines, not occurrences: a line that holds the text twice counts once.
long linesNaming(const std::vector<std::string>& lines, const std::string& part)
{
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace

TEST_CASE("a missing or damaged clip costs only that clip: the app starts, its screens open, each says so once, no wait hangs on it")
{
    struct Clip {
        const char* path;
        std::vector<const char*> screens;  // that name it
    };
    // Each clip is tried with each kind of damage, and each pair gets its own asset folder and
    // harness.
    const Clip clips[] = {
        {"audio/ui/click.ogg", {"huruf", "menu kuis", "Scoreboard"}},
        {"audio/hijaiyah/2_ba.ogg", {"huruf", "mengenal huruf", "puzzle"}},
    };
    for (const Clip& clip : clips)
        for (const Damage& d : kDamages) {
            const std::string story = std::string(clip.path) + ", " + d.what;
            CAPTURE(story);
            qa::test::TempFolder dir;
            const fs::path root = assetsWith(dir.path(), {{clip.path, d.make(clip.path)}});
            Harness h(root.string());
            REQUIRE(h.open("splash"));
            h.waitFor("main menu", 10);
            for (const std::string screen : clip.screens) {
                CAPTURE(screen);
                // Cleared before each screen, so that the count below covers only the lines this
                // screen logs.
                h.trace.clear();
                h.engine->loadScene(screen);
                h.frame();
                REQUIRE(h.scene() == screen);
                // Exactly one line: none would hide the damage, and more would mean the same clip
                // is reported again.
                CHECK(linesNaming(h.logs(), std::string("clip '") + clip.path + "' is missing or unreadable") == 1);
            }
            // The back button waits for its click, whatever the click claims.
            h.engine->loadScene("huruf");
            h.wait(0.5);
            h.tap("button_corner_back");
            // Two seconds bound the wait, so a button that trusted the claimed length of the click
            // would still be on this screen at the check.
            h.wait(2);
            CHECK(h.scene() != "huruf");
        }
}

TEST_CASE("the content check names every broken picture and clip, and nothing that only follows from them")
{
    qa::test::TempFolder dir;
    const std::map<std::string, Make> damaged = {
        {"audio/ui/click.ogg", [](const fs::path&) {}},
        {"audio/hijaiyah/2_ba.ogg", [](const fs::path& f) { writeAll(f, ""); }},
        {"audio/hijaiyah/3_ta.ogg", [](const fs::path& f) { writeAll(f, std::string(4000, 'x')); }},
        {"audio/hijaiyah/4_tsa.ogg", [](const fs::path& f) { REQUIRE(::mkfifo(f.c_str(), 0600) == 0); }},
        {"audio/hijaiyah/5_ja.ogg", [](const fs::path& f) { writeAll(f, claimingForever("audio/hijaiyah/5_ja.ogg")); }},
        // Two pictures of one screen: both are named.
        {"sprites/ui/button_setting.png", [](const fs::path& f) { writeAll(f, "not a picture"); }},
        {"sprites/ui/button_share.png", [](const fs::path&) {}},
    };
    const fs::path root = assetsWith(dir.path(), damaged);
    // The content check runs on the assets alone, with no harness and no screen opened.
    FileAssets assets(root);
    const std::string report = qa::test::contentReport(assets);
    CAPTURE(report);
    for (const auto& [file, make] : damaged) {
        CAPTURE(file);
        CHECK(report.find("'" + file + "' is missing or unreadable") != std::string::npos);
    }
    // Each screen that plays one names it: "rekam suara" plays the shipped letter beside the recording.
    CHECK(report.find("scenes/rekam suara.json: object 'voice': script 'RekamSuara': clip 2_ba: 'audio/hijaiyah/2_ba.ogg' is missing or unreadable") !=
          std::string::npos);
    // These two checks belong together: the report may not list clips as unused when that may only
    // follow from the broken files, and must instead refer to the faults above.
    CHECK(report.find("is on no screen") == std::string::npos);
    CHECK(report.find("faults above") != std::string::npos);
    // Every line is about one of the broken files.
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        // Lines with this prefix name no file of their own and are left out. Each other line must
        // contain the path of a damaged file, so a fault that merely follows from one fails here.
        if (line.starts_with("content: ")) continue;
        CAPTURE(line);
        CHECK(std::any_of(damaged.begin(), damaged.end(), [&](const auto& d) { return line.find(d.first) != std::string::npos; }));
    }
}

TEST_CASE("a FIFO in place of a font is passed over: the screen is drawn without that face, and says so")
{
    qa::test::TempFolder dir;
    const fs::path root =
        assetsWith(dir.path(), {{"fonts/ComicNeue-Bold.otf", [](const fs::path& f) { REQUIRE(::mkfifo(f.c_str(), 0600) == 0); }}});
    Harness h(root.string());
    h.drawForReal();
    h.openIn("main menu");
    // Both screens are drawn for half a second. An open that waited on the FIFO would hang the
    // test here and never reach the checks.
    h.wait(0.5);
    h.engine->loadScene("huruf");
    h.wait(0.5);
    CHECK(h.scene() == "huruf");
    // The message is looked for in the captured standard error lines, and it may come more than
    // once, unlike the single line asked for each clip.
    CHECK(linesNaming(h.trace.details("stderr"), "cannot open font fonts/ComicNeue-Bold.otf") >= 1);
}
