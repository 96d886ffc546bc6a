// The preference file on disk: what a write may replace, what it keeps, and two instances at once.
#include "platform/FilePreferences.h"
#include "platform/Files.h"
#include "platform/UserFolders.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using namespace qa;
namespace fs = std::filesystem;
using qa::test::TempFolder;

namespace {

// Runs the preference code against real files in a throwaway folder and judges it by what the disk
// holds afterwards and how many log lines a Trace collected. Most checks come from tables: a row
// builds a folder state, the test body makes the same calls for each row, and the row states the
// outcome. The helpers here write files with a chosen mode and read back text, modes and folder
// listings. Later tests add a second instance writing at the same time, a locked folder, leftovers
// of an earlier run, and the move from an old location.
std::string contents(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened inserts nothing, so a missing file reads as an empty string,
    // just like an empty one.
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text, mode_t mode = 0644)
{
    // The unnamed stream is closed at the end of this statement, so the text is on file before the
    // mode is set. That order lets a case ask for 0400, and setting the mode explicitly keeps the
    // umask out of it.
    std::ofstream(p, std::ios::binary) << text;
    fs::permissions(p, fs::perms(mode));
}

mode_t modeOf(const fs::path& p)
{
    // Zeroed first, so a path that cannot be examined gives mode 0. lstat looks at a link itself,
    // which is why the symlink case asks for the mode of the real file.
    struct stat st {};
    ::lstat(p.c_str(), &st);
    // Drops the file type bits: 0100644 becomes 0644.
    return st.st_mode & 07777;
}

// Names in the folder besides the ones expected: a leftover temporary file shows here.
std::vector<std::string> entries(const fs::path& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to compare with a fixed list. The
    // order is by byte: a dot comes before letters, and capitals before small letters.
    std::sort(out.begin(), out.end());
    return out;
}

// Some cases compare this byte for byte with the file, so its spacing and final newline matter.
const std::string kStored = "{\n  \"language\": \"Indonesia\"\n}\n";

// One row of the table: a state of the folder, what must be read from it, and what must be left
// after the writes.
struct PrefCase {
    const char* what;
    std::function<fs::path(const fs::path& dir)> setup;  // makes the folder's state, returns the --prefs path
    // Empty when the file offers no usable choice, even if the word "language" stands in it.
    std::optional<std::string> storedBefore;             // what the file holds at the start
    bool logs;                                           // one log line about the file
    std::function<void(const fs::path& dir)> after;      // checks once "language" was set to English
};

const PrefCase kCases[] = {
    {"no file yet: a new one, readable by its owner only", [](auto& d) { return d / "prefs.json"; }, std::nullopt, false,
     [](auto& d) {
         CHECK(FilePreferences::parse(contents(d / "prefs.json"))->at("language") == "English");
         CHECK(modeOf(d / "prefs.json") == 0600);
         // The listing must hold the one name only, which shows that the write left no temporary
         // file behind.
         CHECK(entries(d) == std::vector<std::string>{"prefs.json"});
     }},
    {"a file of mode 644 keeps its mode",
     [](auto& d) { writeFile(d / "prefs.json", kStored, 0644); return d / "prefs.json"; }, "Indonesia", false,
     [](auto& d) {
         CHECK(contents(d / "prefs.json").find("English") != std::string::npos);
         CHECK(modeOf(d / "prefs.json") == 0644);
         CHECK(entries(d) == std::vector<std::string>{"prefs.json"});
     }},
    {"a symlinked file: the link stays, its target is replaced",
     [](auto& d) {
         fs::create_directory(d / "real");
         writeFile(d / "real" / "prefs.json", kStored, 0600);
         // The target is relative, so it is resolved from the link's own folder, not from the
         // working directory.
         fs::create_symlink("real/prefs.json", d / "prefs.json");
         return d / "prefs.json";
     },
     "Indonesia", false,
     [](auto& d) {
         CHECK(fs::is_symlink(d / "prefs.json"));
         CHECK(contents(d / "real" / "prefs.json").find("English") != std::string::npos);
         CHECK(modeOf(d / "real" / "prefs.json") == 0600);
         CHECK(entries(d / "real") == std::vector<std::string>{"prefs.json"});
     }},
    {"a link to nothing is left alone: nothing is made through it",
     [](auto& d) { fs::create_symlink("made.json", d / "prefs.json"); return d / "prefs.json"; }, std::nullopt, true,
     [](auto& d) {
         CHECK(fs::is_symlink(d / "prefs.json"));
         CHECK_FALSE(fs::exists(d / "made.json"));
     }},
    {"a link to a text file that is not a preference file is left alone",
     [](auto& d) {
         writeFile(d / "notes.txt", "my notes\n", 0644);
         fs::create_symlink("notes.txt", d / "prefs.json");
         return d / "prefs.json";
     },
     std::nullopt, true,
     [](auto& d) {
         CHECK(fs::is_symlink(d / "prefs.json"));
         CHECK(contents(d / "notes.txt") == "my notes\n");
     }},
    {"a link to someone else's JSON is left alone, and its texts are no choices",
     [](auto& d) {
         // This parses as JSON and has a language of its own, yet the row expects no stored
         // choice: the English in it must not be taken up.
         writeFile(d / "other.json", "{\"language\": \"English\", \"theme\": \"dark\"}", 0644);
         fs::create_symlink("other.json", d / "prefs.json");
         return d / "prefs.json";
     },
     std::nullopt, true,
     [](auto& d) { CHECK(contents(d / "other.json") == "{\"language\": \"English\", \"theme\": \"dark\"}"); }},
    {"a leftover temporary file that is a symlink is not written through",
     [](auto& d) {
         writeFile(d / "victim", "untouched");
         // Opening this name for writing in the ordinary way would follow the link and overwrite
         // the victim.
         fs::create_symlink("victim", d / "prefs.json.tmp");
         return d / "prefs.json";
     },
     std::nullopt, false,
     [](auto& d) {
         CHECK(contents(d / "victim") == "untouched");
         CHECK(contents(d / "prefs.json").find("English") != std::string::npos);
     }},
    {"a read-only file is left alone",
     [](auto& d) { writeFile(d / "prefs.json", kStored, 0400); return d / "prefs.json"; }, "Indonesia", true,
     [](auto& d) {
         // Replacing a file by renaming another over it needs write permission on the folder only,
         // so the file's own 0400 would not prevent it. The bytes and the mode must both be
         // unchanged.
         CHECK(contents(d / "prefs.json") == kStored);
         CHECK(modeOf(d / "prefs.json") == 0400);
     }},
    {"a FIFO is left alone, and reading it does not hang",
     [](auto& d) { ::mkfifo((d / "prefs.json").c_str(), 0600); return d / "prefs.json"; }, std::nullopt, true,
     [](auto& d) {
         // Only the type and the name are checked: an ordinary open for reading would wait here
         // for a writer that never comes.
         CHECK(fs::is_fifo(d / "prefs.json"));
         CHECK(entries(d) == std::vector<std::string>{"prefs.json"});
     }},
    {"a folder is left alone", [](auto& d) { fs::create_directory(d / "prefs.json"); return d / "prefs.json"; },
     std::nullopt, true, [](auto& d) { CHECK(fs::is_directory(d / "prefs.json")); }},
    {"a file over the size limit counts as no choice, and is replaced by a small one",
     [](auto& d) {
         // Valid JSON naming English, so the missing choice can only come from its size.
         // Afterwards the padding must be gone: the language alone, laid out as in kStored, takes
         // 28 bytes.
         writeFile(d / "prefs.json", "{\"language\": \"English\", \"pad\": \"" + std::string(200000, 'x') + "\"}");
         return d / "prefs.json";
     },
     std::nullopt, true, [](auto& d) { CHECK(fs::file_size(d / "prefs.json") < 100); }},
    {"a nesting bomb counts as no choice",
     [](auto& d) {
         // The brackets are never closed. A parser that calls itself for each one could run out of
         // stack, so getting through the row is itself part of the check.
         writeFile(d / "prefs.json", "{\"language\": \"English\", \"x\": " + std::string(30000, '[') + "}");
         return d / "prefs.json";
     },
     std::nullopt, true, [](auto&) {}},
};

}  // namespace

TEST_CASE("a preference write replaces only a regular file or nothing, and keeps what the file was")
{
    for (const auto& c : kCases) {
        std::string what = c.what;
        CAPTURE(what);
        TempFolder dir;
        fs::path file = c.setup(dir.path());
        Trace trace;
        FilePreferences prefs(file, trace);
        // Asked before any set, so the answer can only come from what setup left on disk.
        CHECK(prefs.get("language") == c.storedBefore);
        prefs.set("language", "English");
        CHECK(prefs.get("language") == "English");  // the choice holds for the run in every case
        auto logs = trace.details("log");
        CHECK(logs.size() == (c.logs ? 1u : 0u));
        prefs.set("language", "Indonesia");  // a second choice adds no second complaint
        CHECK(trace.details("log").size() == logs.size());
        // Ends on English again, because the rows look for that choice in the file.
        prefs.set("language", "English");
        c.after(dir.path());
    }
}

TEST_CASE("two instances writing the same file: every read is whole, and neither loses the other's key")
{
    TempFolder dir;
    fs::path file = dir / "prefs.json";
    Trace traceA, traceB;
    FilePreferences a(file, traceA), b(file, traceB);
    a.set("language", "English");
    b.set("sound", "off");  // b never chose a language: it takes a's from the file
    auto stored = FilePreferences::parse(contents(file));
    // Stops here if the file did not parse, since the next lines dereference the result.
    REQUIRE(stored);
    CHECK(stored->at("language") == "English");
    CHECK(stored->at("sound") == "off");

    std::atomic<bool> done{false};
    // Plain integers are enough: only the reader thread changes them, and they are looked at after
    // it is joined.
    int broken = 0, reads = 0;
    std::thread reader([&] {
        while (!done) {
            auto text = contents(file);
            ++reads;
            if (!FilePreferences::parse(text)) ++broken;
        }
    });
    // The writers hold opposite choices at the same step: at i = 0 this one writes Indonesia and
    // the other English. Which language ends up stored depends on who finishes last, so it is not
    // checked.
    std::thread writerA([&] { for (int i = 0; i < 150; ++i) a.set("language", i % 2 ? "English" : "Indonesia"); });
    std::thread writerB([&] { for (int i = 0; i < 150; ++i) b.set("language", i % 2 ? "Indonesia" : "English"); });
    writerA.join();
    writerB.join();
    // Set only after both writers are joined, so the reader keeps reading for as long as anything
    // is written.
    done = true;
    reader.join();
    // Without a single read, the count of broken ones would prove nothing.
    CHECK(reads > 0);
    CHECK(broken == 0);
    CHECK(entries(dir.path()) == std::vector<std::string>{"prefs.json"});
    CHECK(traceA.details("log").empty());
    CHECK(traceB.details("log").empty());
}

TEST_CASE("a folder locked by another program holds a choice back a second at most, and the choice lasts for the run")
{
    TempFolder dir;
    writeFile(dir / "prefs.json", kStored, 0600);
    Trace trace;
    FilePreferences prefs(dir / "prefs.json", trace);
    {
        FolderLock other(dir.path(), 0);  // another program, holding it for as long as it likes
        REQUIRE(other.held());
        prefs.set("language", "English");
        CHECK(prefs.get("language") == "English");
        // The choice lives in memory only: get answers English while the file still says
        // Indonesia.
        CHECK(contents(dir / "prefs.json") == kStored);
        auto logs = trace.details("log");
        REQUIRE(logs.size() == 1);
        CHECK(logs[0].find("locked by another program") != std::string::npos);
    }
    // The instance already holds English, so this repeats the same value. It must still be
    // written: skipping it as unchanged would leave Indonesia on disk.
    prefs.set("language", "English");  // once it is let go, the next choice is stored
    CHECK(FilePreferences::parse(contents(dir / "prefs.json"))->at("language") == "English");
}

TEST_CASE("what an earlier run's cut-short writes left beside the preferences goes at the next start")
{
    TempFolder dir;
    writeFile(dir / "prefs.json", kStored, 0600);
    // This and the next have six letters or digits after the last dot and must go, whether partly
    // written or empty. "keep" has only four and must stay.
    writeFile(dir / ".prefs.json.a1B2c3", "{\"langu", 0600);
    writeFile(dir / ".prefs.json.q9W8e7", "", 0600);
    writeFile(dir / ".prefs.json.keep", "not a temporary name", 0600);
    writeFile(dir / "victim", "untouched");
    // The name has the shape of a temporary one, but it is a link, so both it and its target must
    // stay.
    fs::create_symlink("victim", dir / ".prefs.json.Zz0000");
    Trace trace;
    FilePreferences prefs(dir / "prefs.json", trace);
    CHECK(prefs.get("language") == "Indonesia");
    CHECK(entries(dir.path()) == std::vector<std::string>{".prefs.json.Zz0000", ".prefs.json.keep", "prefs.json", "victim"});
    CHECK(contents(dir / "victim") == "untouched");
    // One line in all, though two files were removed.
    CHECK(trace.details("log").size() == 1);
}

TEST_CASE("the preference lives under XDG_CONFIG_HOME, and a choice stored in the old data folder moves once")
{
    struct FolderCase { const char* xdg; const char* home; std::optional<fs::path> folder; };
    const FolderCase folders[] = {
        {"/cfg", "/home/a", fs::path("/cfg/qalamora")},
        {nullptr, "/home/a", fs::path("/home/a/.config/qalamora")},
        {"", "/home/a", fs::path("/home/a/.config/qalamora")},
        {"relative/cfg", "/home/a", fs::path("/home/a/.config/qalamora")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "not/absolute", std::nullopt},
    };
    for (const auto& c : folders) {
        CAPTURE(c.xdg ? c.xdg : "(unset)");
        // An XDG value that is empty or relative counts as unset, and then an absolute home is
        // needed: "relative/cfg" with "/home/a" gives "/home/a/.config/qalamora".
        CHECK(configFolder(c.xdg, c.home) == c.folder);
        // The app's data folder follows the same rule.
        std::optional<fs::path> data;
        // The null check comes before a path is built from xdg, and home is used only in rows that
        // expect a folder, where it is set.
        if (c.folder) data = c.xdg && fs::path(c.xdg).is_absolute() ? fs::path(c.xdg) / "Qalamora" / "qalamora"
                                                                    : fs::path(c.home) / ".local/share/Qalamora/qalamora";
        CHECK(dataFolder(c.xdg, c.home) == data);
    }

    struct MoveCase {
        const char* what;
        // An empty optional means that the file is not created at all, which differs from a file
        // with no text.
        std::optional<std::string> oldText, newText;
        std::optional<std::string> after;  // the new file's contents afterwards
        // Also tells whether the choice was moved: the checks on modes and on the old file's
        // removal depend on it.
        bool logs;
    };
    const std::string kEnglish = "{\n  \"language\": \"English\"\n}\n";
    const MoveCase moves[] = {
        {"old choice, no new file: moved", kStored, std::nullopt, kStored, true},
        {"a new file already: the old one is not read", kStored, kEnglish, kEnglish, false},
        {"a garbled old file: nothing moves", std::string("{lang"), std::nullopt, std::nullopt, false},
        {"no old file: nothing to move", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : moves) {
        CAPTURE(c.what);
        TempFolder dir;
        // The two folders above the new file do not exist unless the row has a new file, so a move
        // has to create them.
        const fs::path oldFile = dir / "old-prefs.json", newFile = dir / "config" / "qalamora" / "prefs.json";
        if (c.oldText) writeFile(oldFile, *c.oldText);
        if (c.newText) {
            fs::create_directories(newFile.parent_path());
            writeFile(newFile, *c.newText);
        }
        Trace trace;
        moveOldPreferences(newFile, oldFile, trace);
        CHECK(fs::exists(newFile) == c.after.has_value());
        if (c.after) CHECK(contents(newFile) == *c.after);
        CHECK(trace.details("log").size() == (c.logs ? 1u : 0u));
        if (c.logs) {
            // The old file was written with mode 0644, so 0600 shows that the new one does not
            // inherit its mode.
            CHECK(modeOf(newFile) == 0600);
            CHECK(modeOf(newFile.parent_path()) == 0700);
            Trace again;
            FilePreferences prefs(newFile, again);
            CHECK(prefs.get("language") == "Indonesia");
        }
        // Moved is moved: the old file is gone; it stays where nothing moved.
        if (c.oldText) CHECK(fs::exists(oldFile) == !c.logs);
        // A garbled old file must keep its bytes, as must one passed over because a new file
        // exists.
        if (c.oldText && !c.logs) CHECK(contents(oldFile) == *c.oldText);
        if (c.logs) CHECK(trace.details("log").front().starts_with("preferences moved from "));
    }
}
