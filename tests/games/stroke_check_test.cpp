// The stroke checker on traces made from the shipped stroke file: every letter written as its
// guide shows it earns the star, with the wobble of a young hand too; scribbles, sibling
// letters, missing dots, strokes backwards or out of order do not.
#include "games/StrokeCheck.h"
#include "tests/support/StrokeTraces.h"

#include <doctest/doctest.h>

#include <string>

using namespace qa;
using namespace qa::test;

namespace {

std::string verdicts(const LetterCheck& c)
{
    std::string out;
    for (const auto& s : c.strokes)
        out += std::string(s.verdict == StrokeVerdict::ok ? "ok" : s.verdict == StrokeVerdict::partial ? "partial" : "miss") +
               "(" + whyName(s.why) + " " + std::to_string(s.guideStroke) + " " + std::to_string(int(s.meanOff)) + "/" +
               std::to_string(int(s.worstOff)) + ") ";
    return out;
}

// Sibling letters, each drawn on the other's guide: the same body, the dots elsewhere or more.
const std::pair<const char*, const char*> kSiblings[] = {
    {"3_ta", "2_ba"},   {"2_ba", "3_ta"},   {"4_tsa", "3_ta"}, {"7_kho", "5_ja"},  {"5_ja", "7_kho"},
    {"9_dzal", "8_dal"}, {"11_za", "10_ro"}, {"13_syin", "12_sin"}, {"15_dlo", "14_sho"}, {"17_dzo", "16_tho"},
    {"19_ghoin", "18_ain"}, {"21_qof", "20_fa"}, {"5_ja", "6_kha"}, {"25_nun", "2_ba"},
};

}  // namespace

TEST_CASE("all 28 letters: the guide traced exactly, or with a 4-pixel wobble, is the letter written")
{
    REQUIRE(shippedGuides().size() == 28);
    for (const auto& [id, letter] : shippedGuides()) {
        CAPTURE(id);
        for (const auto& drawn : {exactly(letter), wobbling(letter, 4)}) {
            const LetterCheck c = checkLetter(letter, drawn);
            CAPTURE(verdicts(c));
            CHECK(c.complete);
            CHECK(c.written == int(letter.size()));
            for (const auto& s : c.strokes) CHECK(s.verdict == StrokeVerdict::ok);
        }
    }
}

TEST_CASE("all 28 letters: a scribble, the letter without its dots, its strokes backwards or in another order are not")
{
    for (const auto& [id, letter] : shippedGuides()) {
        CAPTURE(id);
        const LetterCheck scribbled = checkLetter(letter, scribble(letter));
        CAPTURE(verdicts(scribbled));
        CHECK_FALSE(scribbled.complete);
        CHECK(scribbled.strokes.at(0).verdict == StrokeVerdict::miss);

        const LetterCheck backwards = checkLetter(letter, exactly(reversedStrokes(letter)));
        CAPTURE(verdicts(backwards));
        CHECK_FALSE(backwards.complete);
        CHECK(backwards.strokes.at(0).why == StrokeWhy::backwards);  // every letter begins with a line

        if (hasDots(letter)) {
            const LetterCheck dotless = checkLetter(letter, exactly(withoutDots(letter)));
            CHECK_FALSE(dotless.complete);
            CHECK(dotless.written == int(withoutDots(letter).size()));
        }
        if (letter.size() > 1) {
            const LetterCheck reordered = checkLetter(letter, exactly(otherOrder(letter)));
            CAPTURE(verdicts(reordered));
            CHECK_FALSE(reordered.complete);
            CHECK(reordered.strokes.at(0).verdict == StrokeVerdict::miss);
            CHECK(reordered.strokes.at(0).why == StrokeWhy::order);
        }
    }
}

TEST_CASE("a sibling letter traced exactly on the other's guide is not the letter")
{
    const auto& guides = shippedGuides();
    for (const auto& [drawn, on] : kSiblings) {
        CAPTURE(drawn);
        CAPTURE(on);
        const LetterCheck c = checkLetter(guides.at(on), exactly(guides.at(drawn)));
        CAPTURE(verdicts(c));
        CHECK_FALSE(c.complete);
    }
}

namespace {

// The simulated hand with `k` times its sway, tremble and slips.
Hand shaky(float k)
{
    Hand h = youngHand();
    h.wobble *= k, h.jitter *= k, h.startOff *= k, h.overshoot *= k, h.dotOff *= k, h.shift *= k;
    return h;
}

// A child's stroke wandering from the first start dot over the letter, the rest written right.
std::vector<StrokePoints> wandering(const Letter& letter, std::uint32_t seed)
{
    Dice dice(seed);
    StrokePoints walk{letter[0][0]};
    float heading = dice.uniform(0, 6.2832f);
    for (int k = 0; k < 120; ++k) {
        heading += dice.uniform(-0.5f, 0.5f);
        walk.push_back({walk.back().x + 5 * std::cos(heading), walk.back().y + 5 * std::sin(heading)});
    }
    std::vector<StrokePoints> drawn{walk};
    drawn.insert(drawn.end(), letter.begin() + 1, letter.end());
    return drawn;
}

// The wrong ways to write `letter` that a shaky hand might take.
std::vector<Letter> wrongWays(const Letter& letter)
{
    std::vector<Letter> out{reversedStrokes(letter)};
    if (hasDots(letter)) out.push_back(withoutDots(letter));
    if (letter.size() > 1) out.push_back(otherOrder(letter));
    return out;
}

}  // namespace

TEST_CASE("simulated young hands write every letter, also half again as shaky: sway, tremble, uneven speed, a stroke in two, overshoot")
{
    int split = 0;
    for (const auto& [id, letter] : shippedGuides())
        for (std::uint32_t child = 1; child <= 12; ++child) {
            CAPTURE(id);
            CAPTURE(child);
            const auto drawn = traceLetter(letter, shaky(child % 2 ? 1 : 1.5f), child * 7919u + std::uint32_t(id.size()));
            split += drawn.size() > letter.size();
            const LetterCheck c = checkLetter(letter, drawn);
            CAPTURE(verdicts(c));
            CHECK(c.complete);
        }
    CHECK(split > 28);  // strokes in two pieces were among them
}

TEST_CASE("the same hands writing a letter the wrong way do not earn the star")
{
    const auto& guides = shippedGuides();
    for (const auto& [id, letter] : guides)
        for (std::uint32_t child = 1; child <= 4; ++child) {
            CAPTURE(id);
            CAPTURE(child);
            for (const Letter& wrong : wrongWays(letter)) CHECK_FALSE(checkLetter(letter, traceLetter(wrong, youngHand(), child * 31u)).complete);
            CHECK_FALSE(checkLetter(letter, wandering(letter, child * 101u + 7)).complete);
        }
    for (const auto& [drawn, on] : kSiblings)
        for (std::uint32_t child = 1; child <= 4; ++child) {
            CAPTURE(drawn);
            CHECK_FALSE(checkLetter(guides.at(on), traceLetter(guides.at(drawn), youngHand(), child * 37u)).complete);
        }
}

// How the reaches were set: run with --no-skip to see, for the reaches scaled, the share of
// simulated children who earn the star at each shakiness, and how many wrong traces do.
TEST_CASE("calibration of the reaches on simulated children" * doctest::skip())
{
    const auto& guides = shippedGuides();
    for (float m : {0.8f, 1.0f, 1.2f, 1.6f}) {
        StrokeTolerance t;
        for (float* reach : {&t.startReach, &t.endReach, &t.meanOff, &t.worstOff, &t.dotSize, &t.dotReach, &t.runOn, &t.joinReach})
            *reach *= m;
        MESSAGE("reaches x" << m);
        for (float k : {0.5f, 1.0f, 1.5f, 2.0f, 2.5f}) {
            int pass = 0, n = 0;
            for (const auto& [id, letter] : guides)
                for (std::uint32_t c = 1; c <= 40; ++c, ++n) pass += checkLetter(letter, traceLetter(letter, shaky(k), c * 104729u + 17), t).complete;
            MESSAGE("  hand x" << k << ": " << 100.0 * pass / n << "% of " << n << " children earn the star");
        }
        int wrong = 0, n = 0;
        for (const auto& [id, letter] : guides)
            for (std::uint32_t c = 1; c <= 10; ++c) {
                for (const Letter& w : wrongWays(letter)) wrong += checkLetter(letter, traceLetter(w, youngHand(), c * 31u), t).complete, ++n;
                wrong += checkLetter(letter, wandering(letter, c * 101u + 7), t).complete, ++n;
                wrong += checkLetter(letter, scribble(letter), t).complete, ++n;
            }
        for (const auto& [drawn, on] : kSiblings)
            for (std::uint32_t c = 1; c <= 10; ++c, ++n) wrong += checkLetter(guides.at(on), traceLetter(guides.at(drawn), youngHand(), c * 37u), t).complete;
        MESSAGE("  wrong traces earning the star: " << wrong << " of " << n);
    }
}
