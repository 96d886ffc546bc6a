// Level labels and the next-panel button of the matching screen.
#pragma once

#include "engine/Engine.h"

#include <vector>

namespace qa {

class levelnya : public Script {
public:
    int level = 1;
    ObjectRef leveltext;

    void fields(Fields& f) override { f("level", level); f("leveltext", leveltext); }
    void update() override;
    void checkContent(ContentCheck& check) const override;
};

// Steps through a row of panels, one per click of its own object's button; a click on the last
// panel ends the round.
class nextpanel : public Script {
public:
    std::vector<ObjectRef> ob;
    ObjectRef sendiri;
    ObjectRef txt;

    void fields(Fields& f) override { f("ob", ob); f("sendiri", sendiri); f("txt", txt); }
    void awake() override;
    void klik();
    void checkContent(ContentCheck& check) const override;

    int shown() const { return i; }

private:
    int i = 0;
    int level = 1;
};

}  // namespace qa
