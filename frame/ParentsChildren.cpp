/*
 * Fills the children's screen by looking up its objects by name and writing texts, colours and
 * positions into them. show() is the one painter: it reads Family's list of children and the shown
 * child's mastery afresh and sets the whole view from them. The handlers for taps change only
 * shownChild, choosing_ or the family itself and then call show(), so no handler touches the
 * screen directly. update() repaints when the app language differs from the one last painted. The
 * static shownChild is also read by the corner's record view, through shown().
 */
#include "frame/ParentsChildren.h"

#include "engine/Scene.h"
#include "frame/Family.h"
#include "frame/LanguageSetting.h"
#include "frame/ParentsGate.h"
#include "frame/PracticeRecord.h"
#include "frame/Texts.h"
#include "learn/CalendarDay.h"

namespace qa {

namespace {

// The view's objects, as tools/scenes/parents.py names them.
const std::string kChild = "anak_";          // + 0..3: a child's disc; its child "..._gambar" the picture
const char* const kRing = "anak_ring";       // stands behind the child shown
const std::string kLetter = "huruf_";        // + letter index: its tinted square; + "_due": when it is due
const std::string kLegend = "legend_";       // + standing: its square; + "_text": its name and count
const char* const kAdd = "button_add";
const char* const kChange = "button_change";
const char* const kRemove = "button_remove";
const char* const kPictures = "gambar_panel";  // the pictures to choose from, over a shade
const std::string kPicture = "gambar_";        // + picture name
const char* const kPicturesTitle = "gambar_title";

void setText(Engine& e, const std::string& name, const std::string& text)
{
    if (Object* o = e.findIncludingInactive(name); o && o->text) o->text->text = text;
}

// Looks among inactive objects too, since one hidden by an earlier call must be found again to be
// shown.
void setShown(Engine& e, const std::string& name, bool shown)
{
    if (Object* o = e.findIncludingInactive(name)) o->setActive(shown);
}

// A child's disc in its colour with its picture on it.
void paintChild(Engine& e, const std::string& name, const Family::Child& child)
{
    Object* disc = e.findIncludingInactive(name);
    if (!disc) return;
    // The remainder keeps the colour index inside the palette: with eight colours, 9 would take
    // entry 1.
    if (disc->sprite) disc->sprite->color = Family::kColours[std::size_t(child.colour) % Family::kColours.size()];
    for (Object* c : disc->children())
        if (c->sprite) c->sprite->sprite = Family::sprite(child.picture);
}


}  // namespace

// An index that no longer fits the list falls back to the child playing: with shownChild 2 and two
// children left, the result is Family::active.
int ParentsChildren::shown(Engine& engine)
{
    int n = int(Family::children(engine).size());
    return shownChild >= 0 && shownChild < n ? shownChild : Family::active(engine);
}

std::string ParentsChildren::standingName(Engine& engine, LetterMastery::Standing s)
{
    switch (s) {
    case LetterMastery::Standing::fresh: return text(engine, "children.new");
    case LetterMastery::Standing::practising: return text(engine, "children.practising");
    case LetterMastery::Standing::mastered: break;
    }
    return text(engine, "children.mastered");
}

// With today as day 100, a letter due on 98 or 100 reads as due today, 101 as tomorrow, and 105 as
// a day and month.
std::string ParentsChildren::dueText(Engine& engine, const LetterMastery& m, int letter, int today)
{
    // An unmet letter gets the word for new instead of a day, so its due value is never read.
    if (!m.met(letter)) return standingName(engine, LetterMastery::Standing::fresh);
    const int due = m.letters[std::size_t(letter)].due;
    if (due <= today) return text(engine, "children.due_today");
    if (due == today + 1) return text(engine, "children.due_tomorrow");
    const std::string date = dateOfDay(due);  // YYYY-MM-DD
    // For "2026-03-05" this gives month 3 and day 5; going through int drops the leading zeros, so
    // the text key is "month.3".
    const int month = std::stoi(date.substr(5, 2)), day = std::stoi(date.substr(8, 2));
    return text(engine, "children.due_on", {{"day", std::to_string(day)}, {"month", text(engine, "month." + std::to_string(month))}});
}

Color ParentsChildren::colourOf(LetterMastery::Standing s)
{
    switch (s) {
    case LetterMastery::Standing::fresh: return {0.86f, 0.88f, 0.91f, 1};
    case LetterMastery::Standing::practising: return {1.0f, 0.74f, 0.4f, 1};
    case LetterMastery::Standing::mastered: break;
    }
    return {0.45f, 0.82f, 0.42f, 1};
}

void ParentsChildren::start() { show(); }

void ParentsChildren::update()
{
    // show() stores the language it painted in, so a change costs one repaint and not one every
    // frame.
    if (LanguageSetting::language != shownIn_) show();
}

void ParentsChildren::show()
{
    Engine& e = engine();
    shownIn_ = LanguageSetting::language;
    const auto children = Family::children(e);
    const int child = shown(e);

    // Goes over all the slots, not just the children there are, so that a disc left over after a
    // removal is hidden.
    for (int i = 0; i < Family::kMaxChildren; ++i) {
        const bool has = i < int(children.size());
        setShown(e, kChild + std::to_string(i), has);
        if (has) paintChild(e, kChild + std::to_string(i), children[std::size_t(i)]);
    }
    if (Object* ring = e.findIncludingInactive(kRing))
        if (Object* disc = e.findIncludingInactive(kChild + std::to_string(child))) ring->setWorldPosition(disc->worldPosition());
    setShown(e, kAdd, int(children.size()) < Family::kMaxChildren);
    // The last child cannot be removed from here: the button shows only from two children up.
    setShown(e, kRemove, children.size() > 1);

    const LetterMastery m = Family::mastery(e, child);
    const int today = PracticeRecord::today(e);
    // Indexed by the standing's number, so Standing must keep exactly the values 0 to 2; a fourth
    // would write past the end.
    int counts[3] = {};
    for (int l = 0; l < kHijaiyahLetters; ++l) {
        const auto s = m.standing(l);
        ++counts[int(s)];
        if (Object* cell = e.find(kLetter + std::to_string(l)); cell && cell->sprite) cell->sprite->color = colourOf(s);
        setText(e, kLetter + std::to_string(l) + "_due", dueText(e, m, l, today));
    }
    // Runs after the letters' loop because the counts are complete only then; together they add up
    // to kHijaiyahLetters.
    for (int s = 0; s < 3; ++s)
        setText(e, kLegend + std::to_string(s) + "_text",
                text(e, "children.legend", {{"standing", standingName(e, LetterMastery::Standing(s))}, {"count", std::to_string(counts[s])}}));
    setText(e, kPicturesTitle, text(e, "children.choose_picture"));

    // The pictures to choose from: those other children have are dimmed and take no taps.
    const int except = choosing_ == Choosing::change ? child : -1;
    for (const char* p : Family::kPictures)
        if (Object* o = e.findIncludingInactive(kPicture + p)) {
            // When changing, `except` is the index of the child shown; otherwise it is -1, which
            // is no child's index.
            const bool free = Family::pictureFree(children, p, except);
            if (o->sprite) o->sprite->color = {1, 1, 1, free ? 1.f : 0.3f};
            for (Object* c : o->children())
                if (c->sprite) c->sprite->color = {1, 1, 1, free ? 1.f : 0.3f};
            if (o->collider) o->collider->enabled = free;
        }
    // The panel is moved in and out of view and not switched off, so choosing_ alone decides
    // whether it is seen.
    if (Object* panel = e.findIncludingInactive(kPictures)) panel->setWorldPosition(choosing_ == Choosing::none ? kOutOfView : Vec3{0, 0, 0});
}

void ParentsChildren::select(int child)
{
    // Ignores an index without a child, so shownChild and the view stay as they were.
    if (child < 0 || child >= int(Family::children(engine()).size())) return;
    shownChild = child;
    show();
}

void ParentsChildren::openPictures(Choosing why)
{
    // Set before show(), which reads it both to place the panel and to work out which pictures are
    // free.
    choosing_ = why;
    show();
}

void ParentsChildren::pictureChosen(const std::string& picture)
{
    Engine& e = engine();
    // Takes the new child as the last in the list: from two children to three, shownChild becomes
    // 2. If add() returns false, the child shown stays the same.
    if (choosing_ == Choosing::add && Family::add(e, picture)) shownChild = int(Family::children(e).size()) - 1;
    if (choosing_ == Choosing::change) Family::changePicture(e, shown(e), picture);
    // Reset before the repaint, so the panel goes away whether or not the choice changed anything.
    choosing_ = Choosing::none;
    show();
}

void ParentsChildren::closePictures()
{
    choosing_ = Choosing::none;
    show();
}

// Removes at once, without asking the gate itself; the caller must have passed it first.
void ParentsChildren::removeShown()
{
    Engine& e = engine();
    Family::remove(e, shown(e));
    // The old index may now stand for another child or none, so the view goes back to the one
    // playing.
    shownChild = -1;
    show();
}

void ParentsChildren::checkContent(ContentCheck& check) const
{
    std::vector<std::string> wanted = {kRing, kAdd, kChange, kRemove, kPictures, kPicturesTitle};
    // Every slot must exist on the screen, however many children the family has now.
    for (int i = 0; i < Family::kMaxChildren; ++i) wanted.push_back(kChild + std::to_string(i));
    for (int l = 0; l < kHijaiyahLetters; ++l) {
        wanted.push_back(kLetter + std::to_string(l));
        wanted.push_back(kLetter + std::to_string(l) + "_due");
    }
    for (int s = 0; s < 3; ++s) wanted.push_back(kLegend + std::to_string(s) + "_text");
    for (const char* p : Family::kPictures) wanted.push_back(kPicture + p);
    for (const auto& name : wanted)
        if (!check.scene.find(name, true)) check.fail("its screen has no object named \"" + name + "\"");
    ParentsGate::checkScreenHasGate(check);
}

}  // namespace qa
