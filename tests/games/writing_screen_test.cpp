// The writing screen, written on as a child writes: every letter traced from the shipped stroke
// file, through the pad's own input, earns the star; scribbles, sibling letters, missing dots,
// strokes backwards or out of order do not; a stroke that goes wrong is faded and the guide
// replays it, slowly after a second miss.
#include "engine/Scene.h"
#include "frame/ChildRecord.h"
#include "games/WritingGuide.h"
#include "tests/support/Harness.h"
#include "tests/support/StrokeTraces.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace qa;
using namespace qa::test;

namespace {

struct WritingPad {
    Harness h;
    WritingPad()
    {
        REQUIRE(h.open("tulis huruf"));
        h.frames(2);
    }
    std::string letter() { return WritingGuide::letterOf(h.get("guide").sprite->sprite); }
    // A point in pad pixels (from the guide's middle, y up) on the screen.
    Vec2 onScreen(Vec2 p)
    {
        const Vec3 at = h.get("guide").worldPosition();
        return h.engine->camera().worldToScreen({at.x + p.x / Engine::kPixelsPerUnit, at.y + p.y / Engine::kPixelsPerUnit, 0});
    }
    // Each stroke through the pad's input: pressed at its first point, a frame a point, lifted.
    void write(const std::vector<StrokePoints>& strokes)
    {
        for (const StrokePoints& s : strokes) {
            h.press(onScreen(s.front()));
            for (std::size_t i = 1; i < s.size(); ++i) h.move(onScreen(s[i]));
            h.release(onScreen(s.back()));
            h.frames(4);
        }
    }
    // The record's notes that are `what`, or `what` and more after a tab.
    int notes(const std::string& what)
    {
        const auto lines = h.trace.details("record");
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l == what || l.rfind(what + "\t", 0) == 0; }));
    }
    int cheers()
    {
        const auto c = h.clips();
        return int(std::count(c.begin(), c.end(), "audio/ui/cheer.ogg"));
    }
    // Whether `strokes` written on the letter shown earn its star (the cheer and the record's note).
    bool earns(const std::vector<StrokePoints>& strokes)
    {
        const int before = notes("written\t" + letter()), cheered = cheers();
        write(strokes);
        h.wait(2.5);
        const bool earned = notes("written\t" + letter()) > before;
        CHECK(earned == (cheers() > cheered));
        h.tap("button_clear");
        h.wait(1.5);
        return earned;
    }
    int starsShown()
    {
        int n = 0;
        for (int i = 1; i <= 3; ++i)
            if (Object* s = h.find("writing_stars_" + std::to_string(i)); s && s->sprite) n += s->sprite->sprite == "sprites/ui/star_1.png";
        return n;
    }
    void next()
    {
        h.tap("buttonNext");
        h.wait(0.3);
    }
};

const std::pair<const char*, const char*> kSiblingsOnScreen[] = {
    {"3_ta", "2_ba"}, {"7_kho", "5_ja"}, {"5_ja", "7_kho"}, {"9_dzal", "8_dal"}, {"11_za", "10_ro"},
    {"13_syin", "12_sin"}, {"15_dlo", "14_sho"}, {"17_dzo", "16_tho"}, {"19_ghoin", "18_ain"}, {"4_tsa", "3_ta"},
};

}  // namespace

TEST_CASE("on the writing screen every letter written as its guide shows earns the star, three on the first try, and the wrong ways none")
{
    WritingPad pad;
    const auto& guides = shippedGuides();
    // Per kind of trace: how many were tried, how many earned the star.
    std::map<std::string, std::pair<int, int>> tally;
    for (int page = 0; page < 28; ++page) {
        const std::string id = pad.letter();
        CAPTURE(id);
        REQUIRE(guides.count(id));
        const Letter& letter = guides.at(id);
        auto tried = [&](const char* kind, const std::vector<StrokePoints>& strokes) {
            const bool earned = pad.earns(strokes);
            tally[kind].first += 1;
            tally[kind].second += earned;
            return earned;
        };
        CHECK(tried("the guide exactly", exactly(letter)));
        CHECK(tried("the guide with a 4-pixel wobble", wobbling(letter, 4)));
        pad.write(exactly(letter));
        pad.h.wait(2.5);
        CHECK(pad.starsShown() == 3);
        pad.h.tap("button_clear");
        pad.h.wait(1.5);

        CHECK_FALSE(tried("a zigzag over the letter", scribble(letter)));
        CHECK_FALSE(tried("its strokes backwards", exactly(reversedStrokes(letter))));
        if (hasDots(letter)) CHECK_FALSE(tried("without its dots", exactly(withoutDots(letter))));
        if (letter.size() > 1) CHECK_FALSE(tried("its strokes in another order", exactly(otherOrder(letter))));
        for (const auto& [drawn, on] : kSiblingsOnScreen)
            if (id == on) CHECK_FALSE(tried("a sibling letter", exactly(guides.at(drawn))));
        if (page < 27) pad.next();
    }
    std::string figures;
    for (const auto& [kind, n] : tally) figures += "\n  " + kind + ": " + std::to_string(n.second) + " of " + std::to_string(n.first);
    INFO("earned the star" << figures);
    CHECK(tally["a zigzag over the letter"].second == 0);  // the figures, printed when anything above failed
}

namespace {

// The replay's line on the pad: a copy of the guide's line drawn wider than the guide's own.
const LineStrip* replayLine(Harness& h)
{
    const Object* templ = h.engine->findIncludingInactive("guide_path");
    for (const auto& o : h.engine->scene()->objects)
        if (o->active && !o->destroyed && o->name == "guide_path" && o->line && o->line->width > 2 * templ->line->width)
            return &*o->line;
    return nullptr;
}

float lengthOf(const std::vector<Vec3>& v)
{
    float total = 0;
    for (std::size_t i = 1; i < v.size(); ++i) total += std::hypot(v[i].x - v[i - 1].x, v[i].y - v[i - 1].y);
    return total;
}

int inkStrokes(Harness& h)
{
    int n = 0;
    for (const auto& o : h.engine->scene()->objects) n += o->active && !o->destroyed && o->name == "stroke";
    return n;
}

}  // namespace

TEST_CASE("a stroke that goes wrong fades and the guide replays it, a second miss draws it slowly, and the right stroke then goes on")
{
    WritingPad pad;
    Harness& h = pad.h;
    REQUIRE(pad.letter() == "1_alif");
    const Letter& alif = shippedGuides().at("1_alif");
    const float whole = lengthOf([&] {
        std::vector<Vec3> v;
        const Vec3 at = h.get("guide").worldPosition();
        for (Vec2 p : alif[0]) v.push_back({at.x + p.x / 80, at.y + p.y / 80, 0});
        return v;
    }());

    // Across the letter instead of down it: the stroke fades, the guide says where to start
    // and draws the stroke again, in a second or so.
    pad.write({{{-120, 60}, {-40, 62}, {40, 64}, {120, 66}}});
    h.wait(0.3);
    CHECK(h.clips().back() == "audio/ui/start_here_id.ogg");
    h.wait(0.6);
    CHECK(inkStrokes(h) == 0);
    const LineStrip* replay = replayLine(h);
    REQUIRE(replay);
    CHECK(lengthOf(replay->vertices) < whole * 0.9f);  // still drawing itself
    h.wait(1.0);
    REQUIRE(replayLine(h));
    CHECK(lengthOf(replayLine(h)->vertices) == doctest::Approx(whole).epsilon(0.02));  // the whole stroke, with its arrow to come
    h.wait(2.0);
    CHECK_FALSE(replayLine(h));  // gone again

    // Then backwards, a second miss on the same stroke: it is drawn slowly.
    pad.write(exactly(reversedStrokes(alif)));
    h.wait(0.3);
    CHECK(h.clips().back() == "audio/ui/slowly_id.ogg");
    h.wait(1.9);
    REQUIRE(replayLine(h));
    CHECK(lengthOf(replayLine(h)->vertices) < whole * 0.6f);  // at 1.9 s, not half way yet

    // No scolding sound at any time.
    for (const std::string& c : h.clips())
        CHECK((c.find("wrong") == std::string::npos && c.find("try_") == std::string::npos));

    // The right stroke, while the guide still draws: it is taken, and the letter is written
    // after the slow guide: one star.
    pad.write(exactly(alif));
    h.wait(2.5);
    CHECK(pad.notes("written\t1_alif\t1") == 1);
    CHECK(pad.starsShown() == 1);
}

TEST_CASE("stars: three on the first try, two after help, one after the slow guide, and in English the guide speaks English")
{
    WritingPad pad;
    Harness& h = pad.h;
    const Letter& alif = shippedGuides().at("1_alif");
    const std::vector<StrokePoints> across{{{-120, 60}, {-40, 62}, {40, 64}, {120, 66}}};
    struct Case {
        int misses;
        int stars;
    };
    for (const Case c : {Case{0, 3}, Case{1, 2}, Case{2, 1}, Case{3, 1}}) {
        CAPTURE(c.misses);
        for (int i = 0; i < c.misses; ++i) {
            pad.write(across);
            h.wait(0.4);
        }
        pad.write(exactly(alif));
        h.wait(2.5);
        CHECK(pad.starsShown() == c.stars);
        h.tap("button_clear");  // a fresh try once it is written
        h.wait(1.0);
        CHECK(pad.starsShown() == 0);
    }

    // Clearing the pad half way does not wipe the misses out of the count.
    pad.write(across);
    h.wait(0.4);
    h.tap("button_clear");
    h.wait(1.0);
    pad.write(exactly(alif));
    h.wait(2.5);
    CHECK(pad.starsShown() == 2);
    // The child's record keeps the most stars the letter was written with.
    h.engine->loadScene("main menu");
    h.wait(0.5);
    REQUIRE(h.headless.record.text);
    const auto stored = ChildRecord::parse(*h.headless.record.text);
    REQUIRE(stored);
    CHECK(stored->letters[0].written == 5);
    CHECK(stored->letters[0].stars == 3);

    Harness english;
    english.openIn("tulis huruf", "English");
    english.press({640, 300});
    english.move({700, 300});
    english.move({760, 300});
    english.release({760, 300});
    english.wait(0.5);
    CHECK(english.clips().back() == "audio/ui/start_here_en.ogg");
}

TEST_CASE("a line where the letter wants its dot: only it fades, the guide shows where the dot goes, and every mark keeps its size")
{
    WritingPad pad;
    Harness& h = pad.h;
    pad.next();
    REQUIRE(pad.letter() == "2_ba");
    const Letter& ba = shippedGuides().at("2_ba");
    // The body, and at once (while the dot's start mark calls) a line where the dot should be.
    pad.write({exactly(ba)[0], {{-40, -90}, {0, -95}, {40, -100}}});
    h.wait(0.3);
    CHECK(h.clips().back() == "audio/ui/dot_here_id.ogg");
    h.wait(3.0);
    CHECK(inkStrokes(h) == 1);  // the body stays
    const Vec3 size = h.engine->findIncludingInactive("guide_start")->localScale;
    for (const auto& o : h.engine->scene()->objects)
        if (o->active && o->name == "guide_start") CHECK(o->localScale == size);
    pad.write({exactly(ba).back()});  // the dot, where it goes
    h.wait(2.5);
    CHECK(pad.notes("written\t2_ba\t2") == 1);
}

TEST_CASE("a dot where the letter has none writes another letter: all of it fades and the guide starts it again")
{
    WritingPad pad;
    Harness& h = pad.h;
    pad.next();
    REQUIRE(pad.letter() == "2_ba");
    const auto& guides = shippedGuides();
    // ta's strokes on ba: the body is ba's, the first dot stands above, where ba has none.
    pad.write({exactly(guides.at("3_ta"))[0], exactly(guides.at("3_ta"))[1]});
    h.wait(1.0);
    CHECK(inkStrokes(h) == 0);
    CHECK(h.clips().back() == "audio/ui/start_here_id.ogg");
    // Then ba itself is written, after help.
    pad.write(exactly(guides.at("2_ba")));
    h.wait(2.5);
    CHECK(pad.notes("written\t2_ba\t2") == 1);
    CHECK(pad.starsShown() == 2);
}

TEST_CASE("the star waits while another stroke is being drawn: a letter written and then more is not the letter")
{
    WritingPad pad;
    Harness& h = pad.h;
    pad.write(exactly(shippedGuides().at("1_alif")));
    // Before the star comes, the finger goes down again and stays down two seconds.
    h.press(pad.onScreen({120, 0}));
    for (int i = 0; i < 120; ++i) h.move(pad.onScreen({120, float(i) / 4}));
    CHECK(pad.notes("written\t1_alif") == 0);
    h.release(pad.onScreen({120, 30}));
    h.wait(3);
    CHECK(pad.notes("written\t1_alif") == 0);
    CHECK(inkStrokes(h) == 0);  // alif and the stroke after it faded: it starts again
}
