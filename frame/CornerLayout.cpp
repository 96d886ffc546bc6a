/*
 * Places objects relative to the corners of the camera's view and writes a sprite's layer and
 * order. ButtonCorner recomputes its place only when the camera's screen size differs from the one
 * it was last placed for. Position splits the work: update picks the corner and onGUI moves the
 * object there.
 */
#include "frame/CornerLayout.h"

#include <array>
#include <utility>

namespace qa {

void ButtonCorner::update()
{
    if (engine().camera().screen != placedFor_) place();
}

void ButtonCorner::place()
{
    const Camera& camera = engine().camera();
    Object& self = gameObject();
    self.setWorldPosition(camera.viewportToWorld({viewport_.x, viewport_.y, camera.nearClip}));
    Vec3 p = self.worldPosition();
    // The inset is added in world units after the conversion: if the top left corner lies at (-8,
    // 5), an inset of (0.83, -0.7) puts the object at (-7.17, 4.3).
    self.setWorldPosition({p.x + inset_.x, p.y + inset_.y, camera.nearClip});
    placedFor_ = camera.screen;
}

void Position::fields(Fields& f)
{
    f("x_margin", x_margin);
    f("y_margin", y_margin);
    f.choice("position", position,
             {{"TOP_LEFT", Positioning::TOP_LEFT}, {"TOP_RIGHT", Positioning::TOP_RIGHT},
              {"BOTTOM_LEFT", Positioning::BOTTOM_LEFT}, {"BOTTOM_RIGHT", Positioning::BOTTOM_RIGHT}});
}

void Position::update()
{
    switch (position) {
    case Positioning::TOP_LEFT: x = 0; y = 1; break;
    case Positioning::TOP_RIGHT: x = 1; y = 1; break;
    case Positioning::BOTTOM_LEFT: x = 0; y = 0; break;
    case Positioning::BOTTOM_RIGHT: x = 1; y = 0; break;
    default: break;  // any other value keeps the last corner
    }
}

void Position::onGUI()
{
    const Camera& camera = engine().camera();
    Object& self = gameObject();
    self.setWorldPosition(camera.viewportToWorld({x, y, camera.nearClip}));
    Vec3 p = self.worldPosition();
    self.setWorldPosition({p.x + x_margin, p.y + y_margin, camera.nearClip});
}

std::optional<int> SetSortingLayer::layerNumber(const std::string& name)
{
    static constexpr std::array<std::pair<const char*, int>, 6> kLayers{{
        {"Background", -10}, {"Default", 0}, {"Content", 10}, {"Buttons", 20}, {"Top", 30}, {"Panel", 40}}};
    for (auto& [n, number] : kLayers)
        if (name == n) return number;
    return std::nullopt;
}

Object* SetSortingLayer::target()
{
    if (!MyRenderer) MyRenderer.object = &gameObject();
    return MyRenderer.object;
}

void SetSortingLayer::update()
{
    Object* o = target();
    if (!o->sprite) return;
    // A name outside the table leaves the sprite's layer as it was, while the order is still
    // written.
    if (auto layer = layerNumber(MySortingLayer)) o->sprite->layer = *layer;
    o->sprite->order = MySortingOrderInLayer;
}

void SetSortingLayer::checkContent(ContentCheck& check) const
{
    if (!layerNumber(MySortingLayer)) check.fail("no sorting layer is named '" + MySortingLayer + "'");
    // Same fallback as target(), worked out without storing it because this method is const.
    const Object* o = MyRenderer ? MyRenderer.object : &gameObject();
    if (!o->sprite) check.fail("'" + o->name + "' has no sprite to order");
}

}  // namespace qa
