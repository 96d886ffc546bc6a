// The child's record: what a child plays lands in it, it survives a write cut short and a
// damaged file without touching the language choice, and the parents' corner shows it.
#include "frame/ChildRecord.h"
#include "frame/LanguageSetting.h"
#include "frame/ParentsCorner.h"
#include "learning/LetterTables.h"
#include "platform/FilePreferences.h"
#include "platform/RecordFiles.h"
#include "quiz/TebakHijaiyah.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace qa;
using qa::test::Harness;
namespace fs = std::filesystem;

namespace {

ChildRecord storedRecord(Harness& h)
{
    REQUIRE(h.headless.record.text);
    auto r = ChildRecord::parse(*h.headless.record.text);
    REQUIRE(r);
    return *r;
}

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string fixture() { return readAll(fs::path(QALAMORA_TEST_DATA) / "record" / "fixture.json"); }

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
        std::string q = h.texts("stringSoal").back();
        int row = -1;
        for (int r = 0; r < TebakHijaiyah::kRows; ++r)
            if (TebakHijaiyah::kListSoal[std::size_t(r)][0] == q) row = r;
        REQUIRE(row >= 0);
        const std::string key = TebakHijaiyah::kListSoal[std::size_t(row)][1];
        if (n <= 3) {  // one wrong tap before each of the first three answers
            if (n == 1) firstWrongLetter = TebakHijaiyah::kLetterOfRow[std::size_t(row)];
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
    CHECK(r.quizzes[0].wrong == 3);
    CHECK(r.quizzes[0].total == 20);
    CHECK(r.quizzes[0].stars == 3);
    CHECK(r.quizzes[0].date == "2026-12-25");
    long right = 0, wrong = 0;
    for (const auto& t : r.letters) { right += t.right; wrong += t.wrong; }
    CHECK(right == 20);
    CHECK(wrong == 3);
    CHECK(tallyOf(r, firstWrongLetter.c_str()).wrong == 1);
    CHECK(tallyOf(r, firstWrongLetter.c_str()).right == 1);
}

TEST_CASE("a memory game's end, a letter heard and a letter written land in the record")
{
    Harness h;
    h.clock.date = "2026-12-26";
    SUBCASE("the memory game")
    {
        h.openIn("menu memori");
        h.tap("board_4");
        h.waitFor("puzzle memory", 1);
        h.waitFor("Scoreboard", 70);
        ChildRecord r = storedRecord(h);
        REQUIRE(r.games.size() == 1);
        CHECK(r.games[0].screen == "puzzle memory");
        CHECK(r.games[0].right == 0);
        CHECK(r.games[0].stars == 1);
        CHECK(r.games[0].date == "2026-12-26");
        CHECK(r.quizzes.empty());
    }
    SUBCASE("a letter on the letter page, twice")
    {
        h.openIn("huruf");
        h.tap("2_ba");
        h.wait(2);
        h.tap("2_ba");
        h.wait(2);
        CHECK(tallyOf(storedRecord(h), "2_ba").heard == 2);
        CHECK(h.trace.details("record") == std::vector<std::string>{"heard\t2_ba", "heard\t2_ba"});
    }
}

TEST_CASE("old quizzes and games fold into totals, so the record stays small")
{
    ChildRecord r;
    Harness h;
    for (int i = 0; i < 40; ++i) {
        ChildRecord::quizFinished(*h.engine, "kuis huruf", 20, i, 20, 2);
        ChildRecord::gameFinished(*h.engine, "puzzle", i, 1);
    }
    r = storedRecord(h);
    CHECK(r.quizzes.size() == ChildRecord::kKeep);
    CHECK(r.games.size() == ChildRecord::kKeep);
    CHECK(r.earlier.quizzes == 40 - long(ChildRecord::kKeep));
    CHECK(r.earlier.games == 40 - long(ChildRecord::kKeep));
    CHECK(r.quizzes.back().wrong == 39);  // the newest kept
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
    CHECK(r->quizzes[0].screen == std::string(39, 'a'));
    std::string text;
    CHECK_NOTHROW(text = r->dump());
    CHECK(ChildRecord::parse(text));
}

TEST_CASE("a write killed at any moment loses at most the last note, never the file")
{
    qa::test::TempFolder dir;
    const fs::path file = dir / "record.json";
    for (int round = 0; round < 12; ++round) {
        CAPTURE(round);
        int pipeFds[2];
        REQUIRE(::pipe(pipeFds) == 0);
        pid_t child = ::fork();
        REQUIRE(child >= 0);
        if (child == 0) {
            // Notes one quiz after another, saying which it is about to write.
            ::close(pipeFds[0]);
            FileRecord store(file);
            for (int n = 1;; ++n) {
                std::string why;
                auto text = store.read(why);
                ChildRecord r = text ? ChildRecord::parse(*text).value_or(ChildRecord{}) : ChildRecord{};
                r.earlier.quizzes = n;  // the count of notes written, whatever else folds
                if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(1);
                store.write(r.dump());
            }
        }
        ::close(pipeFds[1]);
        ::usleep(useconds_t(2000 + round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int n = 0, last = 0;
        while (::read(pipeFds[0], &n, sizeof n) == sizeof n) last = n;
        ::close(pipeFds[0]);
        if (last == 0) continue;  // killed before its first write
        FileRecord store(file);
        std::string why;
        auto text = store.read(why);
        if (!text) {  // killed during the very first write: nothing was there to lose
            CHECK(last == 1);
            continue;
        }
        auto r = ChildRecord::parse(*text);
        REQUIRE(r);  // whole: the old file or the new one, never a piece
        CHECK(r->earlier.quizzes >= last - 1);
        CHECK(r->earlier.quizzes <= last);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path() != file) fs::remove(entry.path());  // a temporary file the kill left behind
        fs::remove(file);
    }
}

TEST_CASE("a damaged, huge or foreign record is set aside once with a log line, the language choice stays")
{
    struct Case { const char* story; std::string text; };
    const Case cases[] = {
        {"cut short", std::string(fixture()).substr(0, 200)},
        {"not JSON at all", "\x89PNG\r\n\x1a\n binary"},
        {"another app's JSON", R"({"language": "English", "letters": {"2_ba": {"heard": 3}}})"},
        {"a JSON list", "[1, 2, 3]"},
        {"huge", "{\"app\": \"qalamora record\", \"pad\": \"" + std::string(100 * 1024, 'x') + "\"}"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.story);
        qa::test::TempFolder dir;
        std::ofstream(dir / "prefs.json") << R"({"language": "English"})" << "\n";
        std::ofstream(dir / "record.json", std::ios::binary) << c.text;
        Harness h;
        FilePreferences prefs(dir / "prefs.json", h.trace);
        FileRecord record(FileRecord::besidePreferences(dir / "prefs.json"));
        h.platform.prefs = &prefs;
        h.platform.record = &record;
        h.engine = std::make_unique<Engine>(h.platform, h.registry);
        REQUIRE(h.open("huruf"));
        h.wait(0.5);
        h.tap("2_ba");
        h.wait(2);
        h.tap("3_ta");
        h.wait(2);
        auto logs = h.logs();
        CHECK(std::count_if(logs.begin(), logs.end(), [](const std::string& l) {
                  return l.find("is set aside and a new one begins") != std::string::npos;
              }) == 1);
        CHECK(readAll(dir / "record.json.damaged") == c.text);  // kept for a look
        auto fresh = ChildRecord::parse(readAll(dir / "record.json"));
        REQUIRE(fresh);
        CHECK(tallyOf(*fresh, "2_ba").heard == 1);
        CHECK(tallyOf(*fresh, "3_ta").heard == 1);
        CHECK(LanguageSetting::language == "English");
        CHECK(readAll(dir / "prefs.json") == "{\"language\": \"English\"}\n");
    }
}

TEST_CASE("the record is kept beside the preferences file, wherever that is")
{
    CHECK(FileRecord::besidePreferences("/home/a/.config/qalamora/prefs.json") == "/home/a/.config/qalamora/record.json");
    CHECK(FileRecord::besidePreferences("/tmp/run/x.json") == "/tmp/run/x.record.json");
}

TEST_CASE("the record's letters are the detail set's 28, in its order")
{
    const auto& ids = LetterPageTables::get().hijaiyahList;
    std::vector<std::string> detail;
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
        h.headless.record.text = fixture();
        h.openIn("orang tua", language);
        h.frame();
        const bool indo = std::string(language) == LanguageSetting::kIndonesia;
        CHECK(h.texts("record_practise").back() ==
              (indo ? "Huruf yang perlu dilatih: Ba, Tsa, Syin, Ta" : "Letters to practise: Baa, Thaa, Sheen, Taa"));
        CHECK(h.texts("record_quiz_0").back() ==
              (indo ? "Kuis Huruf  24/12/2026 benar 20, salah 11" : "Letter Quiz  24/12/2026 20 right, 11 wrong"));
        CHECK(h.texts("record_game").back() ==
              (indo ? "Permainan terakhir: Kartu Memori, skor 12 (5 kali bermain)"
                    : "Last game: Memory Cards, score 12 (5 games)"));

        const Picture shot = h.picture();
        auto at = [&](Vec2 world) {
            int x = int(640 + world.x * 80), y = int(400 - world.y * 80);
            const std::uint8_t* c = shot.rgb.data() + (std::size_t(y) * std::size_t(shot.size.w) + std::size_t(x)) * 3;
            return Color{c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1};
        };
        auto near = [](Color a, Color b) {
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
        CHECK(star(1).b < 0.4f);
        CHECK(star(2).b < 0.4f);
        CHECK(star(3).b > 0.6f);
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
        CHECK(*h.headless.record.text == fixture());
        CHECK(h.texts("record_practise").back() == "Huruf yang perlu dilatih: Ba, Tsa, Syin, Ta");
    }
    SUBCASE("an adult's answer")
    {
        h.tap("button_parents_clear");
        h.passGate();
        h.frame();
        CHECK(storedRecord(h).empty());
        CHECK(h.texts("record_practise").back() == "Huruf yang perlu dilatih: belum ada.");
        CHECK(h.texts("record_quiz_0").back() == "Belum ada kuis yang selesai.");
        CHECK_FALSE(h.find("record_quiz_0_star_1"));
    }
}
