#include "frame/ButtonParents.h"

#include "frame/Animate.h"
#include "frame/ParentsGate.h"

namespace qa {

void ButtonParents::onMouseOver()
{
    Engine& e = engine();
    if (!e.input().mouseDown) return;
    std::string level = levelName.value;
    startCoroutine(PlaySoundThen(*this, &gameObject(), std::nullopt, [&e, level] {
        ParentsGate::ask(e, level, [&e, level] { e.loadScene(level); });
    }));
}

void ButtonParents::checkContent(ContentCheck& check) const { ParentsGate::checkScreenHasGate(check); }

}  // namespace qa
