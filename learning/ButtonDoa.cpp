/*
 * Hands the button's prayer name to the detail screen through a static, then opens that screen.
 */
#include "learning/ButtonDoa.h"

#include "learning/DetailDoa.h"

namespace qa {

void ButtonDoa::onPressed()
{
    Engine& e = engine();
    e.expectScene("Detail");
    bounceThen([&e, name = namaDoa] {
        // Stored before the load, so the choice is already there when the new scene starts.
        DetailDoa::pilihDoa = name;
        e.loadScene("Detail");
    });
}

void ButtonDoa::checkContent(ContentCheck& check) const
{
    if (namaDoa.empty()) check.fail("namaDoa is empty");
    if (!gameObject().audio) check.fail("its button has no audio player for the click");
    if (!gameObject().collider) check.fail("its button cannot be pressed (no collider)");
}

}  // namespace qa
