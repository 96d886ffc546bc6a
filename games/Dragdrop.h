// Drag-and-drop pieces: a piece of a type (right or wrong) dragged over the screen, and a target
// that takes only pieces of its own type and then shows its feedback.
#pragma once

#include "engine/Engine.h"

namespace qa {

enum class namanama : int { benar = 0, salah = 1 };

class Dragdrop : public Script {
public:
    namanama type = namanama::benar;
    Clip audioName;                     // the piece's letter, said after a drop on a box
    Object* objectTransform = nullptr;  // where the piece settles when its drag ends
    bool refused = false;               // a target of another type was dropped on in this drag

    void fields(Fields& f) override;
    void onBeginDrag() override;
    void onDrag() override;
    void onEndDrag() override;
    void onDestroy() override { objectTransform = nullptr; }

private:
    void blockRays(bool on);
    Sequence flyHome(Vec3 offset, bool wrong);
};

class droplocation : public Script {
public:
    namanama type = namanama::benar;
    ObjectRef g1;          // feedback, switched on when a piece is taken
    int level = 1;         // pieces taken, counted from the editor's value
    ObjectRef levelLabel;  // the screen's level label (a levelnya) that each piece taken advances

    void fields(Fields& f) override;
    void onDrop(Object& dragged) override;
    void checkContent(ContentCheck& check) const override;
};

void readType(Fields& f, namanama& type);

}  // namespace qa
