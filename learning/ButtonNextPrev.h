// A simpler paged browser: its own page number, its own click, an immediate page change, and
// sections whose title and content objects swap at a page threshold.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

class ButtonNextPrev : public Script {
public:
    struct Buttons {
        Sprite sprite;
        void fields(Fields& f) { f("sprite", sprite); }
    };
    struct Modes {
        int page = 1;               // the first page of a section
        ObjectRef gameobjectTitle;  // shown before that page
        ObjectRef gameobjectMode;   // shown from that page on
        void fields(Fields& f) { f("page", page); f("gameobjectTitle", gameobjectTitle); f("gameobjectMode", gameobjectMode); }
    };

    // Editor fields
    std::vector<Buttons> button;
    std::vector<Modes> modes;
    int currentPage = 1;
    int maximumPage = 0;
    std::string gameobjectNamePrefix;
    Clip audioButtonClick;
    ObjectRef gameobjectButtonMode;

    // Working state
    std::vector<Object*> gameobjectTemp;

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    void openPage(int index);

private:
    void clickBounce(Object* button);
};

}  // namespace qa
