// The buttons that act on the children's profiles, on the main menu's picker and in the
// parents' corner: `act` says what a press does, `value` to which child or picture.
//   "switch" N  (the main menu's picker) child N plays from now on
//   "select" N  (the parents' view) shows child N's letters
//   "add", "change"  open the pictures to choose from, for a new child or the one shown
//   "picture" NAME   the picture chosen
//   "remove"   the parents' gate asks, then the child shown and its record go
//   "close"    the pictures close
//   "next"     (the parents' corner) shows the next child's record
#pragma once

#include "frame/PressButton.h"

#include <string>

namespace qa {

class ButtonProfil : public PressButton {
public:
    std::string act;
    std::string value;

    void fields(Fields& f) override
    {
        f("act", act);
        f("value", value);
    }
    void checkContent(ContentCheck& check) const override;

protected:
    void onPressed() override;
};

}  // namespace qa
