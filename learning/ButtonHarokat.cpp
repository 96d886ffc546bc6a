/*
 * Shows one page of a set and hides the rest, at creation and on a tap of a harakat button.
 * gameObjectName, pages and tabs share one index for a page's name, its object and its button, so
 * their order must agree. awake() fills pages and tabs before it opens the first page.
 */
#include "learning/ButtonHarokat.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "frame/ChosenMark.h"

namespace qa {

void ButtonHarokat::awake()
{
    selected.clear();
    // A hidden object cannot be found by name, so every page is found once, now.
    pages.clear();
    for (const auto& name : gameObjectName) pages.push_back(engine().find(name));
    tabs = {engine().find(names::button_fatkha), engine().find(names::button_kasroh)};
    if (!gameObjectName.empty()) openPage(gameObjectName[0]);
}

void ButtonHarokat::openPage(const std::string& name)
{
    // A name that matches no entry hides every page. Pages past the second have no tab, hence the
    // bounds test.
    for (std::size_t i = 0; i < gameObjectName.size(); ++i) {
        const std::string& n = gameObjectName[i];
        const bool show = n == name;
        if (pages[i]) pages[i]->setActive(show);
        if (i < tabs.size()) markChosen(tabs[i], show);
        engine().log((show ? "Active: " : "Deactive: ") + n);
    }
}

void ButtonHarokat::update()
{
    Tap tap = engine().tapTest();
    if (!tap.hit || !tap.released) return;
    const std::string& name = tap.hit->name;
    bool harakatButton = false;
    // With no pages the body does not run, so gameObjectName[0] exists wherever it is read here.
    for (std::size_t i = 0; i < gameObjectName.size(); ++i) {
        if (name == names::button_fatkha) {
            selected = gameObjectName[0];
            harakatButton = true;
        } else if (name == names::button_kasroh && gameObjectName.size() > 1) {
            selected = gameObjectName[1];
            harakatButton = true;
        }
        engine().log(name);
    }
    if (harakatButton) openPage(selected);
}

void ButtonHarokat::checkContent(ContentCheck& check) const
{
    if (gameObjectName.size() < 2) check.fail("gameObjectName needs the fathah and the kasrah page");
    for (const auto& name : gameObjectName) {
        // This lookup also asks for hidden objects, so a page that exists but is hidden gets its
        // own message.
        const Object* page = check.scene.find(name, true);
        if (!page) check.fail("page '" + name + "' is not an object of the screen");
        else if (!page->active) check.fail("page '" + name + "' must be shown when the screen is created");
    }
    for (const char* button : {"button_fatkha", "button_kasroh"})
        if (!check.scene.find(button, true)) check.fail("harakat button '" + std::string(button) + "' is missing");
}

}  // namespace qa
