// What stands on a card stays within its face: a picture or a text laid on a card (a word on
// the words screen's card, a surah's text on its page, a prayer on its panel). It only tells the
// content check what lies on what: every picture its object shows (its own and those the screen
// swaps in, `shows`) and its text's box must keep `margin` reference pixels inside the face of
// `card`'s picture, within its border and rim.
#pragma once

#include "engine/Engine.h"

#include <vector>

namespace qa {

class OnCard : public Script {
public:
    ObjectRef card;
    std::vector<Sprite> shows;  // pictures the screen shows on this object in turn
    float margin = 12;

    void fields(Fields& f) override
    {
        f("card", card);
        f("shows", shows);
        f("margin", margin);
    }
    void checkContent(ContentCheck& check) const override;
};

}  // namespace qa
