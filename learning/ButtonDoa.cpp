#include "learning/ButtonDoa.h"

#include "frame/Animate.h"
#include "learning/DetailDoa.h"

namespace qa {

void ButtonDoa::onMouseOver()
{
    Engine& e = engine();
    if (!e.input().mouseDown) return;
    Object* self = &gameObject();
    std::string name = namaDoa;
    e.expectScene("Detail");
    startCoroutine(PressBounce(
        e, self, [&e, self] { e.play(*self); },
        [&e, name] {
            DetailDoa::pilihDoa = name;
            e.loadScene("Detail");
        }));
}

void ButtonDoa::checkContent(ContentCheck& check) const
{
    if (namaDoa.empty()) check.fail("namaDoa is empty");
    if (!gameObject().audio) check.fail("its button has no audio player for the click");
    if (!gameObject().collider) check.fail("its button cannot be pressed (no collider)");
}

}  // namespace qa
