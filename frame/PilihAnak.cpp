/*
 * Shows and hides the picker by moving its object between the origin and a place out of view, with
 * open_ recording which it is. Each open() reads the children anew and lays out the slots for
 * them, so nothing is cached between openings. chosen() stores the choice before it closes and
 * then has the corner button redraw itself.
 */
#include "frame/PilihAnak.h"

#include "engine/Scene.h"
#include "frame/ButtonAnak.h"
#include "frame/Family.h"

namespace qa {

namespace {

const char* const kPanel = "pilih_anak_panel";
constexpr float kPitch = 2.5f;                        // world units from one child's picture to the next
constexpr float kPanelScalePerUnit = 80.0f / 300.0f;  // the panel's picture is 300 pixels wide

}  // namespace

void PilihAnak::start() { close(); }

void PilihAnak::open()
{
    Engine& e = engine();
    const auto children = Family::children(e);
    // Three children give (3 * 2.5 + 0.9) * 80 / 300 = 2.24 as the panel's x scale.
    const float n = float(children.size());
    // The panel as wide as the children it shows, their pictures side by side on it.
    if (Object* panel = e.findIncludingInactive(kPanel)) panel->localScale.x = (n * kPitch + 0.9f) * kPanelScalePerUnit;
    // Runs over every slot, not just the children there are, so that a slot without a child is
    // hidden.
    for (int i = 0; i < Family::kMaxChildren; ++i) {
        Object* slot = e.findIncludingInactive(kSlot + std::to_string(i));
        if (!slot) continue;
        const bool has = i < int(children.size());
        slot->setActive(has);
        if (!has) continue;
        // Centres the row on x = 0: two children stand at -1.25 and 1.25, three at -2.5, 0 and
        // 2.5.
        slot->localPosition.x = (float(i) - (n - 1) / 2) * kPitch;
        const Family::Child& child = children[std::size_t(i)];
        if (slot->sprite) slot->sprite->color = Family::kColours[std::size_t(child.colour) % Family::kColours.size()];
        for (Object* c : slot->children())
            if (c->sprite) c->sprite->sprite = Family::sprite(child.picture);
    }
    gameObject().setWorldPosition({0, 0, 0});
    open_ = true;
}

void PilihAnak::close()
{
    gameObject().setWorldPosition(kOutOfView);
    open_ = false;
}

void PilihAnak::chosen(int child)
{
    Engine& e = engine();
    Family::choose(e, child);
    close();
    if (Object* corner = e.findIncludingInactive(kCornerButton))
        if (auto* b = corner->script<ButtonAnak>()) b->show();
}

void PilihAnak::update()
{
    Tap tap = engine().tapTest();
    // Only a tap whose hit is the shade itself closes the picker; one that hits a picture does
    // not.
    if (open_ && tap.released && tap.hit == &gameObject()) close();
}

void PilihAnak::checkContent(ContentCheck& check) const
{
    if (!gameObject().collider) check.fail("its shade must take the taps beside the pictures");
    for (int i = 0; i < Family::kMaxChildren; ++i)
        if (!check.scene.find(kSlot + std::to_string(i), true)) check.fail("it has no place for child " + std::to_string(i));
}

}  // namespace qa
