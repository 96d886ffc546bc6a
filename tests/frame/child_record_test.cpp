// The child's record: what a child plays lands in it, it survives a write cut short and a
// damaged file without touching the language choice, and the parents' corner shows it.
#include "frame/ChildRecord.h"
#include "frame/LanguageSetting.h"
#include "frame/ParentsCorner.h"
#include "learning/LetterTables.h"
#include "platform/FilePreferences.h"
#include "platform/Files.h"
#include "platform/RecordFiles.h"
#include "quiz/TebakHijaiyah.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qa;
using qa::test::Harness;
namespace fs = std::filesystem;

namespace {

// Reads what a save has put in the headless platform's store, not the copy the engine keeps in
// memory. If nothing has been saved yet, or the text doesn't parse, the REQUIRE ends the test
// case, so call it after something that saves.
ChildRecord storedRecord(Harness& h)
{
    REQUIRE(h.headless.record.text);
    auto r = ChildRecord::parse(*h.headless.record.text);
    REQUIRE(r);
    return *r;
}

// Binary mode keeps the bytes as they are, so that two files can be compared exactly. A file that
// can't be opened gives an empty string rather than a failure. Don't call it on a FIFO, where
// opening would wait for a writer.
std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string fixture() { return readAll(fs::path(QALAMORA_TEST_DATA) / "record" / "fixture.json"); }

// The id must be one of the record's letters: letterIndex gives -1 for others, which the cast
// would turn into an index far past the end. The reference points into `r`, so it must not outlive
// it.
const ChildRecord::Tally& tallyOf(const ChildRecord& r, const char* id)
{
    return r.letters[std::size_t(ChildRecord::letterIndex(id))];
}

}  // namespace

TEST_CASE("a finished letter quiz lands in the record: its counts, stars and date, and each letter right or wrong")
{
    Harness h;
    h.clock.date = "2026-12-25";
    REQUIRE(h.open("kuis huruf"));
    h.frame();
    std::string firstWrongLetter;
    for (int n = 1; n <= 20; ++n) {
        // The question on screen leads back to its table row by its text in column 0, and column 1
        // of that row names the right answer. The table, not the order of play, therefore tells
        // the test what to tap.
        std::string q = h.texts("stringSoal").back();
        int row = -1;
        for (int r = 0; r < TebakHijaiyah::kRows; ++r)
            if (TebakHijaiyah::kListSoal[std::size_t(r)][0] == q) row = r;
        REQUIRE(row >= 0);
        const std::string key = TebakHijaiyah::kListSoal[std::size_t(row)][1];
        if (n <= 3) {  // one wrong tap before each of the first three answers
            if (n == 1) firstWrongLetter = TebakHijaiyah::kLetterOfRow[std::size_t(row)];
            // Any key other than "a" is answered with "a", so this tap is wrong whatever the key
            // is. The question stays after it, and the same key is then tapped as the right
            // answer.
            h.tap(key == "a" ? "b" : "a");
            h.wait(1.2);
        }
        h.tap(key);
        h.wait(3.5);
    }
    REQUIRE(h.scene() == "Scoreboard");
    ChildRecord r = storedRecord(h);
    REQUIRE(r.quizzes.size() == 1);
    CHECK(r.quizzes[0].screen == "kuis huruf");
    CHECK(r.quizzes[0].right == 20);
    // Wrong taps are counted beside the right answers, not in place of them: 20 questions with
    // three extra taps give 20 right and 3 wrong, while the total stays at 20.
    CHECK(r.quizzes[0].wrong == 3);
    CHECK(r.quizzes[0].total == 20);
    CHECK(r.quizzes[0].stars == 3);
    CHECK(r.quizzes[0].date == "2026-12-25");
    // Each answer must land on one letter and no more, so the sums over the letters have to equal
    // the quiz's own counts.
    long right = 0, wrong = 0;
    for (const auto& t : r.letters) { right += t.right; wrong += t.wrong; }
    CHECK(right == 20);
    CHECK(wrong == 3);
    // One wrong and one right holds as long as this letter isn't asked again among the 20
    // questions; a second question on it would raise one of the counts.
    CHECK(tallyOf(r, firstWrongLetter.c_str()).wrong == 1);
    CHECK(tallyOf(r, firstWrongLetter.c_str()).right == 1);
}

TEST_CASE("a memory game's end, a letter heard and a letter written land in the record")
{
    // doctest runs the body again from the top for each SUBCASE, so each one starts with a fresh
    // harness and an empty record.
    Harness h;
    h.clock.date = "2026-12-26";
    SUBCASE("the memory game")
    {
        h.openIn("menu memori");
        h.tap("board_4");
        h.waitFor("puzzle memory", 1);
        // No card is tapped, so the game has to run out by itself; that is what gives the score
        // and stars of zero below.
        h.waitFor("Scoreboard", 70);
        ChildRecord r = storedRecord(h);
        REQUIRE(r.games.size() == 1);
        CHECK(r.games[0].screen == "puzzle memory");
        CHECK(r.games[0].right == 0);
        CHECK(r.games[0].stars == 0);  // nothing found, no star
        CHECK(r.games[0].date == "2026-12-26");
        CHECK(r.quizzes.empty());
    }
    SUBCASE("a letter on the letter page, twice: noted at once, saved when the page is left")
    {
        h.openIn("huruf");
        h.tap("2_ba");
        h.wait(2);
        h.tap("2_ba");
        h.wait(2);
        CHECK(h.trace.details("record") == std::vector<std::string>{"heard\t2_ba", "heard\t2_ba"});
        // load gives the engine's record in memory, which already holds both notes, while the
        // store checked on the next line has none. Leaving the scene is what makes the stored text
        // appear.
        CHECK(tallyOf(ChildRecord::load(*h.engine), "2_ba").heard == 2);
        CHECK_FALSE(h.headless.record.text);  // a tap writes nothing
        h.engine->loadScene("main menu");
        h.frame();
        CHECK(tallyOf(storedRecord(h), "2_ba").heard == 2);
    }
}

TEST_CASE("old quizzes and games fold into totals, so the record stays small")
{
    ChildRecord r;
    Harness h;
    for (int i = 0; i < 40; ++i) {
        // The loop number goes in as the wrong count and as the game's score, so each entry can be
        // told apart later: the oldest has 0 and the newest 39.
        ChildRecord::quizFinished(*h.engine, "kuis huruf", 20, i, 20, 2);
        ChildRecord::gameFinished(*h.engine, "puzzle", i, 1);
    }
    r = storedRecord(h);
    CHECK(r.quizzes.size() == ChildRecord::kKeep);
    CHECK(r.games.size() == ChildRecord::kKeep);
    CHECK(r.earlier.quizzes == 40 - long(ChildRecord::kKeep));
    CHECK(r.earlier.games == 40 - long(ChildRecord::kKeep));
    CHECK(r.quizzes.back().wrong == 39);  // the newest kept
    // If the oldest entries are the ones folded, their wrong counts are 0, 1, 2 and so on up to 39
    // - kKeep. Folding any others would give a different sum, so this checks which ones went as
    // well as how many.
    long foldedWrong = 0;
    for (int i = 0; i < 40 - int(ChildRecord::kKeep); ++i) foldedWrong += i;
    CHECK(r.earlier.quizWrong == foldedWrong);
    CHECK(h.headless.record.text->size() < 4096);
}

TEST_CASE("a long name read from the record is cut where a character begins, so the record writes back")
{
    // 39 letters and then Arabic letters of two bytes each: a cut at 40 bytes would split one.
    std::string name = std::string(39, 'a') + "\u0628\u0628\u0628";
    auto r = ChildRecord::parse(R"({"app": "qalamora record", "version": 1, "quizzes": [{"screen": ")" + name +
                                R"(", "right": 1, "wrong": 0, "total": 1, "stars": 1, "date": "2026-12-20"}]})");
    REQUIRE(r);
    REQUIRE(r->quizzes.size() == 1);
    // Byte 40 is the first half of the first Arabic letter, so that whole letter goes and the 39
    // plain ones stay.
    CHECK(r->quizzes[0].screen == std::string(39, 'a'));
    std::string text;
    // Half a letter left at the end would be invalid UTF-8. Writing the record out must neither
    // throw nor give text that parse refuses.
    CHECK_NOTHROW(text = r->dump());
    CHECK(ChildRecord::parse(text));
}

namespace {

// One save of a note: the count of notes saved so far goes up by one.
RecordFile::Merge countOne()
{
    return [](const std::optional<std::string>& stored) -> std::optional<std::string> {
        ChildRecord r;
        if (stored) {
            auto parsed = ChildRecord::parse(*stored);
            // Stored text that doesn't parse gives no new text at all. Starting again from zero
            // here would hide a damaged file behind a low count.
            if (!parsed) return std::nullopt;
            r = *parsed;
        }
        // This total serves as the counter: each save adds one to what the file held, so the
        // number read back tells how many saves got through.
        r.earlier.quizzes += 1;
        return r.dump();
    };
}

// Sorted, because a directory is listed in no fixed order and the tests compare whole lists. Names
// that begin with a dot are included, so a temporary file left behind shows up.
std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Opens the letter page on a fresh engine with `record`, hears two letters and ends the run.
void hearTwoLetters(Harness& h, RecordFile& record)
{
    // The store is swapped before the new engine is built on the platform, so this engine works
    // with `record` from its start and not with the harness's own.
    h.platform.record = &record;
    h.engine = std::make_unique<Engine>(h.platform, h.registry);
    REQUIRE(h.open("huruf"));
    h.wait(0.5);
    h.tap("2_ba");
    h.wait(2);
    h.tap("3_ta");
    h.wait(2);
    // It also ends the engine's use of `record`, which the caller declares after the harness and
    // which is therefore destroyed before it.
    h.engine.reset();  // the run's end is a checkpoint
}

// Counts lines that contain `part` anywhere, so a search for "record.json.damaged" also counts a
// line that names "record.json.damaged.1".
long count(const std::vector<std::string>& lines, const std::string& part)
{
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace

TEST_CASE("a save killed at any moment loses at most the last note, never the file, and its leftovers go at the next start")
{
    qa::test::TempFolder dir;
    const fs::path file = dir / "record.json";
    // The kill comes after 2 ms in the first round and 1.5 ms later in each further one, up to
    // 18.5 ms in the twelfth, so it falls at different points of the child's saving.
    for (int round = 0; round < 12; ++round) {
        CAPTURE(round);
        int pipeFds[2];
        REQUIRE(::pipe(pipeFds) == 0);
        pid_t child = ::fork();
        REQUIRE(child >= 0);
        if (child == 0) {
            // Saves one note after another, saying which it is about to save.
            ::close(pipeFds[0]);
            FileRecord store(file);
            for (int n = 1;; ++n) {
                // The number goes out before its save begins. When n is the last number the parent
                // reads, the saves up to n - 1 had returned, and save n may or may not have
                // reached the file. _exit leaves without running the test framework's own ending
                // in the forked copy.
                if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(1);
                store.save(countOne());
            }
        }
        ::close(pipeFds[1]);
        ::usleep(useconds_t(2000 + round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // What the child wrote before it died stays in the pipe, and the read ends once no writer
        // is left, which is why the parent closes its own write end first. `last` stays 0 if no
        // number came.
        int n = 0, last = 0;
        while (::read(pipeFds[0], &n, sizeof n) == sizeof n) last = n;
        ::close(pipeFds[0]);
        if (last == 0) continue;  // killed before its first save
        // A temporary file as a kill between writing and renaming leaves it.
        std::ofstream(dir / ".record.json.Xy12Z9") << "{\"app\": \"qalamora rec";
        FileRecord store(file);
        std::string why;
        auto text = store.read(why);
        if (text) {
            auto r = ChildRecord::parse(*text);
            REQUIRE(r);  // whole: the old file or the new one, never a piece
            // With last = 7, six saves had surely finished and the seventh is open, so the file
            // must say 6 or 7. Less would mean that a finished save was lost.
            CHECK(r->earlier.quizzes >= last - 1);
            CHECK(r->earlier.quizzes <= last);
        } else {
            CHECK(last == 1);  // killed during the very first save: nothing was there to lose
        }
        CHECK(store.save(countOne()).ok);
        // After one normal save both the planted temporary file and any that the killed child left
        // must be gone.
        CHECK(namesIn(dir.path()) == std::vector<std::string>{"record.json"});
        // The count has to begin at zero in the next round, or the bounds built from `last` would
        // no longer fit.
        fs::remove(file);
    }
}

TEST_CASE("a damaged, foreign or strange record is set aside under a name of its own with one log line, the language choice stays")
{
    const std::string outside = "a file of someone else's\n";
    struct Case {
        const char* story;
        std::function<void(const fs::path& dir)> make;
        const char* asideName;  // what it is set aside as
        bool carried = false;   // a link to a record: its counts are carried over
    };
    const auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; };
    // Each case gets its own folder in the loop below, so none sees another's files. The huge one
    // is well-formed JSON with the right app name, which leaves its size, just over 100 KB, as the
    // reason to set it aside.
    const Case cases[] = {
        {"cut short", [&](auto& d) { write(d / "record.json", fixture().substr(0, 200)); }, "record.json.damaged"},
        {"not JSON at all", [&](auto& d) { write(d / "record.json", "\x89PNG\r\n\x1a\n binary"); }, "record.json.damaged"},
        {"another app's JSON", [&](auto& d) { write(d / "record.json", R"({"language": "English", "letters": {"2_ba": {"heard": 3}}})"); },
         "record.json.damaged"},
        {"a JSON list", [&](auto& d) { write(d / "record.json", "[1, 2, 3]"); }, "record.json.damaged"},
        {"huge", [&](auto& d) { write(d / "record.json", "{\"app\": \"qalamora record\", \"pad\": \"" + std::string(100 * 1024, 'x') + "\"}"); },
         "record.json.damaged"},
        {"a second damaged record: the first one set aside stays",
         [&](auto& d) {
             // Both names that would come first are taken, so the third file has to go to
             // ".damaged.2" and the contents of the first two must still be there afterwards.
             write(d / "record.json.damaged", "the first");
             write(d / "record.json.damaged.1", "the second");
             write(d / "record.json", "the third");
         },
         "record.json.damaged.2"},
        {"a FIFO", [](auto& d) { REQUIRE(::mkfifo((d / "record.json").c_str(), 0600) == 0); }, "record.json.damaged"},
        {"a folder", [](auto& d) { fs::create_directory(d / "record.json"); }, "record.json.damaged"},
        {"a link to someone else's file", [&](auto& d) { write(d / "outside.txt", outside); fs::create_symlink(d / "outside.txt", d / "record.json"); },
         "record.json.damaged"},
        {"a link to a record elsewhere: it is carried over, what it leads to is left as it was",
         [&](auto& d) { write(d / "outside.txt", fixture()); fs::create_symlink(d / "outside.txt", d / "record.json"); },
         "record.json.damaged", true},
        {"a link to nothing", [](auto& d) { fs::create_symlink(d / "nowhere.json", d / "record.json"); }, "record.json.damaged"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.story);
        qa::test::TempFolder dir;
        std::ofstream(dir / "prefs.json") << R"({"language": "English"})" << "\n";
        c.make(dir.path());
        // Remembers the files that already carry a set-aside name, to compare after the run. In
        // the FIFO case record.json doesn't match the name, so it isn't opened here, where the
        // read would hang.
        std::map<std::string, std::string> asideBefore;
        for (const auto& name : namesIn(dir.path()))
            if (name.find(".damaged") != std::string::npos) asideBefore[name] = readAll(dir / name);
        const std::string outsideBefore = fs::exists(dir / "outside.txt") ? readAll(dir / "outside.txt") : "";

        Harness h;
        FilePreferences prefs(dir / "prefs.json", h.trace);
        FileRecord record(FileRecord::besidePreferences(dir / "prefs.json"));
        // Both stores must be in place before hearTwoLetters builds its engine, so that the
        // language and the record come from files in the same folder, as the last checks need.
        h.platform.prefs = &prefs;
        hearTwoLetters(h, record);

        CHECK(count(h.logs(), "set aside as " + std::string(c.asideName)) == 1);
        // Counts every setting aside, whatever the name. The fresh record written afterwards must
        // not be taken for damaged in its turn when it is saved again.
        CHECK(count(h.logs(), "set aside") == 1);
        // symlink_status looks at the link itself. A plain exists would follow it, and the link to
        // nothing would seem to be missing although it was set aside correctly.
        CHECK(fs::exists(fs::symlink_status(dir / c.asideName)));
        for (const auto& [name, text] : asideBefore) CHECK(readAll(dir / name) == text);  // never replaced
        if (!outsideBefore.empty()) CHECK(readAll(dir / "outside.txt") == outsideBefore);
        // Writing through the dangling link would have created this file.
        CHECK_FALSE(fs::exists(dir / "nowhere.json"));
        // Again without following links: record.json must now be a file of its own, not a link
        // that happens to lead to one.
        CHECK(fs::is_regular_file(fs::symlink_status(dir / "record.json")));
        auto fresh = ChildRecord::parse(readAll(dir / "record.json"));
        REQUIRE(fresh);
        // hearTwoLetters taps each of its two letters once, so the expected count is what was
        // carried over plus one: plain 1 where nothing is carried, the fixture's own count plus 1
        // for the link to a record.
        const ChildRecord carried = c.carried ? *ChildRecord::parse(fixture()) : ChildRecord{};
        CHECK(tallyOf(*fresh, "2_ba").heard == tallyOf(carried, "2_ba").heard + 1);
        CHECK(tallyOf(*fresh, "3_ta").heard == tallyOf(carried, "3_ta").heard + 1);
        CHECK(LanguageSetting::language == "English");
        CHECK(readAll(dir / "prefs.json") == "{\"language\": \"English\"}\n");
    }
}

TEST_CASE("a record that cannot be stored where it lives stays in memory for the run, with one log line, and goes nowhere else")
{
    struct Case {
        const char* story;
        std::function<fs::path(const fs::path& dir)> make;  // the record's file
        std::function<void(const fs::path& dir)> after;
    };
    // A folder can't be made below a plain file, and 300 characters are more than common file
    // systems allow in one name. So the first two cases fail before there is a file, and the third
    // fails at a file that can be read.
    const Case cases[] = {
        {"its folder cannot be made: a file stands in its place",
         [](auto& d) { std::ofstream(d / "data") << "a file"; return d / "data" / "qalamora" / "record.json"; },
         [](auto& d) { CHECK(readAll(d / "data") == "a file"); }},
        {"its folder's name is too long",
         [](auto& d) { return d / std::string(300, 'x') / "record.json"; }, [](auto&) {}},
        {"a read-only record",
         [](auto& d) {
             std::ofstream(d / "record.json") << fixture();
             // Replacing a file by a rename needs write permission on its folder, not on the file.
             // The read-only mark therefore protects the record only if the store looks at it,
             // which is what this case checks.
             fs::permissions(d / "record.json", fs::perms::owner_read);
             return d / "record.json";
         },
         [](auto& d) { CHECK(readAll(d / "record.json") == fixture()); }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.story);
        qa::test::TempFolder dir;
        // A second, writable folder with preferences in it, to show that the record doesn't turn
        // up there when its own place fails.
        fs::create_directory(dir / "config");
        std::ofstream(dir / "config" / "prefs.json") << R"({"language": "English"})" << "\n";
        const fs::path file = c.make(dir.path());
        Harness h;
        FileRecord record(file);
        h.platform.record = &record;
        h.engine = std::make_unique<Engine>(h.platform, h.registry);
        REQUIRE(h.open("huruf"));
        h.wait(0.5);
        // A checkpoint after each tap makes three saves that fail, so the single log line expected
        // below means that the later failures stay quiet. 2_ba comes twice, hence the +2.
        for (const char* letter : {"2_ba", "3_ta", "2_ba"}) {
            h.tap(letter);
            h.wait(2);
            h.engine->checkpoint();
        }
        std::error_code ec;
        // The error code keeps exists from throwing on the name that is too long. Where the file
        // does exist, in the read-only case, its counts were read at the start and the new notes
        // come on top of them.
        const long before = fs::exists(file, ec) ? tallyOf(*ChildRecord::parse(fixture()), "2_ba").heard : 0;
        CHECK(tallyOf(ChildRecord::load(*h.engine), "2_ba").heard == before + 2);  // in memory all the same
        h.engine.reset();
        CHECK(count(h.logs(), "it is kept in memory for this run") == 1);
        CHECK(namesIn(dir / "config") == std::vector<std::string>{"prefs.json"});  // it never moves
        c.after(dir.path());
    }
}

TEST_CASE("a note writes nothing in the frame it is made: the save runs on, off the main thread, while another copy holds the folder")
{
    qa::test::TempFolder dir;
    Harness h;
    FileRecord record(dir / "record.json");
    h.platform.record = &record;
    h.platform.waitForWork = false;  // as in the window
    h.engine = std::make_unique<Engine>(h.platform, h.registry);
    REQUIRE(h.open("huruf"));
    h.wait(0.5);
    {
        // The braces matter: the lock must be released before the engine is reset below, because
        // the reset waits for a save that can't go on while this folder is held.
        FolderLock held(dir.path(), 0);  // another copy, in the middle of its own save
        REQUIRE(held.held());
        ChildRecord::written(*h.engine, "2_ba", 3);  // a note that ends a question: saved now
        h.frames(3);
        CHECK_FALSE(fs::exists(dir / "record.json"));
        CHECK(tallyOf(ChildRecord::load(*h.engine), "2_ba").written == 1);
    }
    h.engine.reset();  // the run's end waits for its save
    auto r = ChildRecord::parse(readAll(dir / "record.json"));
    REQUIRE(r);
    CHECK(tallyOf(*r, "2_ba").written == 1);
    // Waiting for another copy to finish is a normal thing and must leave no log line.
    CHECK(h.logs().empty());
}

TEST_CASE("saves running on while notes keep coming, as in the window: every note of two copies is kept")
{
    qa::test::TempFolder dir;
    Harness a, b;
    FileRecord recordA(dir / "record.json"), recordB(dir / "record.json");
    for (auto [h, record] : {std::pair{&a, &recordA}, std::pair{&b, &recordB}}) {
        h->platform.record = record;
        h->platform.waitForWork = false;
        h->engine = std::make_unique<Engine>(h->platform, h->registry);
    }
    for (int i = 0; i < 150; ++i) {
        // Hearing a letter asks for no save of its own, so these notes reach the file along with
        // the ones that `written` has saved. A note made while a save is running must be in the
        // next one.
        ChildRecord::heard(*a.engine, "2_ba");
        ChildRecord::written(*a.engine, "3_ta", 2);  // a checkpoint, often while the last save still runs
        ChildRecord::written(*b.engine, "3_ta", 2);
        if (i % 10 == 0) {
            a.frame();  // takes what ended, and starts what a checkpoint asked for meanwhile
            b.frame();
        }
    }
    // Copy a has 150 of its own. The number may be higher, since what b stored can have come in
    // with a merge, so the check sets just the lower bound.
    CHECK(tallyOf(ChildRecord::load(*a.engine), "3_ta").written >= 150);
    a.engine.reset();
    b.engine.reset();
    auto r = ChildRecord::parse(readAll(dir / "record.json"));
    REQUIRE(r);
    CHECK(tallyOf(*r, "2_ba").heard == 150);
    // 150 from each copy. A lost note would make it less, and a note replayed twice would make it
    // more.
    CHECK(tallyOf(*r, "3_ta").written == 300);
    CHECK(namesIn(dir.path()) == std::vector<std::string>{"record.json"});
}

TEST_CASE("two copies sharing a record replay their own notes onto the other's: none is lost")
{
    qa::test::TempFolder dir;
    Harness a, b;
    FileRecord recordA(dir / "record.json"), recordB(dir / "record.json");
    a.platform.record = &recordA;
    b.platform.record = &recordB;
    a.engine = std::make_unique<Engine>(a.platform, a.registry);
    b.engine = std::make_unique<Engine>(b.platform, b.registry);
    ChildRecord::open(*a.engine);
    ChildRecord::open(*b.engine);  // both have read the same (empty) record
    ChildRecord::heard(*a.engine, "2_ba");
    ChildRecord::heard(*b.engine, "2_ba");
    // With b's save the file has 2_ba heard once and 3_ta right once. When a saves onto that, both
    // stand at two, and the clear then has something from each copy to wipe.
    ChildRecord::answered(*b.engine, "3_ta", true);  // b saves first
    ChildRecord::answered(*a.engine, "3_ta", true);  // a saves onto what b stored
    ChildRecord::clear(*a.engine);                   // then a clears it all
    // b's earlier notes are already stored, so they must not come back after the clear. What b
    // adds now is the one letter written, and the file ends with written 1 and the other counts at
    // 0.
    ChildRecord::written(*b.engine, "2_ba", 3);        // and b writes a letter after that
    CHECK(tallyOf(ChildRecord::load(*a.engine), "2_ba").heard == 0);
    b.engine.reset();
    a.engine.reset();
    auto r = ChildRecord::parse(readAll(dir / "record.json"));
    REQUIRE(r);
    CHECK(tallyOf(*r, "2_ba").written == 1);
    CHECK(tallyOf(*r, "2_ba").heard == 0);
    CHECK(tallyOf(*r, "3_ta").right == 0);
}

TEST_CASE("the record is kept beside the preferences file, wherever that is")
{
    // A file called prefs.json gives plain record.json. Any other name is kept as the front part,
    // as x.json shows, so two preferences files in one folder don't share a record.
    CHECK(FileRecord::besidePreferences("/home/a/.config/qalamora/prefs.json") == "/home/a/.config/qalamora/record.json");
    CHECK(FileRecord::besidePreferences("/tmp/run/x.json") == "/tmp/run/x.record.json");
}

TEST_CASE("the record's letters are the detail set's 28, in its order")
{
    const auto& ids = LetterPageTables::get().hijaiyahList;
    std::vector<std::string> detail;
    // The positions count from 0 while the ids count from 1, so 27 and 28 are the ids that begin
    // with 28 and 29. Those are the two that have no place in the record, as the last two checks
    // confirm.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (i != 27 && i != 28) detail.push_back(ids[i]);
    REQUIRE(detail.size() == std::size_t(ChildRecord::kLetters));
    for (int i = 0; i < ChildRecord::kLetters; ++i) CHECK(detail[std::size_t(i)] == ChildRecord::kLetterTable[std::size_t(i)].id);
    CHECK(ChildRecord::letterIndex("28_lamalif") == -1);
    CHECK(ChildRecord::letterIndex("29_hamzah") == -1);
}

TEST_CASE("the parents' corner shows a fixture record at a glance, in both languages")
{
    for (const char* language : {LanguageSetting::kIndonesia, LanguageSetting::kEnglish}) {
        CAPTURE(std::string(language));
        Harness h;
        h.drawForReal();
        // Set before the scene opens, because the corner fills its texts and squares from the
        // record when it loads.
        h.headless.record.text = fixture();
        h.openIn("orang tua", language);
        h.frame();
        const bool indo = std::string(language) == LanguageSetting::kIndonesia;
        CHECK(h.texts("record_practise").back() ==
              (indo ? "Huruf yang perlu dilatih: Ba, Tsa, Syin, Ta" : "Letters to practise: Baa', Thaa', Sheen, Taa'"));
        CHECK(h.texts("record_quiz_0").back() ==
              (indo ? "Kuis Huruf  24/12/2026 benar 20, salah 11" : "Letter Quiz  24/12/2026 20 right, 11 wrong"));
        CHECK(h.texts("record_game").back() ==
              (indo ? "Permainan terakhir: Kartu Memori, skor 12 (5 kali bermain)"
                    : "Last game: Memory Cards, score 12 (5 games)"));

        const Picture shot = h.picture();
        auto at = [&](Vec2 world) {
            // The world's origin is at pixel (640, 400), one unit is 80 pixels, and y runs upwards
            // in the world but downwards in the picture. World (1, 2) is therefore pixel (720,
            // 240). Each pixel takes three bytes, row after row.
            int x = int(640 + world.x * 80), y = int(400 - world.y * 80);
            const std::uint8_t* c = shot.rgb.data() + (std::size_t(y) * std::size_t(shot.size.w) + std::size_t(x)) * 3;
            return Color{c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1};
        };
        auto near = [](Color a, Color b) {
            // A tolerance of 0.06 is about 15 steps of 255 in each channel, enough for small
            // differences in drawing.
            return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
        };
        // A letter's square, by its corner (away from the letter drawn on it), right to left.
        auto cell = [&](int i) {
            Vec3 p = h.get("record_cell_" + std::to_string(i)).worldPosition();
            return at({p.x + 0.25f, p.y + 0.25f});
        };
        using S = ParentsCorner::Standing;
        CHECK(near(cell(0), ParentsCorner::colourOf(S::right)));     // alif: right 3, wrong 0
        CHECK(near(cell(1), ParentsCorner::colourOf(S::practise)));  // ba: wrong 4 of 5
        CHECK(near(cell(4), ParentsCorner::colourOf(S::heard)));     // jim: heard and written only
        CHECK(near(cell(5), ParentsCorner::colourOf(S::notYet)));    // kha: never met
        // The newest quiz has two stars of three: gold, gold, grey.
        auto star = [&](int s) {
            Vec3 p = h.get("record_quiz_0_star_" + std::to_string(s)).worldPosition();
            return at({p.x, p.y});
        };
        // Blue alone tells the two apart: gold has little of it and grey has much.
        CHECK(star(1).b < 0.4f);
        CHECK(star(2).b < 0.4f);
        CHECK(star(3).b > 0.6f);
        // Under the letters, the stars each was written with: alif three, ba one; jim was
        // written before the pad gave stars, and shows none.
        auto letterStars = [&](int i) {
            std::string gold;
            for (int s = 1; s <= 3; ++s) {
                // Jim's stars are there but inactive, so the search has to include inactive
                // objects. In the string built below, '-' is a hidden star, '*' an earned one and
                // 'o' one that is shown but not earned.
                Object* o = h.engine->findIncludingInactive("record_cell_" + std::to_string(i) + "_star_" + std::to_string(s));
                REQUIRE(o);
                gold += !o->active ? '-' : o->sprite->sprite == "sprites/ui/star_1.png" ? '*' : 'o';
            }
            return gold;
        };
        CHECK(letterStars(0) == "***");
        CHECK(letterStars(1) == "*oo");
        CHECK(letterStars(4) == "---");
        CHECK(h.texts("record_stars_legend_text").back().find(indo ? "Bintang menulis" : "Writing stars") == 0);
    }
}

TEST_CASE("the parents' corner's texts stand clear of one another, in both languages, with an empty record and a full one")
{
    // Each text's ink, found as what changes when it alone is not drawn; no two may touch. The
    // legend of the writing stars once ran to a third line, into the line of the last game.
    struct Ink { std::string name; int left, top, right, bottom; };
    for (const char* language : {LanguageSetting::kIndonesia, LanguageSetting::kEnglish})
        for (bool full : {false, true}) {
            CAPTURE(std::string(language));
            CAPTURE(full);
            Harness h;
            h.drawForReal();
            if (full) h.headless.record.text = fixture();
            h.openIn("orang tua", language);
            h.frame();
            const Picture all = h.picture();
            std::vector<Ink> inks;
            for (const auto& up : h.engine->scene()->objects) {
                Object& o = *up;
                // Texts that draw nothing are passed over, since hiding them would change no
                // pixel.
                if (!o.text || !o.activeInHierarchy() || o.text->text.empty() || o.text->color.a <= 0) continue;
                const float alpha = o.text->color.a;
                o.text->color.a = 0;
                h.frame();
                const Picture without = h.picture();
                // The text gets its alpha back before the next one is hidden, so each picture
                // lacks exactly one text compared with `all`. This relies on a still screen:
                // anything that moved between the frames would count as ink.
                o.text->color.a = alpha;
                // The box starts inside out, with left at the full width and right at -1, so the
                // first differing pixel sets all four sides. If none differs, right stays -1 and
                // the text is left out.
                Ink ink{o.name, all.size.w, all.size.h, -1, -1};
                for (int y = 0; y < all.size.h; ++y)
                    for (int x = 0; x < all.size.w; ++x) {
                        const std::size_t at = (std::size_t(y) * std::size_t(all.size.w) + std::size_t(x)) * 3;
                        if (std::equal(&all.rgb[at], &all.rgb[at] + 3, &without.rgb[at])) continue;
                        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                    }
                if (ink.right >= 0) inks.push_back(ink);
            }
            h.frame();
            // Without this, a screen that drew hardly any text would pass, as there would be no
            // pairs to compare.
            REQUIRE(inks.size() > 30);
            for (std::size_t i = 0; i < inks.size(); ++i)
                for (std::size_t j = i + 1; j < inks.size(); ++j) {
                    const Ink &a = inks[i], &b = inks[j];
                    // Two boxes are apart if one ends before the other begins, across or down.
                    // Columns 10 and 11 are apart, but two boxes that share column 10 are not,
                    // unless they are clear of each other vertically.
                    const bool apart = a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
                    CHECK_MESSAGE(apart, "'" << a.name << "' (" << a.left << "," << a.top << ")-(" << a.right << "," << a.bottom
                                             << ") and '" << b.name << "' (" << b.left << "," << b.top << ")-(" << b.right
                                             << "," << b.bottom << ") touch");
                }
        }
}

TEST_CASE("a letter's writing stars: the most it earned is kept, and a file's are read within 0 to 3")
{
    Harness h;
    ChildRecord::written(*h.engine, "2_ba", 2);
    ChildRecord::written(*h.engine, "2_ba", 3);
    ChildRecord::written(*h.engine, "2_ba", 1);
    const auto& ba = tallyOf(ChildRecord::load(*h.engine), "2_ba");
    CHECK(ba.written == 3);
    CHECK(ba.stars == 3);
    // The trace gives the stars of this one writing, 1, while the record keeps the best, 3.
    CHECK(h.trace.details("record").back() == "written\t2_ba\t1");
    auto again = ChildRecord::parse(ChildRecord::load(*h.engine).dump());
    REQUIRE(again);
    CHECK(tallyOf(*again, "2_ba").stars == 3);
    // Numbers outside the range go to its nearer end: 9 becomes 3 and -2 becomes 0. A string or a
    // fraction counts as 0, and in none of these cases is the rest of the record refused.
    for (auto [stars, read] : {std::pair{"9", 3}, std::pair{"-2", 0}, std::pair{"\"3\"", 0}, std::pair{"2.5", 0}}) {
        CAPTURE(stars);
        auto r = ChildRecord::parse(std::string(R"({"app": "qalamora record", "letters": {"1_alif": {"written": 1, "stars": )") + stars + "}}}");
        REQUIRE(r);
        CHECK(tallyOf(*r, "1_alif").stars == read);
    }
}

TEST_CASE("the corner's clear button empties the record only past the gate")
{
    Harness h;
    h.headless.record.text = fixture();
    h.openIn("orang tua");
    h.wait(0.5);
    SUBCASE("a child's tap")
    {
        h.tap("button_parents_clear");
        h.wait(1);
        h.tap("gate_close");
        h.wait(1);
        // Compared as text, not as counts: closing the gate must leave the stored record as it
        // was, byte for byte.
        CHECK(*h.headless.record.text == fixture());
        CHECK(h.texts("record_practise").back() == "Huruf yang perlu dilatih: Ba, Tsa, Syin, Ta");
    }
    SUBCASE("an adult's answer")
    {
        h.tap("button_parents_clear");
        h.passGate();
        h.frame();
        // Clearing stores an empty record rather than removing it, since storedRecord needs text
        // that parses.
        CHECK(storedRecord(h).empty());
        CHECK(h.texts("record_practise").back() == "Huruf yang perlu dilatih: belum ada.");
        CHECK(h.texts("record_quiz_0").back() == "Belum ada kuis yang selesai.");
        // The stars belong to a quiz line, so with no quiz the object must not exist at all.
        CHECK_FALSE(h.find("record_quiz_0_star_1"));
    }
}
