// The result screen's reload button: reopens the screen that produced the result, or quits the app.
#pragma once

#include "frame/ButtonScene.h"

namespace qa {

class ButtonReload : public ScreenButton {
public:
    void fields(Fields& f) override { exitAndAdFields(f); }

protected:
    void onPressed() override;
};

}  // namespace qa
