/*
 * Paints the record of the child that ParentsChildren::shown picks, which ties this view to the
 * choice made on the children's screen. show() reads the record once and derives everything from
 * it: each letter's tally becomes a standing and a colour, the newest quizzes become rows with
 * stars, and the last game and the letters to practise become sentences. update() compares the
 * language and the record generation with those last painted and calls show() when either differs.
 * The clear button goes through the parents' gate and then has this view repaint.
 */
#include "frame/ParentsCorner.h"

#include "engine/Scene.h"
#include "frame/Family.h"
#include "frame/LanguageSetting.h"
#include "frame/LetterNames.h"
#include "frame/ParentsChildren.h"
#include "frame/ParentsGate.h"
#include "frame/Texts.h"

#include <map>

namespace qa {

namespace {

// The corner's objects, as tools/scenes/parents.py names them.
const std::string kCell = "record_cell_";            // + letter index: a tinted square with the letter
const std::string kLegend = "record_legend_text_";   // + standing
const std::string kQuiz = "record_quiz_";            // + row: its line; + row + "_star_" + 1..3: its stars
// kCell + letter index + "_star_" + 1..3: the stars the letter was written with
const char* const kStarsLegend = "record_stars_legend_text";
const char* const kLettersTitle = "record_letters_title";
const char* const kQuizzesTitle = "record_quizzes_title";
const char* const kGame = "record_game";
const char* const kPractise = "record_practise";
const char* const kNote = "record_note";
const char* const kRecordView = "record";  // the object that carries ParentsCorner
const char* const kWhose = "corner_anak";  // whose record it is, with more than one child

const std::string kStarOn = "sprites/ui/star_1.png";
const std::string kStarOff = "sprites/ui/star_empty.png";

void setText(Engine& e, const std::string& name, const std::string& text)
{
    if (Object* o = e.find(name); o && o->text) o->text->text = text;
}

// "2026-12-25" as "25/12/2026"; anything else as it is.
std::string shownDate(const std::string& date)
{
    // Checks the shape before cutting the string; an empty date also comes back unchanged, which
    // quizLine relies on to choose its undated text.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return date;
    return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

// Stars `prefix` 1 to 3, shown or not: `count` of them gold, the rest grey.
void showStars(Engine& e, const std::string& prefix, bool shown, int count)
{
    for (int s = 1; s <= 3; ++s)
        if (Object* star = e.findIncludingInactive(prefix + std::to_string(s))) {
            star->setActive(shown);
            if (star->sprite) star->sprite->sprite = s <= count ? kStarOn : kStarOff;
        }
}

}  // namespace

// The order of the tests decides. Right 2 and wrong 2 is a tie and counts as practise; right 3 and
// wrong 2 is right. The third test is reached only with no answers at all, so a letter merely
// heard or written stands as heard.
ParentsCorner::Standing ParentsCorner::standingOf(const ChildRecord::Tally& t)
{
    if (t.wrong > 0 && t.wrong >= t.right) return Standing::practise;
    if (t.right > 0) return Standing::right;
    if (t.heard > 0 || t.written > 0) return Standing::heard;
    return Standing::notYet;
}

Color ParentsCorner::colourOf(Standing s)
{
    switch (s) {
    case Standing::heard: return {0.55f, 0.76f, 1.0f, 1};
    case Standing::right: return {0.45f, 0.82f, 0.42f, 1};
    case Standing::practise: return {1.0f, 0.66f, 0.32f, 1};
    case Standing::notYet: break;
    }
    return {0.86f, 0.88f, 0.91f, 1};
}

// Texts are looked up at each call and only their keys are kept, so the name follows the app
// language. A screen not in the table is shown by its own identifier.
std::string ParentsCorner::playedName(Engine& engine, const std::string& screen)
{
    // A quiz or a game by the name its tile gives it.
    static const std::map<std::string, const char*> names{
        {"kuis huruf", "screen.kuis_huruf"},       {"kuis harakat", "screen.kuis_harakat"}, {"kuis tajwid", "screen.kuis_tajwid"},
        {"kuis surat", "screen.kuis_surat"},       {"puzzle memory", "screen.game_memori"}, {"puzzle", "screen.game_puzzle"},
        {"latihan", "screen.latihan"},
    };
    auto it = names.find(screen);
    return it == names.end() ? screen : text(engine, it->second);
}

std::string ParentsCorner::quizLine(Engine& engine, const ChildRecord::Played& p)
{
    const std::string date = shownDate(p.date);
    return text(engine, date.empty() ? "parents.quiz_line_undated" : "parents.quiz_line",
                {{"quiz", playedName(engine, p.screen)}, {"date", date}, {"right", std::to_string(p.right)},
                 {"wrong", std::to_string(p.wrong)}});
}

std::string ParentsCorner::gameLine(Engine& engine, const ChildRecord& record)
{
    // Adds the games counted in `earlier` to those still listed: 4 listed and 10 earlier give 14.
    long games = long(record.games.size()) + record.earlier.games;
    // Must come before back(), which is undefined on an empty list.
    if (record.games.empty()) return text(engine, "parents.no_games");
    const ChildRecord::Played& last = record.games.back();
    return countedText(engine, "parents.last_game", games,
                       {{"game", playedName(engine, last.screen)}, {"score", std::to_string(last.right)}});
}

std::string ParentsCorner::practiseLine(Engine& engine, const ChildRecord& record)
{
    std::vector<int> letters = record.toPractise(5);
    if (letters.empty()) return text(engine, "parents.no_letters_to_practise");
    const bool indonesian = LanguageSetting::isIndonesian();
    std::string list;  // the letters' names, one after another
    // The numbers from toPractise are indexes into kLetterTable; the comma goes before every name
    // but the first.
    for (int i : letters) list += (list.empty() ? "" : ", ") + letterName(ChildRecord::kLetterTable[std::size_t(i)].id, indonesian);
    return text(engine, "parents.letters_to_practise", {{"letters", list}});
}

void ParentsCorner::start() { show(); }

void ParentsCorner::update()
{
    // show() stores both values, so one change leads to one repaint.
    if (LanguageSetting::language != shownIn_ || ChildRecord::generation(engine()) != shownGeneration_) show();
}

void ParentsCorner::show()
{
    Engine& e = engine();
    shownIn_ = LanguageSetting::language;
    const ChildRecord& record = Family::record(e, ParentsChildren::shown(e));
    shownGeneration_ = ChildRecord::generation(e);
    showWhose(e);

    for (int i = 0; i < ChildRecord::kLetters; ++i) {
        const ChildRecord::Tally& t = record.letters[std::size_t(i)];
        if (Object* cell = e.find(kCell + std::to_string(i)); cell && cell->sprite) cell->sprite->color = colourOf(standingOf(t));
        // A letter without stars hides all three, while a finished quiz with none shows three grey
        // ones.
        showStars(e, kCell + std::to_string(i) + "_star_", t.stars > 0, t.stars);
    }
    setText(e, kStarsLegend, text(e, "parents.stars_legend"));
    // In the order of Standing's values, as the index is also the number in the legend object's
    // name; reordering one means reordering the other.
    const char* legend[] = {"parents.letter_not_yet", "parents.letter_heard", "parents.letter_right", "parents.letter_practise"};
    for (int s = 0; s < 4; ++s) setText(e, kLegend + std::to_string(s), text(e, legend[s]));
    setText(e, kLettersTitle, text(e, "parents.letters_title"));

    // The title counts the quizzes in `earlier` too, so it can be higher than the number of rows
    // below it.
    long finished = long(record.quizzes.size()) + record.earlier.quizzes;
    setText(e, kQuizzesTitle, countedText(e, "parents.quizzes_title", finished));
    for (int row = 0; row < kQuizRows; ++row) {
        const std::string name = kQuiz + std::to_string(row);
        const bool has = std::size_t(row) < record.quizzes.size();
        // Reads from the end, where the newest is: with 5 quizzes, rows 0, 1 and 2 take entries 4,
        // 3 and 2. `has` is tested first, as the unsigned subtraction would wrap round for a row
        // past the list.
        const ChildRecord::Played* p = has ? &record.quizzes[record.quizzes.size() - 1 - std::size_t(row)] : nullptr;
        // Only the first row says that there is no quiz; the others get an empty text, which also
        // wipes lines left from before the record was cleared.
        std::string empty = row == 0 ? text(e, "parents.no_quiz") : "";
        setText(e, name, p ? quizLine(e, *p) : empty);
        showStars(e, name + "_star_", p != nullptr, p ? p->stars : 0);
    }
    setText(e, kGame, gameLine(e, record));
    setText(e, kPractise, practiseLine(e, record));
    setText(e, kNote, text(e, "parents.note"));
}

// With more than one child, whose record is shown: that child's picture on its colour.
void ParentsCorner::showWhose(Engine& e)
{
    Object* whose = e.findIncludingInactive(kWhose);
    if (!whose) return;
    const auto children = Family::children(e);
    whose->setActive(children.size() > 1);
    // Needs at least one child in the list, since the remainder divides by its size.
    const Family::Child& child = children[std::size_t(ParentsChildren::shown(e)) % children.size()];
    if (whose->sprite) whose->sprite->color = Family::kColours[std::size_t(child.colour) % Family::kColours.size()];
    for (Object* c : whose->children())
        if (c->sprite) c->sprite->sprite = Family::sprite(child.picture);
}

// Requires each name that show() fills, with all the stars. The picture of whose record it is
// stays optional, as showWhose() does without it.
void ParentsCorner::checkContent(ContentCheck& check) const
{
    std::vector<std::string> wanted = {kLettersTitle, kQuizzesTitle, kGame, kPractise, kNote};
    wanted.push_back(kStarsLegend);
    for (int i = 0; i < ChildRecord::kLetters; ++i) {
        wanted.push_back(kCell + std::to_string(i));
        for (int s = 1; s <= 3; ++s) wanted.push_back(kCell + std::to_string(i) + "_star_" + std::to_string(s));
    }
    for (int s = 0; s < 4; ++s) wanted.push_back(kLegend + std::to_string(s));
    for (int row = 0; row < kQuizRows; ++row) {
        wanted.push_back(kQuiz + std::to_string(row));
        for (int s = 1; s <= 3; ++s) wanted.push_back(kQuiz + std::to_string(row) + "_star_" + std::to_string(s));
    }
    for (const auto& name : wanted)
        if (!check.scene.find(name, true)) check.fail("its screen has no object named \"" + name + "\"");
    ParentsGate::checkScreenHasGate(check);
}

void ButtonClearRecord::onPressed()
{
    Engine& e = engine();
    clickThen([&e] {
        // The gate shuts before it runs this callback, and drops it on a wrong answer or when
        // left, so nothing is cleared then.
        ParentsGate::ask(e, "clear record", [&e] {
            // The child is looked up when the answer comes, not when the button is pressed.
            ChildRecord::clear(e, Family::record(e, ParentsChildren::shown(e)).id);
            // Repaints straight away if the view is on the loaded screen; the clearing itself does
            // not depend on it.
            if (Object* view = e.find(kRecordView))
                if (auto* corner = view->script<ParentsCorner>()) corner->show();
        });
    });
}

}  // namespace qa
