// A button of the prayers list: a press bounces it with its click and then opens the prayer
// detail screen on the prayer it names.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"

#include <string>

namespace qa {

class ButtonDoa : public PressButton {
public:
    // Editor fields
    std::string namaDoa;  // the prayer on the button, as the detail screen knows it

    void fields(Fields& f) override { f("namaDoa", namaDoa); }
    void checkContent(ContentCheck& check) const override;

protected:
    void onPressed() override;
};

}  // namespace qa
