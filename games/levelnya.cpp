/*
 * Writes a level label anew every frame, and steps a button through a row of panels until a click
 * on the last one brings the result screen.
 */
#include "games/levelnya.h"

#include "games/GamePuzzleDragdropController.h"
#include "games/PuzzleBoard.h"

namespace qa {

void levelnya::update() { showText(leveltext, std::to_string(level)); }

void levelnya::checkContent(ContentCheck& check) const
{
    if (!leveltext || !leveltext->text) check.fail("leveltext '" + leveltext.name + "' needs a text");
}

void nextpanel::awake()
{
    if (Object& self = gameObject(); self.button) self.button->onClick.push_back([this] { klik(); });
}

// With three panels, two clicks step and the third ends the round; an empty ob ends it at the
// first click. An unset entry shows nothing but still takes a click and raises the level.
void nextpanel::klik()
{
    if (i + 1 >= int(ob.size())) {
        // After the last panel the round is over, whatever time is left.
        puzzleTimeIsUp(engine(), GamePuzzleDragdropController::score(engine()));
        return;
    }
    if (ob[std::size_t(i)]) ob[std::size_t(i)]->setActive(false);
    ++i;
    if (ob[std::size_t(i)]) ob[std::size_t(i)]->setActive(true);
    if (sendiri) sendiri->setActive(false);
    ++level;
    showText(txt, std::to_string(level));
}

void nextpanel::checkContent(ContentCheck& check) const
{
    if (!gameObject().button) check.fail("its object needs a button, whose click steps to the next panel");
    if (ob.empty()) check.fail("has no panels (ob)");
    if (txt && !txt->text) check.fail("txt '" + txt.name + "' needs a text");
}

}  // namespace qa
