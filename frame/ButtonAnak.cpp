/*
 * Dresses the button in the active child's colour and picture, and looks up the picker once the
 * press bounce is over.
 */
#include "frame/ButtonAnak.h"

#include "engine/Scene.h"
#include "frame/Family.h"
#include "frame/PilihAnak.h"

namespace qa {

void ButtonAnak::show()
{
    Engine& e = engine();
    Object& self = gameObject();
    const auto children = Family::children(e);
    self.setActive(children.size() > 1);
    // The remainder keeps the index inside the list: an active index of 3 with two children gives
    // child 1. The family must have at least one child.
    const Family::Child& child = children[std::size_t(Family::active(e)) % children.size()];
    if (self.sprite) self.sprite->color = Family::kColours[std::size_t(child.colour) % Family::kColours.size()];
    for (Object* c : self.children())
        if (c->sprite) c->sprite->sprite = Family::sprite(child.picture);
}

void ButtonAnak::onPressed()
{
    Engine& e = engine();
    // Only the engine is captured, so the picker is found afresh, hidden or not.
    bounceThen([&e] {
        if (Object* picker = e.findIncludingInactive(PilihAnak::kName))
            if (auto* p = picker->script<PilihAnak>()) p->open();
    });
}

void ButtonAnak::checkContent(ContentCheck& check) const
{
    if (!check.scene.find(PilihAnak::kName, true)) check.fail("its screen has no picker of children");
    bool picture = false;
    for (const Object* c : gameObject().children()) picture = picture || c->sprite;
    if (!picture) check.fail("it has no child object to show the child's picture on");
}

}  // namespace qa
