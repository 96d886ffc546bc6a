/*
 * Copies the screen name at the press, then hands the gate that name and the load it guards.
 */
#include "frame/ButtonParents.h"

#include "frame/ParentsGate.h"

namespace qa {

void ButtonParents::onPressed()
{
    Engine& e = engine();
    clickThen([&e, level = levelName.value] { ParentsGate::ask(e, level, [&e, level] { e.loadScene(level); }); });
}

void ButtonParents::checkContent(ContentCheck& check) const { ParentsGate::checkScreenHasGate(check); }

}  // namespace qa
