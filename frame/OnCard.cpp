/*
 * Checks that whatever an object may show stays on the face of its card: its own picture, each one
 * in `shows`, and its text box, all with the same margin. A card without a picture has no face to
 * measure against, so the check stops there.
 */
#include "frame/OnCard.h"

#include "engine/SpriteInk.h"

#include <cmath>

namespace qa {

void OnCard::checkContent(ContentCheck& check) const
{
    if (!card || !card->sprite) {
        check.fail("its card '" + card.name + "' needs a picture");
        return;
    }
    PictureCheck pictures(check);
    const Object& self = gameObject();
    std::vector<std::string> images;
    if (self.sprite && !self.sprite->sprite.empty()) images.push_back(self.sprite->sprite);
    for (const Sprite& s : shows) images.push_back(s.path);
    for (const auto& image : images) pictures.fitsOnFace(self, image, *card.object, margin, "'" + self.name + "'");
    if (self.text) {
        const Vec3 at = self.worldPosition(), scale = self.worldScale();
        // Box pixels become world units: 160 at scale 1 is 2 units. The absolute value keeps left
        // below right when the object is mirrored.
        const float w = self.text->box.x / Engine::kPixelsPerUnit * std::fabs(scale.x);
        const float h = self.text->box.y / Engine::kPixelsPerUnit * std::fabs(scale.y);
        pictures.boxOnFace({at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2}, *card.object, margin,
                           "'" + self.name + "'");
    }
    if (images.empty() && !self.text) check.fail("shows nothing on its card");
}

}  // namespace qa
