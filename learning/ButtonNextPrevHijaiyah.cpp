#include "learning/ButtonNextPrevHijaiyah.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "frame/Animate.h"
#include "frame/ChosenMark.h"
#include "frame/GUIScale.h"
#include "frame/LanguageSetting.h"

namespace qa {

namespace {
constexpr float kButtonScale = 0.496836f;  // the navigation buttons' normal scale

void setScale(Engine& engine, const char* name, float s)
{
    if (Object* o = engine.find(name)) o->localScale = {s, s, 0};
}
}  // namespace

namespace {

// The page number in `name` ("P12" for prefix "P" is 12), or 0 when it names no page.
int pageNumber(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* digits = name.c_str() + prefix.size();
    if (*digits == '0') return 0;
    int n = 0;
    for (const char* c = digits; *c; ++c) {
        if (*c < '0' || *c > '9' || n > 100000) return 0;
        n = n * 10 + (*c - '0');
    }
    return n;
}

}  // namespace

std::vector<Object*> findBrowserPages(Engine& engine, const std::string& prefix, int maximumPage)
{
    // Every page is shown while the screen is created. One walk over the screen's objects finds
    // them all, however large a page count the scene gives.
    std::vector<Object*> pages;
    if (!engine.scene() || maximumPage <= 0) return pages;
    for (const auto& o : engine.scene()->objects) {
        int n = o->activeInHierarchy() ? pageNumber(o->name, prefix) : 0;
        if (n < 1 || n > maximumPage) continue;
        if (int(pages.size()) < n) pages.resize(std::size_t(n), nullptr);
        if (!pages[std::size_t(n - 1)]) pages[std::size_t(n - 1)] = o.get();
    }
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (!pages[i]) engine.log("page " + prefix + std::to_string(i + 1) + " is missing");
    if (int(pages.size()) < maximumPage)
        engine.log("pages " + prefix + std::to_string(pages.size() + 1) + " to " + prefix + std::to_string(maximumPage) +
                   " are missing");
    return pages;
}

void showBrowserPage(Engine& engine, const std::vector<Object*>& pages, int maximumPage, int index)
{
    if (maximumPage <= 0) return;
    for (int n = 1; n <= maximumPage && n <= int(pages.size()); ++n)
        if (pages[n - 1]) pages[n - 1]->setActive(n == index);
    // Hidden by scale, not switched off: a zero-sized button cannot be hit, and the next
    // page change still finds it by name.
    if (index == 1) {
        setScale(engine, "buttonPrev", 0);
        setScale(engine, "buttonNext", kButtonScale);
    } else {
        setScale(engine, "buttonNext", index == maximumPage ? 0 : kButtonScale);
        setScale(engine, "buttonPrev", kButtonScale);
    }
}

int turnedPage(const std::string& name, int page, int maximumPage)
{
    if (name == names::buttonNext && page < maximumPage) return page + 1;
    if (name == names::buttonPrev && page > 1) return page - 1;
    return page;
}

void checkBrowserPages(ContentCheck& check, const std::string& prefix, int maximumPage)
{
    if (maximumPage <= 0) check.fail("has no pages (maximumPage " + std::to_string(maximumPage) + ")");
    if (maximumPage > int(check.scene.objects.size())) {
        check.fail("has " + std::to_string(maximumPage) + " pages, more than the screen has objects");
        return;
    }
    for (int n = 1; n <= maximumPage; ++n) {
        std::string name = prefix + std::to_string(n);
        const Object* page = check.scene.find(name, true);
        if (!page) check.fail("page '" + name + "' is missing");
        else if (!page->active) check.fail("page '" + name + "' must be shown when the screen is created");
    }
    for (const char* name : {"buttonNext", "buttonPrev"})
        if (maximumPage > 1 && !check.scene.find(name)) check.fail("navigation button '" + std::string(name) + "' is missing");
}

void ButtonNextPrevHijaiyah::fields(Fields& f)
{
    f("button", button);
    f("modes", modes);
    f("maximumPage", maximumPage);
    f("gameobjectNamePrefix", gameobjectNamePrefix);
    f("useStringPagination", useStringPagination);
    f("stringTitleIndo", stringTitleIndo);
    f("stringTitleEnglish", stringTitleEnglish);
    f("fontSize", fontSize);
    f("fontXposition", fontXposition);
    f("fontYposition", fontYposition);
    f("useSubTitle", useSubTitle);
    f("fontLatinSize", fontLatinSize);
    f("fontXLatinposition", fontXLatinposition);
    f("fontYLatinposition", fontYLatinposition);
}

void ButtonNextPrevHijaiyah::awake()
{
    currentPage = 1;
    gameObjectList = findBrowserPages(engine(), gameobjectNamePrefix, maximumPage);
    jumpButtons_.clear();
    for (const auto& jump : modes) jumpButtons_.push_back(engine().find(jump.mode.name()));
    openPage(1);
}

void ButtonNextPrevHijaiyah::openPage(int index)
{
    showBrowserPage(engine(), gameObjectList, maximumPage, index);
    // The jump button of the section the page belongs to stands out: the last one whose first
    // page is not after it.
    std::size_t section = 0;
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i].page <= index && modes[i].page >= modes[section].page) section = i;
    if (!jumpButtons_.empty()) markChosenOf(jumpButtons_, section);
}

void ButtonNextPrevHijaiyah::update()
{
    Tap tap = engine().tapTest();
    if (!tap.hit) return;
    const std::string& name = tap.hit->name;
    for (const auto& entry : button) {
        if (name == entry.sprite.name() && tap.released) {
            currentPage = turnedPage(name, currentPage, maximumPage);
            startCoroutine(playSoundThenOpenPage(currentPage, tap.hit));
        }
        // Jump buttons are tested inside the walk over the navigation buttons.
        for (const auto& jump : modes) {
            if (name == jump.mode.name() && tap.released) {
                currentPage = jump.page;
                startCoroutine(playSoundThenOpenPage(currentPage, tap.hit));
            }
        }
    }
}

Sequence ButtonNextPrevHijaiyah::playSoundThenOpenPage(int index, Object* pressed)
{
    return PlaySoundThen(*this, pressed, std::nullopt, [this, index] { openPage(index); });
}

void ButtonNextPrevHijaiyah::onGUI()
{
    // The harakat screens keep their Indonesian titles in either language.
    const std::string& scene = engine().sceneName();
    bool harakatScreen = false;
    for (const char* word : {"kasroh", "fatkha", "dumma", "Kasrohtain", "Fatkhatain", "Dummatain"})
        harakatScreen = harakatScreen || scene.find(word) != std::string::npos;
    stringTitleLatin = harakatScreen || !LanguageSetting::isEnglish() ? stringTitleIndo : stringTitleEnglish;

    if (!useStringPagination) return;
    drawTitle("title", fontSize, fontXposition, fontYposition);
    if (useSubTitle) drawTitle("subtitle", fontLatinSize, fontXLatinposition, fontYLatinposition);
}

void ButtonNextPrevHijaiyah::drawTitle(const char* id, int size, int x, int y)
{
    if (currentPage < 1 || currentPage > int(stringTitleLatin.size())) return;
    GUIScale::ResizeGUI(engine());
    GuiStyle style;
    style.fontSize = size;
    style.alignment = TextAlign::MiddleCenter;
    style.textColor = {0, 0, 0, 1};
    // The title stands on one line centred on its 100 x 250 box, overflowing it sideways rather
    // than breaking inside a word, so it is laid out in a box as wide as the canvas around the
    // same centre.
    constexpr float kBoxWidth = 100, kBoxHeight = 250, kLineWidth = GUIScale::kReferenceWidth;
    Rect box{float(x) + kBoxWidth / 2 - kLineWidth / 2, float(y), kLineWidth, kBoxHeight};
    engine().gui().label(id, box, stringTitleLatin[currentPage - 1], style);
}

void ButtonNextPrevHijaiyah::checkContent(ContentCheck& check) const
{
    checkBrowserPages(check, gameobjectNamePrefix, maximumPage);
    if (useStringPagination) {
        if (int(stringTitleIndo.size()) < maximumPage) check.fail("stringTitleIndo has fewer titles than pages");
        if (int(stringTitleEnglish.size()) < maximumPage) check.fail("stringTitleEnglish has fewer titles than pages");
    }
    for (const auto& jump : modes)
        if (jump.page < 1 || jump.page > maximumPage) check.fail("a jump button opens page " + std::to_string(jump.page) + ", which does not exist");
    if (!gameObject().audio) check.fail("its object has no audio player for the click");
}

}  // namespace qa
