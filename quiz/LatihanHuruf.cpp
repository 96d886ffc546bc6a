/*
 * Plays rounds of letter questions on one page whose four choice pictures are swapped for every
 * question. start() reads the child's mastery and builds round_ from it, then generateSoal() in
 * the base class starts the loop that calls poseSoal() and, on each accepted tap, answerTapped().
 * The two meet in mastery_: a tap updates it, and the next draw from round_ reads it. round_ is
 * empty until start() has run, so no question can be posed before that.
 */
#include "quiz/LatihanHuruf.h"

#include "engine/Scene.h"
#include "frame/ChildRecord.h"
#include "frame/LetterNames.h"
#include "frame/PracticeRecord.h"

#include <algorithm>
#include <climits>
#include <set>

namespace qa {

namespace {

// A character's position is its index into asked_.choices, so "c" stands for choices[2]; poseSoal
// and answerTapped both rely on this.
constexpr const char* kAnswers = "abcd";
const std::string kChoice = "pilihan_";  // + answer: the choice picture under that answer, on the page

}  // namespace

void LatihanHuruf::fields(Fields& f)
{
    f("huruf", huruf);
    f("soalHijaiyahNamePrefix", soalHijaiyahNamePrefix);
    clipFields(f);
}

void LatihanHuruf::start()
{
    Engine& e = engine();
    indonesian = choosePraise();
    // Has to come before generateSoal(), since openPage() puts the page at the position recorded
    // here.
    recordPagePositions();
    mastery_ = PracticeRecord::mastery(e);
    today_ = PracticeRecord::today(e);
    round_.emplace(mastery_, today_, std::uint32_t(e.randomRange(0, INT_MAX)));
    generateSoal();
}

// Matches by id, so the order of the scene's list need not follow kHijaiyah. Gives nullptr for a
// letter the scene does not list, which callers have to check.
const LatihanHuruf::Huruf* LatihanHuruf::hurufOf(int letter) const
{
    const std::string id = kHijaiyah[std::size_t(letter)].id;
    auto it = std::find_if(huruf.begin(), huruf.end(), [&](const Huruf& h) { return h.id == id; });
    return it == huruf.end() ? nullptr : &*it;
}

void LatihanHuruf::poseSoal(int k)
{
    Engine& e = engine();
    asked_ = round_->next(mastery_);
    tappedBefore_ = false;
    const Huruf* h = hurufOf(asked_.letter);
    stringSoal = letterName(kHijaiyah[std::size_t(asked_.letter)].id, indonesian);
    std::string shown;
    Object* page = this->page(k + 1);
    for (int i = 0; i < 4; ++i) {
        const int letter = asked_.choices[std::size_t(i)];
        // The answer follows from where the asked letter landed: at choices[2] it makes
        // jawabanBenar "c".
        if (letter == asked_.letter) jawabanBenar = std::string(1, kAnswers[i]);
        shown += (i ? "," : "") + std::string(kHijaiyah[std::size_t(letter)].id);
        if (!page) continue;
        for (Object* c : page->children())
            if (c->name == kChoice + kAnswers[i] && c->sprite)
                if (const Huruf* choice = hurufOf(letter)) c->sprite->sprite = choice->sprite.path;
    }
    openPage(k + 1);
    e.trace().add("practice", "asked\t" + std::string(kHijaiyah[std::size_t(asked_.letter)].id) + "\t" + shown);
    if (h) playQuestion(h->audio);
}

void LatihanHuruf::answerTapped(const std::string& answer, bool right)
{
    Engine& e = engine();
    const std::size_t i = std::string(kAnswers).find(answer);
    // find() also accepts an empty string and runs such as "bc", so the length is checked before i
    // is used as an index.
    if (answer.size() != 1 || i == std::string::npos) return;
    const int tapped = asked_.choices[i];
    const char* id = kHijaiyah[std::size_t(asked_.letter)].id;
    e.trace().add("practice", "answered\t" + std::string(id) + "\t" + kHijaiyah[std::size_t(tapped)].id);
    const bool first = !tappedBefore_;
    tappedBefore_ = true;
    // Only the first tap on a question counts as its answer. A wrong tap and then the right one
    // gives one answered(), one triedAgain() and a single missed() for the round.
    if (first) mastery_.answered(asked_.letter, tapped, today_);
    else mastery_.triedAgain(asked_.letter, tapped);
    PracticeRecord::answered(e, asked_.letter, tapped, first, today_);
    if (first && !right) round_->missed();
    ChildRecord::answered(e, id, right);
}

void LatihanHuruf::runEnded() { PracticeRecord::roundFinished(engine()); }

void LatihanHuruf::drawQuestion(Gui& gui, GuiStyle& style)
{
    style.fontSize = stringSoal.size() > 3 ? 80 : 100;
    gui.label("stringSoal", {370, 130, 200, 300}, stringSoal, style);
}

// Every one of the 28 letters once, each with its names, sound and picture; the page and a
// choice picture under each answer object.
void LatihanHuruf::checkContent(ContentCheck& check) const
{
    std::set<std::string> ids;
    // This pass catches unknown and repeated ids, the next one absent ids; if neither fails, the
    // list is exactly the alphabet.
    for (const Huruf& h : huruf) {
        if (hijaiyahIndex(h.id) < 0) check.fail("letter '" + h.id + "' is none of the 28");
        if (!ids.insert(h.id).second) check.fail("letter '" + h.id + "' is listed twice");
        if (h.audio.empty() || h.sprite.empty()) check.fail("letter '" + h.id + "' has no sound or picture");
    }
    for (const HijaiyahLetter& l : kHijaiyah)
        if (!ids.count(l.id)) check.fail("letter '" + std::string(l.id) + "' is missing");
    if (audioJawabanBenarIndo.empty() || audioJawabanBenarEnglish.empty()) check.fail("a praise list is empty");
    const Object* page = check.scene.find(soalHijaiyahNamePrefix + "1");
    if (!page) { check.fail("page '" + soalHijaiyahNamePrefix + "1' is missing"); return; }
    for (int i = 0; i < 4; ++i) {
        const std::string answer(1, kAnswers[i]);
        const Object* a = check.scene.find(answer);
        const Object* choice = nullptr;
        for (const Object* c : page->children())
            if (c->name == kChoice + answer) choice = c;
        if (!a || !a->collider) check.fail("answer object '" + answer + "' is missing or cannot be tapped");
        if (!choice || !choice->sprite) check.fail("page has no choice picture '" + kChoice + answer + "'");
        if (a && choice) {
            // Depth is ignored. answerTiles() looks for the tapped picture within the same half
            // unit, so a choice further off would get no glow or shake.
            Vec3 d = choice->worldPosition() - a->worldPosition();
            if (std::hypot(d.x, d.y) > 0.5f) check.fail("choice '" + kChoice + answer + "' is not under its answer");
        }
    }
}

}  // namespace qa
