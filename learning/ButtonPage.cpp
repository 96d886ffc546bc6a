/*
 * Steps a shared page number on a press and shows the matching page object after the bounce and a
 * short delay. The number moves at once while the screen follows later, so update sets the
 * button's visibility from the page objects and onPressed tests its limits against the number.
 */
#include "learning/ButtonPage.h"

#include <algorithm>

namespace qa {

void ButtonPage::fields(Fields& f)
{
    f.choice("buttonType", buttonType, {{"NEXT", ButtonTypes::NEXT}, {"PREV", ButtonTypes::PREV}});
    f("gameobjectPage", gameobjectPage);
}

void ButtonPage::awake() { ActivatingPage(page); }

void ButtonPage::ActivatingPage(int p)
{
    for (auto& o : gameobjectPage)
        if (o) o->setActive(false);
    // std::clamp needs a high bound no lower than its low bound of 1, so an empty list has to
    // leave first.
    if (gameobjectPage.empty()) return;
    // Page 7 on a screen with 4 pages gives 4, and 0 gives 1.
    const int shownPage = std::clamp(p, 1, int(gameobjectPage.size()));
    if (ObjectRef& o = gameobjectPage[std::size_t(shownPage - 1)]; o) o->setActive(true);
}

void ButtonPage::update()
{
    // Stays 0 when no page is active, which turns a PREV button off.
    int shown = 0;
    for (std::size_t i = 0; i < gameobjectPage.size(); ++i)
        if (gameobjectPage[i] && gameobjectPage[i]->active) shown = int(i) + 1;
    const bool leadsOn = buttonType == ButtonTypes::PREV ? shown > 1 : shown < int(gameobjectPage.size());
    Object& self = gameObject();
    if (self.sprite) self.sprite->enabled = leadsOn;
    if (self.collider) self.collider->enabled = leadsOn;
}

void ButtonPage::onPressed()
{
    if (buttonType == ButtonTypes::NEXT) {
        if (page >= int(gameobjectPage.size())) return;
        ++page;
    } else {
        if (page <= 1) return;
        --page;
    }
    // A press at either limit has returned by now, so it starts neither a bounce nor a delayed
    // page change.
    bounceThen([this] { startCoroutine(showPageLater()); });
}

Sequence ButtonPage::showPageLater()
{
    co_await seconds(0.2);
    ActivatingPage(page);  // the page of this moment: later presses may have moved it on
}

void ButtonPage::checkContent(ContentCheck& check) const
{
    if (gameobjectPage.empty()) check.fail("gameobjectPage is empty");
    for (const auto& o : gameobjectPage)
        if (!o) check.fail("page '" + o.name + "' is not an object of the screen");
    if (!gameObject().audio) check.fail("its button has no audio player for the click");
    if (!gameObject().collider) check.fail("its button cannot be pressed (no collider)");
}

}  // namespace qa
