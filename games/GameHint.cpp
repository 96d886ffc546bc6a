/*
 * Moves a pointing hand over a game screen through a set of coroutines. On opening, start decides
 * whether this visit gets a hint; play then finds the two objects by name and times the glides and
 * taps. The flag running_ is shared by them all: the frame loops test it on every pass, so a press
 * seen in update ends them by clearing it. For drag hints update also adds up the idle time and
 * can start play again.
 */
#include "games/GameHint.h"

#include "games/Dragdrop.h"

#include <algorithm>
#include <cmath>

namespace qa {

namespace {
constexpr float kPi = 3.14159265f;
const Vec3 kTip{0.35f, -0.85f, 0};  // from the hand's centre to its fingertip, which touches
}  // namespace

void GameHint::fields(Fields& f)
{
    f.choice("kind", kind, {{"cards", Kind::cards}, {"drag", Kind::drag}});
    f("first", first);
    f("second", second);
    f("ghost", ghost);
    f("delay", delay);
    f("sameVisitFrom", sameVisitFrom);
    f("pairs", pairs);
    f("again", again);
}

// The first pair with both objects found settles the answer. If its piece is already a child of
// its box, which is how Dragdrop::onEndDrag leaves a piece the box took, there is no move and
// later pairs are not tried.
std::optional<GameHint::Move> GameHint::moveInView() const
{
    if (pairs.empty()) return Move{first, second};
    for (const Move& m : pairs) {
        Object* piece = engine().find(m.first);
        Object* box = engine().find(m.second);
        if (piece && box) return piece->parent() == box ? std::nullopt : std::optional<Move>(m);
    }
    return std::nullopt;
}

bool GameHint::visitBegins() const
{
    const std::string& here = engine().sceneName();
    const std::string& from = engine().previousSceneName();
    const bool replay = from == here || std::find(sameVisitFrom.begin(), sameVisitFrom.end(), from) != sameVisitFrom.end();
    // Coming from a replay screen is not enough: shownIn must also name this screen, so a hint
    // last shown in another game does not suppress this one.
    return !(replay && shownIn == here);
}

void GameHint::start()
{
    gameObject().setWorldPosition(kOutOfView);
    if (ghost) ghost->setWorldPosition(kOutOfView);
    if (!visitBegins()) return;
    // Noted before the hand moves, so a hint cut short by a press still counts as this visit's
    // hint.
    shownIn = engine().sceneName();
    // Set before the delay runs, so a press during the delay cancels the hint: play tests the flag
    // once its wait is over.
    running_ = true;
    startCoroutine(play(delay));
}

void GameHint::update()
{
    const bool pressing = engine().pointer().pressed || engine().pointer().held;
    if (running_ && pressing) stop();
    if (pressing || running_) {
        still_ = 0;
        return;
    }
    still_ += engine().deltaTime();
    // The lookup comes last and so runs only when the time is up. If there is no move then, still_
    // keeps growing and the hint appears as soon as a move exists.
    if (kind == Kind::drag && again > 0 && still_ >= again && moveInView()) {
        still_ = 0;
        running_ = true;
        startCoroutine(play(0));
    }
}

void GameHint::stop()
{
    running_ = false;
    gameObject().setWorldPosition(kOutOfView);
    if (ghost) ghost->setWorldPosition(kOutOfView);
    // A card caught in mid-hop is put down at once, without waiting for tapOn to resume.
    if (hopping_) hopping_->motionOffset.y = 0;
    hopping_ = nullptr;
}

// Places the fingertip, not the hand's centre, on the target: for a target at (2, 1) the centre
// goes to (1.65, 1.85).
void GameHint::handAt(Vec3 target) { gameObject().setWorldPosition(target - kTip); }

Sequence GameHint::glide(Vec3 from, Vec3 to, float time, Object* carried)
{
    for (float t = 0; running_ && t < 1 && engine().deltaTime() > 0; t += engine().deltaTime() / time) {
        // Eases in and out: t = 0.25 gives k of about 0.15, t = 0.5 gives 0.5, so the hand is slow
        // at both ends and fastest midway.
        float k = 0.5f - 0.5f * std::cos(kPi * t);
        Vec3 at{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z};
        handAt(at);
        if (carried) carried->setWorldPosition(at);
        co_await endOfFrame();
    }
}

// The hand presses (it shrinks a little) and the card hops, as a card does that is tapped.
Sequence GameHint::tapOn(Object* target)
{
    Object& hand = gameObject();
    const Vec3 size = hand.localScale;
    hopping_ = target;
    for (float t = 0; running_ && t < 1 && engine().deltaTime() > 0; t += engine().deltaTime() / 0.3f) {
        // Rises from 0 to 1 and falls back: halfway through, the hand is at 85% of its size and
        // the card is 0.18 up.
        float press = std::sin(kPi * t);
        hand.localScale = {size.x * (1 - 0.15f * press), size.y * (1 - 0.15f * press), size.z};
        if (target) target->motionOffset.y = 0.18f * press;
        co_await endOfFrame();
    }
    // Reached also when a press ends the loop early; stop does not restore the hand's scale
    // itself.
    hand.localScale = size;
    if (target) target->motionOffset.y = 0;
    hopping_ = nullptr;
}

Sequence GameHint::play(float after)
{
    if (after > 0) co_await seconds(after);
    const std::optional<Move> move = moveInView();
    Object* a = move ? engine().find(move->first) : nullptr;
    Object* b = move ? engine().find(move->second) : nullptr;
    // Calling stop here also clears running_ when an object is not found, so update can count idle
    // time again.
    if (!running_ || !a || !b) { stop(); co_return; }
    const Vec3 from = a->worldPosition() + Vec3{1.5f, -2.5f, 0};
    if (kind == Kind::cards) {
        startCoroutine(glide(from, a->worldPosition(), 0.5f));
        co_await seconds(0.5);
        if (running_) startCoroutine(tapOn(a));
        // Longer than the 0.3-second tap, so the first card is down before the hand leaves it.
        co_await seconds(0.4);
        if (running_) startCoroutine(glide(a->worldPosition(), b->worldPosition(), 0.45f));
        co_await seconds(0.45);
        if (running_) startCoroutine(tapOn(b));
        co_await seconds(0.5);
    } else {
        startCoroutine(glide(from, a->worldPosition(), 0.5f));
        co_await seconds(0.6);
        // Stays null without a usable ghost or piece image, and the hand then makes the trip
        // alone.
        Object* carried = nullptr;
        if (running_ && ghost && ghost->sprite && a->sprite) {
            carried = ghost.object;
            ghost->sprite->sprite = a->sprite->sprite;
            ghost->sprite->size = a->sprite->size;
            ghost->localScale = a->worldScale();
            ghost->sprite->color.a = 0.6f;
        }
        if (running_) startCoroutine(glide(a->worldPosition(), b->worldPosition(), 0.9f, carried));
        // The glide takes 0.9 seconds, so hand and ghost rest on the box for about 0.2 before they
        // vanish.
        co_await seconds(1.1);
    }
    stop();
}

void GameHint::checkContent(ContentCheck& check) const
{
    if (!gameObject().sprite) check.fail("its object needs the hand's sprite");
    if (gameObject().collider) check.fail("its hand must take no taps (no collider)");
    if (first.empty() || second.empty()) check.fail("needs the two objects it points at (first, second)");
    for (const auto& screen : sameVisitFrom)
        if (!check.assets.exists("scenes/" + screen + ".json")) check.fail("sameVisitFrom names no screen: '" + screen + "'");
    if (kind == Kind::drag && (!ghost || ghost->collider)) check.fail("a drag hint needs a ghost object that takes no taps");
    // The move a hint shows is one the box takes: a child who copies it is not sent back.
    std::vector<Move> moves = pairs;
    if (kind == Kind::drag && moves.empty()) moves.push_back({first, second});
    // A cards hint gets an empty list here, since its two objects need be neither piece nor box.
    for (const Move& m : kind == Kind::drag ? moves : std::vector<Move>{}) {
        const Object* piece = check.scene.find(m.first, true);
        const Object* box = check.scene.find(m.second, true);
        const auto* dragged = piece ? piece->script<Dragdrop>() : nullptr;
        const auto* target = box ? box->script<droplocation>() : nullptr;
        if (!dragged || !target) check.fail("the hint's move '" + m.first + "' to '" + m.second + "' needs a piece and a box");
        else if (dragged->type != target->type) check.fail("the hint drags '" + m.first + "', which '" + m.second + "' refuses");
    }
}

}  // namespace qa
