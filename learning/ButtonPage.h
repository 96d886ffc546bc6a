// A next or previous button that steps through a screen's page objects. The page number is
// app-wide, so a screen opens again on the page where the child left it. A button that leads
// nowhere from the page shown (previous on the first, next on the last) is not shown.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"

#include <vector>

namespace qa {

class ButtonPage : public PressButton {
public:
    enum class ButtonTypes { NEXT = 0, PREV = 1 };

    static inline int page = 1;  // shared by every ButtonPage of every screen
    static void resetAppValues() { page = 1; }

    // Editor fields
    ButtonTypes buttonType = ButtonTypes::NEXT;
    std::vector<ObjectRef> gameobjectPage;  // page n at n - 1

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    // Shows page p alone. A page number left by a screen with more pages shows this
    // screen's last page.
    void ActivatingPage(int p);

protected:
    void onPressed() override;

private:
    Sequence showPageLater();
};

}  // namespace qa
