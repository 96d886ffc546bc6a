// The record's file of version 2: every child's record in one file with its practice and which
// child is playing; a file of the earlier version (one child's) becomes the first child's, a
// damaged one is set aside as ever; and each child's notes go to that child's record only.
#include "frame/ChildRecord.h"
#include "frame/Family.h"
#include "frame/RecordBook.h"
#include "platform/RecordFiles.h"
#include "frame/LanguageSetting.h"
#include "learn/CalendarDay.h"
#include "learn/PracticeRound.h"
#include "quiz/LatihanHuruf.h"
#include "tests/support/Harness.h"
#include "tests/support/PracticeDriver.h"
#include "tests/support/SimulatedChild.h"

#include <doctest/doctest.h>

#include <fstream>
#include <sstream>

using namespace qa;
using qa::test::Harness;
using nlohmann::json;

namespace {

std::string fixture()
{
    // Opened as binary so that the text reaches the record byte for byte, with no line endings
    // changed on the way.
    std::ifstream in(std::string(QALAMORA_TEST_DATA) + "/record/fixture.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

json stored(Harness& h)
{
    // Ends the test case if nothing was saved yet. A caller must first make the record save, by
    // ending the run or by settling the book.
    REQUIRE(h.headless.record.text);
    return json::parse(*h.headless.record.text);
}

// The mastery a simulated child's week of practice leaves, through the model alone.
LetterMastery aWeekOfPractice()
{
    // Plays one round on each of seven days, 2 to 8 March 2026, carrying the same mastery from day
    // to day. The day's number is also the round's seed, so each run leaves the same result.
    LetterMastery m;
    qa::test::SimulatedChild child;
    const int first = *dayOfDate("2026-03-02");
    for (int d = 1; d <= 7; ++d) {
        child.newDay(d);
        PracticeRound round(m, first + d - 1, std::uint32_t(d));
        while (round.hasNext()) {
            auto q = round.next(m);
            int tapped = child.firstTap(q.letter, q.choices);
            m.answered(q.letter, tapped, first + d - 1);
            // A wrong tap is told to the round as well as to the mastery, and the child is then
            // taken to find the right letter on the second try.
            if (tapped != q.letter) {
                round.missed();
                m.triedAgain(q.letter, q.letter);
            }
        }
        // Counts the round; the tests below rely on seven of them.
        m.roundFinished();
    }
    return m;
}

}  // namespace

TEST_CASE("a record of today's file (one child's, version 1) becomes the first child's, whole, and is stored as version 2 at its next note")
{
    Harness h;
    // Must be set before the first screen opens, so that the run starts from this file and not
    // from an empty record.
    h.headless.record.text = fixture();
    h.openIn("huruf");
    h.tap("2_ba");
    h.wait(2);
    // Only the engine goes; the harness still holds the stored text, which is read next.
    h.engine.reset();  // the run's end saves

    json doc = stored(h);
    CHECK(doc["version"] == 2);
    CHECK(doc["playing"] == 1);
    // The letters that stood at the top level of the old file now belong to the child, and no
    // second copy may stay outside.
    CHECK_FALSE(doc.contains("letters"));
    REQUIRE(doc["children"].size() == 1);
    const json& child = doc["children"][0];
    CHECK(child["id"] == 1);
    CHECK(child["picture"] == "kucing");
    // Everything the old file held, and the note on top.
    ChildRecord before = *ChildRecord::parse(fixture());
    // The expected child is the old file as parsed, with the one letter heard once more. Comparing
    // the whole JSON then catches a field lost or altered on the way, not just the ones named
    // below.
    before.letters[std::size_t(ChildRecord::letterIndex("2_ba"))].heard += 1;
    CHECK(child == before.toJson());
    CHECK(child["quizzes"].size() == 4);
    CHECK(child["earlier"]["quizzes"] == 5);
    // An older version is not damage, so nothing may be put aside.
    CHECK(h.headless.record.setAsideTexts.empty());

    SUBCASE("a record older still, without its version, is one child's too")
    {
        json old = json::parse(fixture());
        // With the version gone, the reader has to know the file by its shape. It is the untouched
        // fixture that is parsed here, so the count is the old one, without the tap above.
        old.erase("version");
        auto f = FamilyRecord::parse(old.dump());
        REQUIRE(f);
        REQUIRE(f->children.size() == 1);
        CHECK(f->children[0].letters[1].heard == 9);
    }
}

TEST_CASE("a record of version 2 that is damaged is set aside as any damaged record, and a new one begins")
{
    // In order: children that are no list, an empty list, a list without a single child object, no
    // children at all, and a text cut off before its last brackets.
    const char* cases[] = {
        R"({"app": "qalamora record", "version": 2, "children": "kucing"})",
        R"({"app": "qalamora record", "version": 2, "children": []})",
        R"({"app": "qalamora record", "version": 2, "children": [1, "two", null]})",
        R"({"app": "qalamora record", "version": 2, "playing": 1})",
        R"({"app": "qalamora record", "version": 2, "children": [{"id": 1, "letters": {"2_ba": {"heard": 3}}})",
    };
    for (const char* text : cases) {
        CAPTURE(text);
        Harness h;
        h.headless.record.text = text;
        h.openIn("huruf");
        h.tap("3_ta");
        h.wait(2);
        h.engine.reset();
        // The damaged text is kept exactly as it was, and put aside once, not again at each save.
        CHECK(h.headless.record.setAsideTexts == std::vector<std::string>{text});
        json doc = stored(h);
        REQUIRE(doc["children"].size() == 1);
        CHECK(doc["children"][0]["letters"]["3_ta"]["heard"] == 1);
        // Nothing is salvaged from a damaged file: the last case still shows 2_ba heard 3 times,
        // yet the new record begins without it.
        CHECK_FALSE(doc["children"][0]["letters"].contains("2_ba"));
    }
}

TEST_CASE("practice is kept whole: a week's mastery, each letter's box and days and what was taken for what, reads back the same")
{
    ChildRecord r;
    r.practice = aWeekOfPractice();
    // These two make sure the week left something to lose; an empty practice would read back the
    // same without proving anything.
    REQUIRE(r.practice.rounds == 7);
    REQUIRE_FALSE(r.practice.confusions.empty());
    auto back = ChildRecord::parse(r.dump());
    REQUIRE(back);
    CHECK(back->practice == r.practice);
    // Comparing the dumps as well covers the rest of the record, beyond the practice.
    CHECK(back->dump() == r.dump());

    SUBCASE("what a file may say of practice is kept within its bounds")
    {
        // Each value is wrong in its own way: too large, negative, a day that does not exist, a
        // number where a date belongs, a letter nobody knows, a text where an object belongs. One
        // bad value must not cost the record its good ones, such as the id.
        auto hostile = ChildRecord::parse(R"({"app": "qalamora record", "version": 2, "playing": 7, "children": [
            {"id": 7, "picture": "../../etc/passwd", "colour": 99, "practice": {"rounds": -4,
              "letters": {"2_ba": {"box": 99, "daysRight": -5, "due": "2026-02-30", "right": 1e30, "lastAsked": 17},
                          "99_zz": {"box": 1}, "3_ta": "box"},
              "confused": {"2_ba": {"2_ba": 5, "3_ta": 2, "nope": 1}, "4_tsa": 3}}}]})");
        REQUIRE(hostile);
        const LetterMastery& m = hostile->practice;
        const auto& ba = m.letters[1];
        // The box is brought down to the highest one, but a count far out of range, like the 1e30
        // for `right`, falls to 0 and not to the largest count.
        CHECK(ba.box == LetterMastery::kBoxes);
        CHECK(ba.daysRight == 0);
        CHECK(ba.due == 0);  // no date: due since long ago
        CHECK(ba.right == 0);
        CHECK(ba.lastAsked == LetterMastery::kNever);
        CHECK(m.rounds == 0);
        // Of the confusions only 2_ba taken for 3_ta remains, as the indices 1 and 2. A letter
        // taken for itself, an unknown name and an entry that is no object are dropped.
        CHECK(m.confusions == std::map<std::pair<int, int>, long>{{{1, 2}, 2}});
        CHECK(hostile->picture == "kucing");
        CHECK(hostile->colour == FamilyRecord::kMaxChildren - 1);
        CHECK(hostile->id == 7);
        // Once brought within bounds, the record no longer changes when it is written and read
        // again.
        CHECK(ChildRecord::parse(hostile->dump())->dump() == hostile->dump());
    }
    SUBCASE("a day past the last date a file holds is kept as that date, and reads back the same")
    {
        ChildRecord late;
        // A first right answer makes a letter due the next day, which here would fall in the year
        // 10000, beyond the four digits of a stored date.
        late.practice.answered(1, 1, *dayOfDate("9999-12-31"));
        const std::string text = late.dump();
        CHECK(text.find("\"due\":\"9999-12-31\"") != std::string::npos);
        CHECK(ChildRecord::parse(text)->dump() == text);
    }
}

TEST_CASE("two children: one child's notes and practice change only that child's record and what the corner shows of it")
{
    Harness h;
    h.clock.date = "2026-03-02";
    h.openIn("anak");
    h.tap("button_add");
    h.wait(0.4);
    h.tap("gambar_ikan");
    h.wait(0.4);
    h.openIn("main menu");
    h.tap("button_anak");
    h.wait(0.4);
    h.tap("pilih_anak_1");
    h.wait(0.4);
    // The second child hears a letter and plays a round of practice, every answer right.
    h.openIn("huruf");
    h.tap("2_ba");
    h.wait(2);
    h.openIn("latihan");
    qa::test::playRoundRight(h);
    // Writes the record while the run goes on, since the corner is still to be looked at below
    // with the same engine.
    h.engine->keeper<RecordBook>().settle();

    json doc = stored(h);
    REQUIRE(doc["children"].size() == 2);
    const json& first = doc["children"][0];
    const json& second = doc["children"][1];
    // The file names the child playing by its id, not by its place in the list.
    CHECK(doc["playing"] == second["id"]);
    CHECK(second["picture"] == "ikan");
    CHECK(second["colour"] == 1);
    CHECK(second["letters"]["2_ba"]["heard"] == 1);
    CHECK(second["quizzes"][0]["screen"] == "latihan");
    CHECK(second["practice"]["rounds"] == 1);
    // Only letters that were practised are written: the ten of this round, not all 28. That is why
    // the first child's list below is empty.
    CHECK(second["practice"]["letters"].size() == 10);
    CHECK(first["letters"].empty());
    CHECK(first["quizzes"].empty());
    CHECK(first["practice"]["letters"].empty());

    // The corner shows the child playing, and the other's record after a tap on whose it is.
    h.openIn("orang tua");
    // Checks only the beginning of the line, the quiz and its day, with the date as
    // day/month/year; the result after it is left open.
    CHECK(h.texts("record_quiz_0").back().rfind("Latihan  02/03/2026", 0) == 0);
    h.tap("corner_anak");
    h.wait(0.4);
    CHECK(h.texts("record_quiz_0").back() == "Belum ada kuis yang selesai.");
    CHECK(h.find("corner_anak_gambar")->sprite->sprite == "sprites/ui/avatar_kucing.png");
}

TEST_CASE("the fullest record four children can make stays within what a record file may be, and each child keeps a few confusions a letter")
{
    FamilyRecord f;
    const std::string name(40, 'q');
    // A new family already holds one child, so these three fill it to four.
    for (const char* p : {"kelinci", "beruang", "ikan"}) REQUIRE(f.add(p));
    CHECK_FALSE(f.add("anak_ayam"));  // four at most
    const int day = *dayOfDate("9999-12-31");
    for (ChildRecord& c : f.children) {
        // Each count is at its limit, so its number takes the most digits it can in the file.
        for (auto& t : c.letters) t = {ChildRecord::kMaxCount, ChildRecord::kMaxCount, ChildRecord::kMaxCount, ChildRecord::kMaxCount};
        for (int n = 0; n < 20; ++n) {
            ChildRecord::Played p{name, ChildRecord::kMaxCount, ChildRecord::kMaxCount, ChildRecord::kMaxCount, 3, "9999-12-31"};
            c.quizzes.push_back(p);
            c.games.push_back(p);
        }
        while (c.quizzes.size() > ChildRecord::kKeep) c.quizzes.pop_front();
        while (c.games.size() > ChildRecord::kKeep) c.games.pop_front();
        c.earlier = {ChildRecord::kMaxCount, ChildRecord::kMaxCount, ChildRecord::kMaxCount, ChildRecord::kMaxCount, ChildRecord::kMaxCount};
        // Each letter carries the highest box, the last date a file can hold and the largest
        // counts.
        for (auto& l : c.practice.letters) l = {LetterMastery::kBoxes, day, 2, day, day, day, LetterMastery::kMaxCount, LetterMastery::kMaxCount};
        // Every letter is taken for every letter, 28 times 28 tries, far more than the record is
        // meant to keep for one letter.
        for (int a = 0; a < kHijaiyahLetters; ++a)
            for (int t = 0; t < kHijaiyahLetters; ++t) c.practice.triedAgain(a, t);
        c.practice.rounds = LetterMastery::kMaxCount;
    }
    for (int t = 1; t < kHijaiyahLetters; ++t) CHECK(f.children[0].practice.confusedWith(0).size() <= std::size_t(LetterMastery::kConfusionsKept));
    const std::string text = f.dump();
    // The limit is the one for the record's file, so even this record can be stored and read
    // again.
    CHECK(text.size() < FileRecord::kMaxBytes);
    auto back = FamilyRecord::parse(text);
    REQUIRE(back);
    // Equal dumps show that values exactly at their limits are taken as they are, neither cut down
    // nor dropped.
    CHECK(back->dump() == text);
}
