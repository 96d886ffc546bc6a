/*
 * Drives a quiz run from its first question to the result screen. generateSoal() poses a question
 * or ends the run; update() turns a tap into a praise or wrong-answer sequence, and the praise
 * sequence calls generateSoal() again, which closes the loop. boolPauseButton ties it together:
 * update() sets it, the sound sequences clear it, and the visual sequences watch it to know when
 * to undo their tints and the cross. A quiz must call recordPagePositions() before its first
 * openPage(), and its poseSoal() must set jawabanBenar.
 */
#include "quiz/QuizEngine.h"

#include "base/Assert.h"
#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "engine/SpriteInk.h"
#include "frame/Animate.h"
#include "frame/ChildRecord.h"
#include "frame/GUIScale.h"
#include "frame/LanguageSetting.h"
#include "quiz/Scoreboard.h"

#include <algorithm>
#include <cmath>

namespace qa {

void QuizEngine::clipFields(Fields& f)
{
    f("audioClipDefault", audioClipDefault);
    f("audioJawabanBenarIndo", audioJawabanBenarIndo);
    f("audioJawabanBenarEnglish", audioJawabanBenarEnglish);
    f("audioJawabanSalah", audioJawabanSalah);
}

// The list is copied once, so a language change during the run leaves the praise as it was until
// this is called again.
bool QuizEngine::choosePraise()
{
    bool indonesian = LanguageSetting::isIndonesian();
    audioJawabanBenar = indonesian ? audioJawabanBenarIndo : audioJawabanBenarEnglish;
    return indonesian;
}

Object* QuizEngine::page(int n) const { return engine().find(soalHijaiyahNamePrefix + std::to_string(n)); }

// Must run while the pages still stand where the scene put them: openPage() hides pages by moving
// them, and a later reading would record the hidden place. A missing page keeps kOutOfView and is
// only logged.
void QuizEngine::recordPagePositions()
{
    int count = entryCount();
    vectorTransformPosition.assign(std::size_t(count), kOutOfView);
    for (int i = 0; i < count; ++i) {
        if (Object* p = page(i + 1)) vectorTransformPosition[std::size_t(i)] = p->worldPosition();
        else engine().log("quiz page " + soalHijaiyahNamePrefix + std::to_string(i + 1) + " is missing");
    }
}

void QuizEngine::openPage(int p)
{
    for (int n = 1; n <= entryCount(); ++n) {
        Object* o = page(n);
        if (!o) continue;
        o->setWorldPosition(n == p ? vectorTransformPosition[std::size_t(p - 1)] : kOutOfView);
    }
}

void QuizEngine::playQuestion(const Clip& clip)
{
    if (clip.empty()) return;
    setClip(gameObject(), clip);
    startCoroutine(playSoundThenSetDefault());
}

// The current entry is ruled out as well as the asked ones. nomorCurrentSoal starts at 0, so with
// entries 0 to 2 and that start value the first draw is 1 or 2; after it, entry 0 is open too.
bool QuizEngine::hasFreshSoal() const
{
    for (int r = 0; r < entryCount(); ++r)
        if (r != nomorCurrentSoal && std::find(latestSoal.begin(), latestSoal.end(), r) == latestSoal.end()) return true;
    return false;
}

// Draws again until a fresh entry comes up, so the upper bound is exclusive and at least one fresh
// entry must exist.
int QuizEngine::getRandomSoal()
{
    // generateSoal asks only while hasNextSoal(); without a fresh entry the draw would never end.
    QA_ASSERT(hasFreshSoal());
    if (!hasFreshSoal()) return nomorCurrentSoal;
    int count = entryCount();
    for (;;) {
        int r = engine().randomRange(0, count);
        if (r != nomorCurrentSoal && std::find(latestSoal.begin(), latestSoal.end(), r) == latestSoal.end()) return r;
    }
}

void QuizEngine::generateSoal()
{
    // Raised even when the run ends here, which also lets showRightAnswer() see that its question
    // is over.
    ++nomorSoal;
    // A scene with fewer entries than questions ends after its last fresh entry.
    if (nomorSoal > totalSoal || !hasNextSoal()) {
        endRun();
        return;
    }
    int k = nextSoal();
    // Set before poseSoal(), so that hooks called from there already see the new entry as the
    // current one.
    nomorCurrentSoal = k;
    latestSoal.push_back(k);
    poseSoal(k);
    engine().log("Soal ke: " + std::to_string(loggedNumber(k)));
}

void QuizEngine::endRun()
{
    // Counts the questions really posed, as nomorSoal is already one past the last. With totalSoal
    // 10 and only 7 fresh entries, the result is given out of 7.
    int asked = int(latestSoal.size());
    Scoreboard::mode = Scoreboard::QUIZ;
    Scoreboard::scoreBenar = scoreBenar;
    Scoreboard::scoreSalah = scoreSalah;
    Scoreboard::totalSoal = std::min(totalSoal, asked);
    Scoreboard::previousScene = engine().sceneName();
    ChildRecord::quizFinished(engine(), engine().sceneName(), scoreBenar, scoreSalah, Scoreboard::totalSoal,
                              Scoreboard::starsFor(Scoreboard::QUIZ, scoreBenar, scoreSalah, Scoreboard::totalSoal));
    runEnded();
    engine().loadScene("Scoreboard");
}

// Every tap is dropped while boolPauseButton is set, so one answer finishes its sound before
// another can count.
void QuizEngine::update()
{
    Tap tap = engine().tapTest();
    if (!tap.hit) return;
    // The name is searched for inside "abcd", and an empty name would be found at once, hence the
    // second test.
    if (availableAnswer.find(tap.hit->name) == std::string::npos || tap.hit->name.empty()) return;
    if (!tap.released || boolPauseButton) return;
    boolPauseButton = true;
    const bool right = tap.hit->name == jawabanBenar;
    answerTapped(tap.hit->name, right);
    if (right) {
        startCoroutine(playSoundThenGenerateSoal());
        startCoroutine(showRightAnswer(answerTiles(*tap.hit), nomorSoal));
    } else {
        startCoroutine(playWrongAnswerSoundThenSetDefault());
        // Built before the two calls below because showCross() needs the first tile's position
        // before the list is moved away.
        std::vector<Object*> tiles = answerTiles(*tap.hit);
        startCoroutine(showCross(tiles.empty() ? tap.hit->worldPosition() : tiles.front()->worldPosition()));
        startCoroutine(showWrongAnswer(std::move(tiles)));
    }
}

void QuizEngine::answerTapped(const std::string& /*answer*/, bool right)
{
    if (std::string letter = letterOf(nomorCurrentSoal); !letter.empty()) ChildRecord::answered(engine(), letter, right);
}

// The card goes in first, so tiles.front() is the card where the screen has one; the star and the
// cross start from it. The choice picture is found by its place, within half a unit of the answer,
// not by its name.
std::vector<Object*> QuizEngine::answerTiles(const Object& answer) const
{
    std::vector<Object*> tiles;
    if (Object* card = engine().find("card_" + answer.name)) tiles.push_back(card);
    if (Object* shown = page(nomorCurrentSoal + 1))
        for (Object* c : shown->children()) {
            Vec3 d = c->worldPosition() - answer.worldPosition();
            if (c->sprite && std::hypot(d.x, d.y) < 0.5f) tiles.push_back(c);
        }
    return tiles;
}

namespace {

// Restores the tiles' colours when the glow or dimming ends (or the screen closes).
void restore(std::vector<std::pair<Object*, Color>>& tinted, const std::vector<Object*>& tiles)
{
    // Both feedback sequences share the tinted list, so entries of other tiles are left alone.
    // erase() already returns the next entry, which is why only the other branch steps on.
    for (auto it = tinted.begin(); it != tinted.end();)
        if (std::find(tiles.begin(), tiles.end(), it->first) != tiles.end()) {
            if (it->first->sprite) it->first->sprite->color = it->second;
            it = tinted.erase(it);
        } else {
            ++it;
        }
}

}  // namespace

// `question` is nomorSoal at the time of the tap. generateSoal() raises it half a second before
// the pause ends, so the glow does not linger on tiles that the next question may use again.
Sequence QuizEngine::showRightAnswer(std::vector<Object*> tiles, int question)
{
    Engine& e = engine();
    for (Object* t : tiles) {
        if (!t->sprite) continue;
        tinted_.emplace_back(t, t->sprite->color);
        t->sprite->color = {0.62f, 1.0f, 0.55f, 1};
        startCoroutine(Animate(e, t, 0.18f, 0.3f));
    }
    if (!tiles.empty()) startCoroutine(flyStar(tiles.front()->worldPosition()));
    // The glow lasts until the next question is posed.
    while (boolPauseButton && nomorSoal == question) co_await endOfFrame();
    restore(tinted_, tiles);
}

Sequence QuizEngine::showWrongAnswer(std::vector<Object*> tiles)
{
    Engine& e = engine();
    std::vector<Vec3> rest;
    for (Object* t : tiles) {
        // Stored for tiles without a sprite too, so that rest[i] always belongs to tiles[i].
        rest.push_back(t->localPosition);
        if (!t->sprite) continue;
        tinted_.emplace_back(t, t->sprite->color);
        t->sprite->color = {0.72f, 0.72f, 0.76f, 0.85f};
    }
    constexpr double kShake = 0.45;
    for (double t = 0; t < kShake; t += e.deltaTime()) {
        // Six swings a second that fade out evenly: at t = 1/24 s the sine is 1 and the fade about
        // 0.91, a shift of 0.109; halfway through, the reach is down to 0.06.
        float dx = 0.12f * float(std::sin(t * 2 * 3.14159265 * 6) * (1 - t / kShake));
        for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->localPosition = rest[i] + Vec3{dx, 0, 0};
        co_await endOfFrame();
        // With time standing still t would never reach kShake, so the shake is cut short.
        if (e.deltaTime() <= 0) break;
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->localPosition = rest[i];
    while (boolPauseButton) co_await endOfFrame();
    restore(tinted_, tiles);
}

// A clear cross over the tapped card, popping in, until the child may try again.
Sequence QuizEngine::showCross(Vec3 at)
{
    Engine& e = engine();
    if (!cross_) cross_ = e.find(names::feedback_cross);
    if (!cross_) co_return;
    // Kept from the first showing, so a scale left in the middle of growing is never taken for the
    // full size.
    if (!crossSize_) crossSize_ = cross_->localScale;
    const Vec3 size = *crossSize_;
    // Each showing takes a number. If a second one starts before the first has ended, the first
    // finds 2 instead of its own 1 and leaves the cross in place.
    const unsigned mine = ++crossShown_;
    cross_->setWorldPosition({at.x, at.y, at.z});
    constexpr double kGrow = 0.15;
    for (double t = 0; t < kGrow && e.deltaTime() > 0; t += e.deltaTime()) {
        float k = float(t / kGrow);
        // Rises to 1.25 at k = 0.7, then settles to 1: k = 0.35 gives 0.625 and k = 0.85 gives
        // 1.125.
        float grow = k < 0.7f ? 1.25f * k / 0.7f : 1.25f - 0.25f * (k - 0.7f) / 0.3f;
        cross_->localScale = {size.x * grow, size.y * grow, size.z};
        co_await endOfFrame();
    }
    cross_->localScale = size;
    while (boolPauseButton) co_await endOfFrame();
    if (crossShown_ == mine) cross_->setWorldPosition(kOutOfView);
}

Sequence QuizEngine::flyStar(Vec3 from)
{
    Engine& e = engine();
    if (!star_) star_ = e.find(names::feedback_star);
    Object* badge = e.find(names::badge_benar);
    if (!star_ || !badge) co_return;
    const Vec3 to = badge->worldPosition();
    const Vec3 size = star_->localScale;
    constexpr double kFlight = 0.6;
    for (double t = 0; t < kFlight; t += e.deltaTime()) {
        // The arc is zero at both ends and highest halfway, where the star is 1.6 units above the
        // straight line and 1.6 times its size.
        float k = float(t / kFlight), lift = 1.6f * std::sin(3.14159265f * k);
        star_->setWorldPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k + lift, from.z});
        float grow = 1 + 0.6f * std::sin(3.14159265f * k);
        star_->localScale = {size.x * grow, size.y * grow, size.z};
        co_await endOfFrame();
        if (e.deltaTime() <= 0) break;
    }
    star_->localScale = size;
    star_->setWorldPosition(kOutOfView);
    ++starsLanded_;  // the count goes up as the star arrives
    if (badge) startCoroutine(Animate(e, badge, 0.2f, 0.25f));
}

void QuizEngine::onGUI()
{
    GUIScale::ResizeGUI(engine());
    GuiStyle style;
    style.alignment = TextAlign::MiddleCenter;
    style.textColor = {0, 0, 0, 1};
    Gui& gui = engine().gui();
    // The style is passed by reference and may come back changed, so size and colour are set again
    // for the counts.
    drawQuestion(gui, style);
    // The counts, big and in the colours of their badges.
    style.fontSize = 60;
    style.textColor = {0.13f, 0.55f, 0.22f, 1};
    // The star usually lands before the praise ends and scoreBenar rises. Taking the larger shows
    // 3 when starsLanded_ is 3 and scoreBenar still 2, and the count still works on a screen
    // without a star.
    gui.label("scoreBenar", {113, 637, 100, 200}, std::to_string(std::max(scoreBenar, starsLanded_)), style);
    style.textColor = {0.86f, 0.24f, 0.24f, 1};
    gui.label("scoreSalah", {1125, 637, 100, 200}, std::to_string(scoreSalah), style);
}

Sequence QuizEngine::playSoundThenSetDefault()
{
    return PlaySoundThenSetDefault(*this, nullptr, audioClipDefault);
}

Sequence QuizEngine::playSoundThenGenerateSoal()
{
    Engine& e = engine();
    Object& self = gameObject();
    // The test generateSoal() will make after its increment, made ahead of time: on question 10 of
    // 10, 11 > 10 means the result screen is next.
    if (nomorSoal + 1 > totalSoal || !hasNextSoal()) e.expectScene("Scoreboard");  // the run ends after this sound
    double wait = 0;
    if (!audioJawabanBenar.empty()) {
        int j = e.randomRange(0, int(audioJawabanBenar.size()));
        setClip(self, audioJawabanBenar[std::size_t(j)]);
        e.play(self);
        wait = e.clipLength(audioJawabanBenar[std::size_t(j)].path);
    }
    co_await seconds(wait + 0.5);
    // Must come before generateSoal(), because endRun() copies the score from there.
    ++scoreBenar;
    setClip(self, audioClipDefault);
    generateSoal();
    co_await seconds(0.5);
    // Taps stay locked for half a second after the new question appears.
    boolPauseButton = false;
}

Sequence QuizEngine::playWrongAnswerSoundThenSetDefault()
{
    Engine& e = engine();
    Object& self = gameObject();
    setClip(self, audioJawabanSalah);
    e.play(self);
    co_await seconds(e.clipLength(audioJawabanSalah.path));
    setClip(self, audioClipDefault);
    // Each wrong tap counts, so one question can add several. No new question is posed; clearing
    // the pause below lets the child try the same one again.
    ++scoreSalah;
    co_await seconds(0.5);
    boolPauseButton = false;
}

void QuizEngine::checkEntriesAndPraise(ContentCheck& check, int entries) const
{
    if (entries != totalSoal)
        check.fail("has " + std::to_string(entries) + " question entries; the quiz asks " + std::to_string(totalSoal));
    if (audioJawabanBenarIndo.empty() || audioJawabanBenarEnglish.empty()) check.fail("a praise list is empty");
}

void QuizEngine::checkChoices(ContentCheck& check, int pages, const std::function<std::string(int)>& key,
                              const std::function<std::string(int, const Object&)>& expected) const
{
    PictureCheck pictures(check);
    for (int n = 1; n <= pages; ++n) {
        std::string name = soalHijaiyahNamePrefix + std::to_string(n);
        const Object* pageObject = check.scene.find(name);
        // A missing page spoils only itself, so the check goes on; the answer objects serve all
        // pages, so a missing one ends it.
        if (!pageObject) { check.fail("page '" + name + "' is missing"); continue; }
        const std::string want = expected(n, *pageObject);
        for (char answer : std::string("abcd")) {
            const Object* a = check.scene.find(std::string(1, answer));
            if (!a) { check.fail("answer object '" + std::string(1, answer) + "' is missing"); return; }
            const Object* under = nullptr;
            for (const Object* c : pageObject->children()) {
                Vec3 d = c->worldPosition() - a->worldPosition();
                if (c->sprite && std::hypot(d.x, d.y) < 0.5f) under = c;
            }
            if (!under) { check.fail("page '" + name + "' has no choice under answer '" + answer + "'"); continue; }
            if (const Object* card = check.scene.find(std::string("card_") + answer))
                pictures.fitsOn(*under, *card, kChoiceMarginPx, "page '" + name + "', answer '" + answer + "'");
            bool shows = Sprite{under->sprite->sprite}.name() == want;
            // Together the two tests demand the wanted picture under key(n) and nowhere else: with
            // key "b", it must be under "b" and not under "a", "c" or "d".
            if (std::string(1, answer) == key(n) && !shows)
                check.fail("page '" + name + "': the choice under '" + key(n) + "' is not " + want);
            if (std::string(1, answer) != key(n) && shows)
                check.fail("page '" + name + "': answer '" + answer + "' also shows " + want);
        }
    }
}

}  // namespace qa
