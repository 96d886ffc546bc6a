// The main menu's child of now, in its top-right corner: shown only when more than one child
// uses the device, as that child's picture on its colour. A tap opens the picker of children
// (frame/PilihAnak.h); a child switches without the parents' gate and without any text.
#pragma once

#include "frame/PressButton.h"

namespace qa {

class ButtonAnak : public PressButton {
public:
    void start() override { show(); }
    void show();  // the child playing now, or nothing with one child
    void checkContent(ContentCheck& check) const override;

protected:
    void onPressed() override;
};

}  // namespace qa
