// The harakat selector of a screen with one page object per harakat: the first page shows at
// creation, and a tap on a harakat button records that harakat's page and opens it; the button
// of the page shown stands out as chosen.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

class ButtonHarokat : public Script {
public:
    // Editor fields
    std::vector<std::string> gameObjectName;  // page objects; entry 0 shows first

    // Working state
    std::string selected;  // the page recorded by the last tap on a harakat button
    std::vector<Object*> pages;  // found at creation, while every page is shown
    std::vector<Object*> tabs;   // the harakat buttons, in page order

    void fields(Fields& f) override { f("gameObjectName", gameObjectName); }
    void awake() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    void openPage(const std::string& name);
};

}  // namespace qa
