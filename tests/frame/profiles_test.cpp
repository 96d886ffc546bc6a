// The children on one device: the parents add them from a short list of pictures and remove them
// behind the gate; with more than one, the main menu shows the child playing and a tap switches
// (no gate, no text); each child practises on its own record; the parents see each child's
// letters, how each stands and when it is next due, in both languages.
#include "frame/Family.h"
#include "frame/LanguageSetting.h"
#include "frame/ParentsChildren.h"
#include "learn/CalendarDay.h"
#include "learn/Hijaiyah.h"
#include "quiz/LatihanHuruf.h"
#include "tests/support/Harness.h"
#include "tests/support/PracticeDriver.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

namespace {

// Gives the path of the first direct child of the disc that has a sprite. The disc's own sprite is
// not looked at, and a disc with no picture on it gives an empty string, which no expected path
// equals.
std::string pictureOn(Harness& h, const std::string& disc)
{
    for (Object* c : h.get(disc).children())
        if (c->sprite) return c->sprite->sprite;
    return "";
}

// Looks among inactive objects too, so a label that is switched off can still be read. The two
// REQUIREs end the test case before a missing object or text would be dereferenced.
std::string textOf(Harness& h, const std::string& name)
{
    Object* o = h.engine->findIncludingInactive(name);
    REQUIRE(o);
    REQUIRE(o->text);
    return o->text->text;
}

// The parents add a child with `picture` on the children's view.
void addChild(Harness& h, const std::string& picture)
{
    // The tap opens the list of pictures and the tap on a picture both chooses it and adds the
    // child; there is no further confirmation. Each wait lets the view settle before the next
    // object is looked up by name.
    h.tap("button_add");
    h.wait(0.4);
    h.tap("gambar_" + picture);
    h.wait(0.4);
}

}  // namespace

TEST_CASE("one child: the main menu shows no child's picture and nothing changes")
{
    Harness h;
    h.openIn("main menu");
    CHECK(h.find("button_anak") == nullptr);
    // The picker exists even when it is closed, parked to the left of the screen, so the test asks
    // where it stands and not whether it is found.
    CHECK(h.find("pilih_anak")->worldPosition().x < -100);
    CHECK(h.trace.details("gate").empty());
}

TEST_CASE("the parents add a child by picture, the main menu then shows the child playing, and a tap on another switches, without gate or text")
{
    Harness h;
    h.openIn("anak");
    addChild(h, "kelinci");
    // One note with tab-separated fields. Comparing the whole list also proves that nothing else
    // was noted about the record.
    CHECK(h.trace.details("record") == std::vector<std::string>{"added\t1\tkelinci"});
    CHECK(h.find("anak_1"));
    CHECK(pictureOn(h, "anak_1") == "sprites/ui/avatar_kelinci.png");
    CHECK(h.find("anak_ring")->worldPosition() == h.find("anak_1")->worldPosition());  // the new child is shown

    h.openIn("main menu");
    REQUIRE(h.find("button_anak"));
    // Adding a child shows it on the parents' view but does not make it the one playing; only the
    // tap in the picker below does that.
    CHECK(pictureOn(h, "button_anak") == "sprites/ui/avatar_kucing.png");  // the first child still plays
    h.tap("button_anak");
    h.wait(0.4);
    CHECK(h.find("pilih_anak_0"));
    CHECK(h.find("pilih_anak_1"));
    // The picker holds one picture per child, numbered from 0, so with two children the number 2
    // must not exist.
    CHECK(h.find("pilih_anak_2") == nullptr);
    CHECK(pictureOn(h, "pilih_anak_1") == "sprites/ui/avatar_kelinci.png");
    h.tap("pilih_anak_1");
    h.wait(0.4);
    CHECK(Family::active(*h.engine) == 1);
    CHECK(pictureOn(h, "button_anak") == "sprites/ui/avatar_kelinci.png");
    CHECK(h.find("pilih_anak")->worldPosition().x < -100);  // closed
    CHECK(h.trace.details("gate").empty());
    CHECK(h.scene() == "main menu");

    // Starts from the state reached above, with the second child playing, so an unwanted switch
    // back to child 0 would show in Family::active.
    SUBCASE("a tap beside the pictures closes the picker and switches nobody")
    {
        h.tap("button_anak");
        h.wait(0.4);
        h.press({40, 780});
        h.release({40, 780});
        h.wait(0.2);
        CHECK(h.find("pilih_anak")->worldPosition().x < -100);
        CHECK(Family::active(*h.engine) == 1);
    }
}

TEST_CASE("pictures: one another child has is dimmed and cannot be chosen, four children at most, removing asks the gate")
{
    Harness h;
    h.openIn("anak");
    h.tap("button_add");
    h.wait(0.4);
    // A picture in use stays on the list but its collider is off, so a tap cannot choose it.
    CHECK_FALSE(h.find("gambar_kucing")->collider->enabled);  // the first child's
    CHECK(h.find("gambar_ikan")->collider->enabled);
    h.tap("gambar_close");
    h.wait(0.4);
    // Closing the list without a choice must leave no half-added child behind.
    CHECK(Family::children(*h.engine).size() == 1);

    addChild(h, "ikan");
    addChild(h, "beruang");
    addChild(h, "anak_ayam");
    CHECK(Family::children(*h.engine).size() == 4);
    CHECK(h.find("button_add") == nullptr);
    // Colours are given out in the order of adding: the first child has 0 and the three added here
    // get 1, 2 and 3.
    std::vector<int> colours;
    for (const auto& c : Family::children(*h.engine)) colours.push_back(c.colour);
    CHECK(colours == std::vector<int>{0, 1, 2, 3});

    // Another picture for the child shown (the last added), from the same list.
    h.tap("button_change");
    h.wait(0.4);
    // Only the pictures of the other children are blocked. The child being changed may tap its own
    // again, while ikan belongs to child 1 and stays dimmed.
    CHECK(h.find("gambar_anak_ayam")->collider->enabled);  // its own picture may stay
    CHECK_FALSE(h.find("gambar_ikan")->collider->enabled);
    h.tap("gambar_burung_hantu");
    h.wait(0.4);
    // The change is made in place: the child keeps its position, 3, and only the picture differs.
    CHECK(Family::children(*h.engine)[3].picture == "burung_hantu");

    h.tap("anak_1");
    h.wait(0.4);
    h.tap("button_remove");
    h.wait(1);
    // The whole trace of the gate is this one question, so adding children and changing a picture
    // before it asked nothing.
    CHECK(h.trace.details("gate") == std::vector<std::string>{"asked\tremove child"});
    CHECK(Family::children(*h.engine).size() == 4);  // nothing yet
    h.passGate();
    h.wait(0.4);
    // Fetched again after the gate, since the list has changed. Removing child 1 (ikan) closes the
    // gap: kucing stays at 0, beruang moves from 2 to 1 and burung_hantu from 3 to 2.
    auto children = Family::children(*h.engine);
    REQUIRE(children.size() == 3);
    CHECK(children[1].picture == "beruang");
    CHECK(h.find("button_add"));

    SUBCASE("the last child stays")
    {
        // Three children are left at this point, so two removals bring the count to one. Each
        // removal passes the gate anew, and then the button itself is gone.
        for (int n = 0; n < 2; ++n) {
            h.tap("button_remove");
            h.passGate();
            h.wait(0.4);
        }
        CHECK(Family::children(*h.engine).size() == 1);
        CHECK(h.find("button_remove") == nullptr);
    }
}

TEST_CASE("two children: one child's practice changes only that child's letters, and the parents see each child's")
{
    Harness h;
    // A fixed date makes the due texts below predictable, as they are worked out against the
    // clock's day.
    h.clock.date = "2026-03-02";
    h.openIn("anak");
    addChild(h, "kelinci");
    h.openIn("main menu");
    h.tap("button_anak");
    h.wait(0.4);
    h.tap("pilih_anak_1");
    h.wait(0.4);
    h.openIn("latihan");
    qa::test::playRoundRight(h);
    CHECK(Family::mastery(*h.engine, 1).rounds == 1);
    // Compared with a mastery made from nothing, so any trace of the round in the first child's
    // record fails here.
    CHECK(Family::mastery(*h.engine, 0) == LetterMastery{});

    // The view names its objects by the letter's index, so the names are built from it. Alif is
    // among the letters of the first round and mim is not, which gives one practised letter and
    // one new one to compare.
    const int alif = hijaiyahIndex("1_alif"), mim = hijaiyahIndex("24_mim");
    h.openIn("anak");
    CHECK(h.find("anak_ring")->worldPosition() == h.find("anak_1")->worldPosition());  // the child playing
    CHECK(textOf(h, "huruf_" + std::to_string(alif) + "_due") == "besok");
    CHECK(textOf(h, "huruf_" + std::to_string(mim) + "_due") == "baru");
    CHECK(h.find("huruf_" + std::to_string(alif))->sprite->color == ParentsChildren::colourOf(LetterMastery::Standing::practising));
    // The two counts add up to the 28 letters: a first round asks 10, which leaves 18 new.
    CHECK(textOf(h, "legend_0_text") == "baru (18)");
    CHECK(textOf(h, "legend_1_text") == "berlatih (10)");
    h.tap("anak_0");
    h.wait(0.4);
    CHECK(textOf(h, "huruf_" + std::to_string(alif) + "_due") == "baru");
    CHECK(textOf(h, "legend_0_text") == "baru (28)");
    CHECK(h.find("huruf_" + std::to_string(alif))->sprite->color == ParentsChildren::colourOf(LetterMastery::Standing::fresh));

    SUBCASE("in English, the next day")
    {
        // Alif was due the day after 2 March, so moving the clock to 3 March turns "besok" into
        // "today" without any practice in between. The counts of the legend stay as they were.
        h.clock.date = "2026-03-03";
        LanguageSetting::language = "English";
        h.openIn("anak", "English");
        h.tap("anak_1");
        h.wait(0.4);
        CHECK(textOf(h, "huruf_" + std::to_string(alif) + "_due") == "today");
        CHECK(textOf(h, "huruf_" + std::to_string(mim) + "_due") == "new");
        CHECK(textOf(h, "legend_1_text") == "practising (10)");
    }
}

TEST_CASE("when a letter is next due, as the parents read it")
{
    LetterMastery m;
    const int day = *dayOfDate("2026-03-02");
    // The first number of each row is the letter's box and the second the day it is due. dueText
    // is compared against `day`, so the due days are written relative to it.
    m.letters[1] = {1, day, 0, day - 1, LetterMastery::kNever, day - 1, 1, 0};     // due today
    m.letters[2] = {1, day - 3, 0, day - 4, LetterMastery::kNever, day - 4, 1, 0};  // due three days ago
    m.letters[3] = {1, day + 1, 1, day, LetterMastery::kNever, day, 1, 0};          // tomorrow
    m.letters[4] = {3, day + 7, 0, day, LetterMastery::kNever, day, 5, 0};          // in a week, mastered
    // A due day in another year is shown without its year: 2027-01-05 reads "5 Jan".
    m.letters[5] = {2, *dayOfDate("2027-01-05"), 0, day, LetterMastery::kNever, day, 5, 0};
    struct Case { int letter; const char* indo; const char* english; };
    m.letters[6] = {2, *dayOfDate("2026-08-17"), 0, day, LetterMastery::kNever, day, 5, 0};
    Harness h;
    // Sets the language while the arguments are being made, so it is in place before the function
    // under test runs. The engine is the same for both languages.
    auto in = [&](const char* language) -> Engine& {
        LanguageSetting::language = language;
        return *h.engine;
    };
    // Letter 0 has no row above and so counts as new. An overdue letter reads the same as one due
    // today, and from a week on the date is given: 2 March plus 7 days is "9 Mar". August shows
    // that the month names follow the language.
    for (const Case& c : {Case{0, "baru", "new"}, Case{1, "hari ini", "today"}, Case{2, "hari ini", "today"},
                          Case{3, "besok", "tomorrow"}, Case{4, "9 Mar", "9 Mar"}, Case{5, "5 Jan", "5 Jan"},
                          Case{6, "17 Agu", "17 Aug"}}) {
        CAPTURE(c.letter);
        CHECK(ParentsChildren::dueText(in("Indonesia"), m, c.letter, day) == c.indo);
        CHECK(ParentsChildren::dueText(in("English"), m, c.letter, day) == c.english);
    }
    // Letter 4 is the one in box 3, which is what makes it mastered here.
    CHECK(ParentsChildren::standingName(in("Indonesia"), m.standing(4)) == "dikuasai");
    CHECK(ParentsChildren::standingName(in("English"), m.standing(4)) == "mastered");
}
