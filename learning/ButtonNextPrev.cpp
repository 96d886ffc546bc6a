/*
 * Pages through numbered screen objects and swaps each section's title for its content at a page
 * threshold. awake collects the pages and opens the starting one. Each update then shows
 * currentPage before reading the tap, so openPage takes up a newly tapped number in the next
 * update.
 */
#include "learning/ButtonNextPrev.h"

#include "frame/Animate.h"
#include "learning/ButtonNextPrevHijaiyah.h"

namespace qa {

void ButtonNextPrev::fields(Fields& f)
{
    f("button", button);
    f("modes", modes);
    f("currentPage", currentPage);
    f("maximumPage", maximumPage);
    f("gameobjectNamePrefix", gameobjectNamePrefix);
    f("audioButtonClick", audioButtonClick);
    f("gameobjectButtonMode", gameobjectButtonMode);
}

void ButtonNextPrev::awake()
{
    // findBrowserPages skips inactive objects, so it must run before openPage switches off all
    // pages but one.
    gameobjectTemp = findBrowserPages(engine(), gameobjectNamePrefix, maximumPage);
    openPage(currentPage);
}

void ButtonNextPrev::openPage(int index)
{
    for (auto& section : modes) {
        // Sections are judged one by one: with thresholds 5 and 9, page 5 shows the first
        // section's content and still the second's title.
        bool before = index < section.page;
        if (section.gameobjectTitle) section.gameobjectTitle->setActive(before);
        if (section.gameobjectMode) section.gameobjectMode->setActive(!before);
    }
    showBrowserPage(engine(), gameobjectTemp, maximumPage, index);
}

void ButtonNextPrev::update()
{
    // Shown every frame, so a change of page appears in the frame of the tap.
    openPage(currentPage);
    Tap tap = engine().tapTest();
    if (!tap.hit) return;
    const std::string& name = tap.hit->name;
    for (const auto& entry : button) {
        if (name == entry.sprite.name() && tap.released) {
            currentPage = turnedPage(name, currentPage, maximumPage);
            clickBounce(tap.hit);
        }
        for (const auto& section : modes) {
            if (gameobjectButtonMode && name == gameobjectButtonMode.name && tap.released) {
                currentPage = section.page;
                clickBounce(tap.hit);
            }
        }
    }
}

// The callback may run after this method has returned, so it holds copies of the object pointer
// and the clip.
void ButtonNextPrev::clickBounce(Object* pressed)
{
    Engine& e = engine();
    Object* self = &gameObject();
    Clip click = audioButtonClick;
    startCoroutine(PressBounce(e, pressed, [&e, self, click] {
        setClip(*self, click);
        e.play(*self);
    }));
}

void ButtonNextPrev::checkContent(ContentCheck& check) const
{
    checkBrowserPages(check, gameobjectNamePrefix, maximumPage);
    // awake opens this number as it stands, and showBrowserPage would switch off every page for
    // one outside the range.
    if (currentPage < 1 || currentPage > maximumPage) check.fail("starts on page " + std::to_string(currentPage) + ", which does not exist");
    if (audioButtonClick.empty()) check.fail("has no click (audioButtonClick)");
}

}  // namespace qa
