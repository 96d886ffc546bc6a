/*
 * Holds what the puzzle games share: dealing numbered copies of a template, gathering them by tag,
 * and counting down to the result screen. addNumberedCopies() names each copy with its index, and
 * cardNumber() turns such a name back into the index. PuzzleCountdown::step() advances the timer
 * and, at zero, passes the score on through puzzleTimeIsUp().
 */
#include "games/PuzzleBoard.h"

#include "frame/ChildRecord.h"
#include "frame/ResultHandOff.h"

#include <charconv>
#include <cmath>

namespace qa {

void addNumberedCopies(Engine& engine, const ObjectRef& tmpl, const ObjectRef& field, int count)
{
    if (!tmpl || !field) return;
    for (int i = 0; i < count; ++i) {
        Object* card = engine.instantiate(*tmpl.object, {});
        if (!card) return;
        card->name = std::to_string(i);
        card->active = true;  // the template waits switched off, so finds skip it
        card->setParent(field.object);
        card->localPosition = {};
    }
}

std::vector<Object*> gatherPuzzleButtons(Engine& engine, int count)
{
    std::vector<Object*> found = engine.findWithTag(kPuzzleButtonTag);
    // Extra finds are cut off and missing ones become null, so callers must test each entry.
    found.resize(std::size_t(std::max(0, count)), nullptr);
    return found;
}

std::vector<Sprite> picturesIn(Assets& assets, const std::string& folder)
{
    static const std::string png[] = {".png"};
    std::vector<Sprite> out;
    for (auto& path : assets.list(folder, png)) out.push_back({path});
    return out;
}

int cardNumber(const std::string& name, int count)
{
    int n = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number in range: with a count of 4, "3" gives 3, while "4", "3a"
    // and "-1" give -1.
    if (error != std::errc{} || end != name.data() + name.size() || n < 0 || n >= count) return -1;
    return n;
}

GridLayout& gridOf(Object& object)
{
    if (!object.grid) object.grid.emplace();
    return *object.grid;
}

bool PuzzleCountdown::step(Engine& engine, const ObjectRef& label, int score)
{
    // The timer runs at half speed: one unit lasts two seconds.
    timer -= 0.5f * engine.countedDeltaTime();
    bool up = !(timer > 0);
    if (up) {
        timer = 0;
        puzzleTimeIsUp(engine, score);
    }
    showText(label, std::to_string(int(timer) % 60));
    return up;
}

double PuzzleCountdown::untilChange() const
{
    // The label drops once the timer is below its whole units; a millisecond more wakes the
    // window just after that rather than a frame before it.
    double whole = std::floor(double(timer));
    // At 12.3 the label changes in 0.3 / 0.5 + 0.001 = 0.601 seconds; at exactly 12 the next step
    // changes it, hence 0.
    return timer > whole ? (double(timer) - whole) / 0.5 + 0.001 : 0.0;
}

void puzzleTimeIsUp(Engine& engine, int score)
{
    ResultHandOff::mode = ResultHandOff::PUZZLE;
    ResultHandOff::scoreBenar = score;
    // Read before loadScene(), while the game is still the current scene.
    ResultHandOff::previousScene = engine.sceneName();
    ChildRecord::gameFinished(engine, engine.sceneName(), score, ResultHandOff::starsFor(ResultHandOff::PUZZLE, score, 0, 0));
    engine.loadScene("Scoreboard");
}

void showText(const ObjectRef& label, const std::string& text)
{
    if (label && label->text) label->text->text = text;
}

}  // namespace qa
