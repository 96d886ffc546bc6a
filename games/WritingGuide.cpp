/*
 * Runs a guided writing exercise, driven from update(). A change of the guide's sprite rebuilds
 * the marks and the pad-pixel copy of the strokes; after that the pad's lines are compared with
 * those already seen, and each finished stroke is judged together with the ones kept before it. A
 * miss starts a fade and a replay, a complete letter starts a wait that ends in the cheer. The
 * replay and the wait outlive the call that began them, so they carry the value of a counter and
 * give up once it has moved on. strokes_, onPad_ and misses share one index per guide stroke.
 */
#include "games/WritingGuide.h"

#include "engine/Scene.h"
#include "frame/Animate.h"
#include "frame/ChildRecord.h"
#include "frame/LanguageSetting.h"
#include "games/Drawing.h"
#include "games/GuidePath.h"
#include "games/StrokeFile.h"
#include "platform/Images.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qa {

namespace {

std::string offPicture(const std::string& id) { return "stroke file: letter '" + id + "' has a point off its picture"; }

}  // namespace

void WritingGuide::fields(Fields& f)
{
    f("guide", guide);
    f("pad", pad);
    f("board", board);
    f("strokesFile", strokesFile);
    f("pathTemplate", pathTemplate);
    f("startTemplate", startTemplate);
    f("numberTemplate", numberTemplate);
    f("penTemplate", penTemplate);
    f("clearButton", clearButton);
    f("crayons", crayons);
    f("audioCheer", audioCheer);
    f("star", star);
    f("padStars", padStars);
    f("starOn", starOn);
    f("starOff", starOff);
    f("startHere", startHere);
    f("dotHere", dotHere);
    f("slowly", slowly);
    f("replaySeconds", replaySeconds);
    f("slowSeconds", slowSeconds);
    f("settleSeconds", settleSeconds);
}

std::string WritingGuide::letterOf(const std::string& sprite)
{
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is kept.
    // Only the part up to the first underscore is dropped, so an id may itself contain
    // underscores.
    std::string file = sprite.substr(sprite.find_last_of('/') + 1);
    if (auto dot = file.rfind('.'); dot != std::string::npos) file.resize(dot);
    if (auto cut = file.find('_'); cut != std::string::npos) file.erase(0, cut + 1);
    return file;
}

void WritingGuide::start()
{
    if (pad)
        for (const auto& s : pad->scripts)
            if (auto* d = dynamic_cast<Drawing*>(s.get())) drawing_ = d;
    if (star) star->setWorldPosition(kOutOfView);
    showStars(0);
}

std::vector<StrokePoints> WritingGuide::strokesOf(const std::string& id) const
{
    const auto file = readStrokeFile(engine().platform().assets->readText(strokesFile).value_or(""));
    auto it = file.find(id);
    if (it == file.end()) return {};
    if (it->second.refused) engine().log(offPicture(id));
    return it->second.strokes;
}

Vec3 WritingGuide::onGuide(Vec2 p) const
{
    if (!guide || !guide->sprite) return kOutOfView;
    Vec2 size = engine().spriteSize(*guide.object);
    const Vec3 s = guide->worldScale(), at = guide->worldPosition();
    const float w = size.x * s.x, h = size.y * s.y;
    // Picture y runs down and world y up, hence the minus. For a picture 4 by 4 units centred at
    // (1, 2), the point (0.25, 0) lands at x = 1 - 2 + 1 = 0 and y = 2 + 2 - 0 = 4.
    return {at.x - w / 2 + p.x * w, at.y + h / 2 - p.y * h, 0};
}

Vec2 WritingGuide::padPoint(Vec3 world) const
{
    // Measured from the guide's middle, so guide strokes and drawn ink, both passed through here,
    // can be compared directly.
    const Vec3 at = guide ? guide->worldPosition() : Vec3{};
    return {(world.x - at.x) * Engine::kPixelsPerUnit, (world.y - at.y) * Engine::kPixelsPerUnit};
}

bool WritingGuide::onBoard(Vec3 world) const
{
    if (!board || !board->sprite) return true;
    const Vec2 size = engine().spriteSize(*board.object);
    const Vec3 s = board->worldScale(), at = board->worldPosition();
    return std::fabs(world.x - at.x) <= size.x * s.x / 2 && std::fabs(world.y - at.y) <= size.y * s.y / 2;
}

std::vector<Vec3> WritingGuide::arrowOf(const std::vector<Vec2>& curve) const
{
    // The arrow at the stroke's end points the way the curve arrives, seen over its last
    // third of a unit or so (the last piece of a smooth curve can be tiny).
    const Vec3 end = onGuide(curve.back());
    Vec3 before = end;
    // Walks back from the point before the last; when no point is 0.3 units away from the end, the
    // first point of the curve decides.
    for (std::size_t i = curve.size() - 1; i-- > 0;) {
        before = onGuide(curve[i]);
        if (std::hypot(end.x - before.x, end.y - before.y) >= 0.3f) break;
    }
    float dx = end.x - before.x, dy = end.y - before.y, len = std::hypot(dx, dy);
    // No direction, no arrow: the division below needs a length above 0.
    if (len <= 0) return {};
    dx /= len, dy /= len;
    const float l = 0.32f;
    // Two wings, set back from the tip by l and out to the sides by 0.6 l. For a stroke arriving
    // rightwards at (0, 0) they are (-0.32, -0.192) and (-0.32, 0.192).
    return {{end.x - l * dx + 0.6f * l * dy, end.y - l * dy - 0.6f * l * dx, 0}, end,
            {end.x - l * dx - 0.6f * l * dy, end.y - l * dy + 0.6f * l * dx, 0}};
}

Vec3 WritingGuide::numberPlace(const std::vector<Vec3>& starts, const std::vector<Vec3>& placed, std::size_t k)
{
    // Beside its start dot, up and to the left where there is room, else the first place around
    // the dot that keeps clear of the other dots and numbers (two dots of a letter can be close).
    constexpr float kRadius = 0.55f, kClear = 0.62f;
    const Vec3 at = starts[k];
    Vec3 best = at;
    float bestRoom = -1;
    for (int i = 0; i < 8; ++i) {
        // i = 0 to 7 gives 0, -1, 1, -2, 2, -3, 3 and -4 steps of 45 degrees, so the places swing
        // to both sides of up-left and go round the circle once.
        const float a = 2.43f + float(i % 2 ? -(i + 1) / 2 : i / 2) * 0.785398f;  // from up-left outwards
        const Vec3 c{at.x + kRadius * std::cos(a), at.y + kRadius * std::sin(a), 0};
        float room = 1e9f;
        for (std::size_t j = 0; j < starts.size(); ++j)
            if (j != k) room = std::min(room, std::hypot(c.x - starts[j].x, c.y - starts[j].y));
        for (const Vec3& n : placed) room = std::min(room, std::hypot(c.x - n.x, c.y - n.y));
        if (room >= kClear) return c;
        if (room > bestRoom) best = c, bestRoom = room;
    }
    return best;
}

void WritingGuide::showLetter(const std::string& id)
{
    Engine& e = engine();
    for (Object* m : marks_) e.destroy(m);
    marks_.clear();
    strokes_.clear();
    // Ends replays and pulses that still point at the start dots just destroyed.
    ++shown_;
    // Set even when the letter turns out to have no strokes, so that update() does not rebuild it
    // at every call.
    letter = id;
    auto make = [&](const ObjectRef& templ, Vec3 at) -> Object* {
        if (!templ) return nullptr;
        Object* o = e.instantiate(*templ.object, at);
        if (o) {
            o->active = true;
            marks_.push_back(o);
        }
        return o;
    };
    const std::vector<StrokePoints> strokes = strokesOf(id);
    std::vector<Vec3> starts;
    // All start dots are worked out before the first number is placed, because a number must also
    // keep clear of dots that come later. Each stroke needs at least one point here.
    for (const StrokePoints& stroke : strokes) starts.push_back(onGuide(stroke.front()));
    std::vector<Vec3> numbers;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        GuideStroke& shown = strokes_.emplace_back();
        const std::vector<Vec2> curve = smoothStroke(strokes[k]);
        for (Vec2 p : curve) shown.curve.push_back(onGuide(p));
        if (curve.size() > 1) {
            if (Object* path = make(pathTemplate, {0, 0, 0}); path && path->line) path->line->vertices = shown.curve;
            shown.arrow = arrowOf(curve);
            if (Object* arrow = make(pathTemplate, {0, 0, 0}); arrow && arrow->line && !shown.arrow.empty()) {
                arrow->line->width *= 1.4f;
                arrow->line->vertices = shown.arrow;
            }
        }
        shown.start = make(startTemplate, starts[k]);
        numbers.push_back(numberPlace(starts, numbers, k));
        if (Object* n = make(numberTemplate, numbers.back()); n && n->text) n->text->text = std::to_string(k + 1);
    }
    onPad_.clear();
    for (const GuideStroke& s : strokes_) {
        StrokePoints& p = onPad_.emplace_back();
        for (Vec3 w : s.curve) p.push_back(padPoint(w));
    }
    // Must come after onPad_ is filled: the misses get one counter per stroke in it.
    resetAttempt(true);
}

void WritingGuide::resetAttempt(bool freshStart)
{
    // A fresh start (another letter, or the pad cleared after the letter was written) forgets
    // the misses; clearing the pad half way keeps them, so the stars still tell how it went.
    seen_.clear();
    kept_.clear();
    check = {};
    // Moving both counters on makes a waiting settle() and a running replay end by themselves.
    ++attempts_;
    ++replays_;
    if (freshStart) {
        misses.assign(onPad_.size(), 0);
        helped = slowShown = cheered = false;
        stars = 0;
        showStars(0);
    }
}

void WritingGuide::followInk(Drawing& drawing)
{
    const auto& lines = drawing.gestureLinesRenderer;
    auto onPadNow = [&](Object* o) { return std::find(lines.begin(), lines.end(), o) != lines.end(); };
    // Strokes that fade are taken out of kept_ by missed() before they leave the pad, so a kept
    // one that is gone counts as a wipe.
    if (std::any_of(kept_.begin(), kept_.end(), [&](Object* o) { return !onPadNow(o); })) {
        resetAttempt(cheered);  // wiped
        return;
    }
    // A later stroke may get the address of a destroyed one, and a stale entry here would make it
    // pass for judged.
    std::erase_if(seen_, [&](Object* o) { return !onPadNow(o); });  // faded away
    const bool held = engine().input().mouseHeld;
    if (held && engine().input().mouseDown) ++attempts_;  // another stroke begins: no star yet
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Object* stroke = lines[i];
        // The stroke still being drawn is the last line and the pad's current one; it is left for
        // a later call, when it is complete.
        const bool growing = i + 1 == lines.size() && held && stroke == drawing.currentGestureLineRenderer;
        if (growing || std::find(seen_.begin(), seen_.end(), stroke) != seen_.end()) continue;
        seen_.push_back(stroke);
        judge(drawing, stroke);
    }
}

void WritingGuide::judge(Drawing& drawing, Object* stroke)
{
    if (cheered || !stroke->line || stroke->line->vertices.empty()) return;  // written: more ink is the child's own
    // Only the first point decides, so a stroke that runs off the board still counts.
    if (!onBoard(stroke->line->vertices.front())) return;  // a tap on a crayon or a button
    kept_.push_back(stroke);
    std::vector<StrokePoints> drawn;
    for (Object* o : kept_) {
        StrokePoints& p = drawn.emplace_back();
        for (const Vec3& v : o->line->vertices) p.push_back(padPoint(v));
    }
    check = checkLetter(onPad_, drawn);
    const StrokeResult& r = check.strokes.back();
    // Moved on before settle() is given the number, so an older wait ends and the new one holds
    // the current value.
    ++attempts_;
    if (r.verdict == StrokeVerdict::miss) {
        missed(drawing, stroke, r);
    } else if (check.complete) {
        startCoroutine(settle(attempts_));
    } else if (r.verdict == StrokeVerdict::ok && std::size_t(check.next()) < strokes_.size()) {
        // The next stroke's start dot calls a little.
        const unsigned shown = shown_;
        startCoroutine(pulse(engine(), strokes_[std::size_t(check.next())].start, 0.35f, 0.4, [this, shown] { return shown_ == shown; }));
    }
}

void WritingGuide::missed(Drawing& drawing, Object* stroke, const StrokeResult& r)
{
    helped = true;
    engine().log("writing: " + letter + ": a stroke missed (" + whyName(r.why) + "), stroke " +
                 std::to_string(r.guideStroke + 1) + " wanted");
    std::vector<Object*> fading{stroke};
    const bool anotherLetter = r.why == StrokeWhy::extra || r.why == StrokeWhy::dot;
    if (anotherLetter) {
        // A stroke more than the letter has, or a dot where it has none: what was drawn is
        // another letter (its sibling), so all of it goes, and the guide starts the letter again.
        fading = kept_;
        kept_.clear();
        check = checkLetter(onPad_, {});
    } else {
        kept_.pop_back();
        check.strokes.pop_back();
    }
    for (Object* o : fading) startCoroutine(fadeStroke(*this, drawing, o, 0.5));
    const std::size_t k = anotherLetter ? 0 : std::size_t(r.guideStroke);
    // A letter without strokes has no misses to count and nothing to replay.
    if (k >= strokes_.size()) return;
    // Counted per stroke: the first miss gives 1 and the quick replay, the second gives 2 and the
    // slow one, as does each later miss until a fresh start.
    const bool slow = ++misses[k] >= 2;
    slowShown = slowShown || slow;
    const bool dot = strokes_[k].curve.size() < 2;
    say(slow && !dot ? slowly : dot ? dotHere : startHere);
    const unsigned replay = ++replays_, shown = shown_;
    ReplayLook look{pathTemplate.object, penTemplate.object};
    startCoroutine(replayStroke(*this, look, strokes_[k], slow ? slowSeconds : replaySeconds,
                                [this, replay, shown] { return replays_ == replay && shown_ == shown; }));
}

void WritingGuide::say(const Spoken& clip)
{
    const Clip& c = LanguageSetting::isEnglish() ? clip.english : clip.indo;
    if (c.empty()) return;
    setClip(gameObject(), c);
    engine().play(gameObject());
}

void WritingGuide::showStars(int count)
{
    for (std::size_t i = 0; i < padStars.size(); ++i) {
        Object* s = padStars[i].object;
        if (!s) continue;
        // With count 2 and three stars, the first two get starOn and the third starOff; count 0
        // hides them all.
        s->active = count > 0;
        if (s->sprite) s->sprite->sprite = int(i) < count ? starOn.path : starOff.path;
    }
}

Sequence WritingGuide::settle(unsigned attempt)
{
    co_await seconds(settleSeconds);
    // attempts_ moves on when a stroke begins or is judged and when the attempt is reset, so an
    // unchanged number means none of these happened during the wait.
    if (attempt != attempts_ || cheered || !check.complete) co_return;  // another stroke came, or a wipe
    cheered = true;
    // One miss on each of two strokes leaves 2 stars; two misses on the same stroke leave 1.
    stars = slowShown ? 1 : helped ? 2 : 3;
    startCoroutine(cheer());
}

void WritingGuide::pickCrayon(Object& picked)
{
    for (const Crayon& c : crayons) {
        Object* o = engine().find(c.name);
        if (!o) continue;
        const bool chosen = o == &picked;
        // The crayon in use stands a little higher than the others.
        o->localPosition.y = chosen ? 0.25f : 0.0f;
        // The colour goes into the pad's line prefab, not into the strokes already on the pad. A
        // crayon with fewer than three colour values is raised but leaves the ink as it was.
        if (chosen && c.color.size() >= 3 && drawing_ && drawing_->lineRendererPrefab && drawing_->lineRendererPrefab->line)
            drawing_->lineRendererPrefab->line->color = {c.color[0], c.color[1], c.color[2], 1};
    }
}

Sequence WritingGuide::cheer()
{
    Engine& e = engine();
    ChildRecord::written(e, letter, stars);
    e.log("writing: " + letter + " written, " + std::to_string(stars) + (stars == 1 ? " star" : " stars"));
    showStars(stars);
    if (!audioCheer.empty()) {
        setClip(gameObject(), audioCheer);
        e.play(gameObject());
    }
    if (!star) co_return;
    star->setWorldPosition(guide ? Vec3{guide->worldPosition().x, guide->worldPosition().y, 0} : Vec3{});
    startCoroutine(Animate(e, star.object, 0.4f, 0.5f));
    co_await seconds(1.3);
    star->setWorldPosition(kOutOfView);
}

void WritingGuide::update()
{
    if (guide && guide->sprite) {
        // The sprite is compared at every update, so whatever changes the guide picture need not
        // tell this script. It comes before followInk(), so that ink is judged against the letter
        // now shown.
        std::string id = letterOf(guide->sprite->sprite);
        if (id != letter) showLetter(id);
    }
    if (drawing_) followInk(*drawing_);

    Tap tap = engine().tapTest();
    if (!tap.hit || !tap.released) return;
    if (tap.hit->name == clearButton) {
        // Only raises the flag here; the attempt is reset when followInk() finds the kept strokes
        // gone.
        Drawing::clear = true;
        startCoroutine(PressBounce(engine(), tap.hit));
        return;
    }
    for (const Crayon& c : crayons)
        if (tap.hit->name == c.name) pickCrayon(*tap.hit);
}

void WritingGuide::checkStrokes(ContentCheck& check, const std::string& picture, const std::string& id,
                                const nlohmann::json& strokes)
{
    // Each stroke's curve keeps to the letter as the font draws it: within a few pixels of the
    // guide's ink all along (the guide's outline already stands a little outside the letter).
    constexpr int kOffInk = 4;
    auto image = decodeImage(check.assets.filePath(picture));
    std::optional<GuideInk> ink;
    // Without a decoded picture only the points' ranges are checked.
    if (image && image->rgba) ink.emplace(image->w, image->h, image->rgba.get());
    int number = 0;
    for (const auto& stroke : strokes) {
        ++number;
        std::vector<Vec2> points;
        // A stroke that is not an array is replaced by one null point, which onPicture() refuses,
        // so it fails like a bad point.
        for (const auto& p : stroke.is_array() ? stroke : nlohmann::json::array({nullptr})) {
            if (!onPicture(p)) {
                check.fail(offPicture(id));
                return;
            }
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        if (!ink || points.empty()) continue;
        // Distances up to 4 pixels pass, one of 7.6 is reported as 8, and anything above 12 only
        // as "more than 12".
        const float off = ink->farthest(smoothStroke(points), 3 * kOffInk);
        if (off > kOffInk)
            check.fail("stroke file: letter '" + id + "' stroke " + std::to_string(number) + " leaves the letter by " +
                       (off > 3 * kOffInk ? "more than " + std::to_string(3 * kOffInk) : std::to_string(int(std::lround(off)))) +
                       " pixels");
    }
}

void WritingGuide::checkContent(ContentCheck& check) const
{
    if (!guide || !guide->sprite) check.fail("guide needs an object with a sprite");
    if (!pad) check.fail("pad is not set");
    if (!pathTemplate || !pathTemplate->line) check.fail("pathTemplate needs an object with a line");
    auto text = check.assets.readText(strokesFile);
    std::string error;
    auto doc = text ? parseJson(*text, error) : std::nullopt;
    if (!doc) {
        check.fail("stroke file '" + strokesFile + "' cannot be read" + (error.empty() ? "" : ": " + error));
        return;
    }
    // Every guide picture has its strokes, and every point lies on the picture.
    static const std::string kImages[] = {".png"};
    // The folder is that of the guide's own sprite, "menulis/05_5_ja.png" giving "menulis", so the
    // pictures beside it are checked too, not just the one set.
    std::string folder = guide && guide->sprite ? guide->sprite->sprite.substr(0, guide->sprite->sprite.rfind('/')) : "";
    for (const auto& picture : check.assets.list(folder, kImages)) {
        const std::string id = letterOf(picture);
        bool found = false;
        if (doc->contains("letters") && (*doc)["letters"].is_array())
            for (const auto& entry : (*doc)["letters"]) {
                if (!entry.is_object() || entry.value("id", std::string()) != id) continue;
                found = entry.contains("strokes") && entry["strokes"].is_array() && !entry["strokes"].empty();
                if (found) checkStrokes(check, picture, id, entry["strokes"]);
            }
        if (!found) check.fail("stroke file '" + strokesFile + "' has no strokes for '" + id + "'");
    }
}

}  // namespace qa
