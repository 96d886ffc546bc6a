/*
 * Routes a press by its act text to the script that carries it out: the picker, the parents'
 * corner or the parents' view. The target is looked up by object name only when the bounce, click
 * or gate is over, and a target that is not there makes the press do nothing. checkContent tests
 * the same names beforehand.
 */
#include "frame/ButtonProfil.h"

#include "engine/Scene.h"
#include "frame/Family.h"
#include "frame/ParentsChildren.h"
#include "frame/ParentsCorner.h"
#include "frame/ParentsGate.h"
#include "frame/PilihAnak.h"

#include <algorithm>
#include <charconv>

namespace qa {

namespace {

const char* const kView = "anak_view";  // the object that carries ParentsChildren
// An act added to onPressed belongs here too, or checkContent rejects the button.
const char* const kActs[] = {"switch", "select", "add", "change", "picture", "remove", "close", "next"};
const char* const kCorner = "record";  // the object that carries ParentsCorner

int number(const std::string& s)
{
    // The -1 stays when the text does not start with a number or the number does not fit an int;
    // checkContent relies on it to reject such a value.
    int n = -1;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

template <class T> T* scriptOn(Engine& e, const char* name)
{
    Object* o = e.findIncludingInactive(name);
    return o ? o->script<T>() : nullptr;
}

}  // namespace

void ButtonProfil::onPressed()
{
    Engine& e = engine();
    if (act == "switch") {
        bounceThen([&e, child = number(value)] {
            if (auto* picker = scriptOn<PilihAnak>(e, PilihAnak::kName)) picker->chosen(child);
        });
        return;
    }
    if (act == "next") {
        bounceThen([&e] {
            // Wraps round to the first child: with three children, 2 is followed by (2 + 1) % 3 =
            // 0.
            ParentsChildren::shownChild = (ParentsChildren::shown(e) + 1) % int(Family::children(e).size());
            if (auto* corner = scriptOn<ParentsCorner>(e, kCorner)) corner->show();
        });
        return;
    }
    if (act == "remove") {
        clickThen([&e] {
            // The view is looked up only after the gate's answer, and removeShown takes the child
            // shown at that moment.
            ParentsGate::ask(e, "remove child", [&e] {
                if (auto* view = scriptOn<ParentsChildren>(e, kView)) view->removeShown();
            });
        });
        return;
    }
    // act and value are copied at the press, so the delayed call does not read the button again.
    bounceThen([&e, act = act, value = value] {
        auto* view = scriptOn<ParentsChildren>(e, kView);
        if (!view) return;
        if (act == "select") view->select(number(value));
        else if (act == "add") view->openPictures(ParentsChildren::Choosing::add);
        else if (act == "change") view->openPictures(ParentsChildren::Choosing::change);
        else if (act == "picture") view->pictureChosen(value);
        else if (act == "close") view->closePictures();
    });
}

void ButtonProfil::checkContent(ContentCheck& check) const
{
    if (std::find(std::begin(kActs), std::end(kActs), act) == std::end(kActs)) check.fail("act '" + act + "' is none of the profile buttons'");
    // A place is checked against the largest family allowed, as the number of children is not
    // known from the screen.
    if ((act == "switch" || act == "select") && (number(value) < 0 || number(value) >= Family::kMaxChildren))
        check.fail("value '" + value + "' is no child's place");
    if (act == "picture" && !Family::isPicture(value)) check.fail("value '" + value + "' is no child's picture");
    if (act == "switch" && !check.scene.find(PilihAnak::kName, true)) check.fail("its screen has no picker of children");
    if (act == "next" && !check.scene.find(kCorner, true)) check.fail("its screen has no parents' corner");
    if (act != "switch" && act != "next" && !check.scene.find(kView, true)) check.fail("its screen has no parents' view of the children");
    if (act == "remove") ParentsGate::checkScreenHasGate(check);
}

}  // namespace qa
