// The paged browser of the letter and harakat screens: next, previous and jump buttons, an
// app-wide page number that changes at the tap, page content that follows after the click,
// a title per page drawn as overlay text, and the jump button of the page's section marked as chosen.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

// Shows page `index` of `pages` (page n at n - 1) and sets "buttonNext"/"buttonPrev" by scale.
void showBrowserPage(Engine& engine, const std::vector<Object*>& pages, int maximumPage, int index);
std::vector<Object*> findBrowserPages(Engine& engine, const std::string& prefix, int maximumPage);
void checkBrowserPages(ContentCheck& check, const std::string& prefix, int maximumPage);
// The page after a tap on `name`: one on for "buttonNext", one back for "buttonPrev", within 1 to maximumPage.
int turnedPage(const std::string& name, int page, int maximumPage);

class ButtonNextPrevHijaiyah : public Script {
public:
    static inline int currentPage = 1;
    static void resetAppValues() { currentPage = 1; }

    struct Buttons {
        Sprite sprite;
        void fields(Fields& f) { f("sprite", sprite); }
    };
    struct Modes {
        Sprite mode;  // names the jump button
        int page = 1;
        void fields(Fields& f) { f("mode", mode); f("page", page); }
    };

    // Editor fields
    std::vector<Buttons> button;
    std::vector<Modes> modes;
    int maximumPage = 0;
    std::string gameobjectNamePrefix;
    bool useStringPagination = false;
    std::vector<std::string> stringTitleIndo;
    std::vector<std::string> stringTitleEnglish;
    int fontSize = 40;
    int fontXposition = 0;
    int fontYposition = 0;
    bool useSubTitle = false;
    int fontLatinSize = 30;
    int fontXLatinposition = 0;
    int fontYLatinposition = 0;

    // Working state
    std::vector<std::string> stringTitleLatin;
    std::vector<Object*> gameObjectList;

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void onGUI() override;
    void checkContent(ContentCheck& check) const override;

    void openPage(int index);

private:
    Sequence playSoundThenOpenPage(int index, Object* button);
    void drawTitle(const char* id, int size, int x, int y);
    std::vector<Object*> jumpButtons_;  // the jump buttons of `modes`, in their order
};

}  // namespace qa
