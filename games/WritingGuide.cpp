/*
 * Turns the guide picture's name into a letter id, draws that letter's strokes over the picture
 * and measures how much of it the ink covers. Each frame update() compares the guide's sprite with
 * the letter shown; a change runs showLetter(), which replaces the marks and has the shape
 * measured. followInk() then feeds the new pieces of the pad's lines to the coverage and starts
 * cheer() once the share is reached. Stroke points are fractions of the picture; onGuide() takes
 * them into world units, where ink and samples are compared.
 */
#include "games/WritingGuide.h"

#include "engine/Scene.h"
#include "engine/SpriteInk.h"
#include "frame/Animate.h"
#include "frame/ChildRecord.h"
#include "games/Drawing.h"
#include "games/GuidePath.h"
#include "platform/Images.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qa {

namespace {

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // t is where p projects onto the segment, held to 0..1 so that a point past an end is measured
    // to that end: for (0, 0) to (4, 0), the point (6, 0) gives 1.5, held to 1, and a distance of
    // 2. A segment of zero length takes t = 0 and measures to a.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void GuideCoverage::setShape(std::vector<Vec2> samples, float reach)
{
    samples_ = std::move(samples);
    reach_ = reach;
    // Must follow the new samples: clearInk() sizes covered_ by samples_, and addSegment() uses
    // one index for both.
    clearInk();
}

void GuideCoverage::clearInk()
{
    covered_.assign(samples_.size(), 0);
    hit_ = 0;
    inked_ = false;
}

void GuideCoverage::addSegment(Vec2 a, Vec2 b)
{
    inked_ = true;
    for (std::size_t i = 0; i < samples_.size(); ++i)
        if (!covered_[i] && distanceToSegment(samples_[i], a, b) <= reach_) {
            // A sample adds to hit_ once, so going over the same place again does not raise the
            // share.
            covered_[i] = 1;
            ++hit_;
        }
}

void WritingGuide::fields(Fields& f)
{
    f("guide", guide);
    f("pad", pad);
    f("strokesFile", strokesFile);
    f("pathTemplate", pathTemplate);
    f("startTemplate", startTemplate);
    f("numberTemplate", numberTemplate);
    f("clearButton", clearButton);
    f("crayons", crayons);
    f("audioCheer", audioCheer);
    f("star", star);
    f("coverageToCheer", coverageToCheer);
}

// Cuts through the first underscore only: "05_5_ja" keeps its second one and gives "5_ja". Without
// a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is used.
std::string WritingGuide::letterOf(const std::string& sprite)
{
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
}

// Gives an empty list when the file is missing, does not parse or has no letters array. A refused
// stroke is left out while the letter's others stay, so the numbers shown count only the strokes
// kept.
std::vector<WritingGuide::Stroke> WritingGuide::strokesOf(const std::string& id) const
{
    std::vector<Stroke> out;
    auto text = engine().platform().assets->readText(strokesFile);
    std::string error;
    auto doc = text ? parseJson(*text, error) : std::nullopt;
    if (!doc || !doc->is_object() || !doc->contains("letters") || !(*doc)["letters"].is_array()) return out;
    for (const auto& entry : (*doc)["letters"]) {
        if (!entry.is_object() || entry.value("id", std::string()) != id || !entry.contains("strokes")) continue;
        bool refused = false;
        for (const auto& stroke : entry["strokes"]) {
            Stroke s;
            bool whole = stroke.is_array();
            if (whole)
                for (const auto& p : stroke) {
                    if (!onPicture(p)) {
                        whole = false;
                        break;
                    }
                    s.points.push_back({p[0].get<float>(), p[1].get<float>()});
                }
            // A stroke with a point off the picture would be drawn somewhere else, or the wrong way.
            if (whole && !s.points.empty()) out.push_back(std::move(s));
            refused = refused || !whole;
        }
        if (refused) engine().log(offPicture(id));
    }
    return out;
}

bool WritingGuide::onPicture(const nlohmann::json& p)
{
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    const double x = p[0].get<double>(), y = p[1].get<double>();
    return x >= 0 && x <= 1 && y >= 0 && y <= 1;  // false for NaN too
}

std::string WritingGuide::offPicture(const std::string& id) { return "stroke file: letter '" + id + "' has a point off its picture"; }

// Picture points run down from the top left while world y runs up, hence the minus on y; the
// guide's position is taken as the picture's centre. With a 4 by 4 guide at the origin, (0.25,
// 0.25) becomes (-1, 1).
Vec3 WritingGuide::onGuide(Vec2 p) const
{
    if (!guide || !guide->sprite) return kOutOfView;
    Vec2 size = engine().spriteSize(*guide.object);
    const Vec3 s = guide->worldScale(), at = guide->worldPosition();
    const float w = size.x * s.x, h = size.y * s.y;
    return {at.x - w / 2 + p.x * w, at.y + h / 2 - p.y * h, 0};
}

template <class Make>
void WritingGuide::addArrow(Make& make, const std::vector<Vec2>& curve) const
{
    // The arrow at the stroke's end points the way the curve arrives, seen over its last
    // third of a unit or so (the last piece of a smooth curve can be tiny).
    const Vec3 end = onGuide(curve.back());
    Vec3 before = end;
    // Walks back from the end until a point is at least 0.3 away; on a shorter curve, before ends
    // as the first point. If that coincides with the end there is no direction, and no arrow.
    for (std::size_t i = curve.size() - 1; i-- > 0;) {
        before = onGuide(curve[i]);
        if (std::hypot(end.x - before.x, end.y - before.y) >= 0.3f) break;
    }
    float dx = end.x - before.x, dy = end.y - before.y, len = std::hypot(dx, dy);
    if (len <= 0) return;
    dx /= len, dy /= len;
    const float l = 0.32f;
    if (Object* arrow = make(pathTemplate, {0, 0, 0}); arrow && arrow->line) {
        arrow->line->width *= 1.4f;
        // The barbs run back 0.32 along the stroke and 0.192 to either side: a stroke going right
        // to (0, 0) gets (-0.32, -0.192) and (-0.32, 0.192), with the tip as the middle vertex.
        arrow->line->vertices = {{end.x - l * dx + 0.6f * l * dy, end.y - l * dy - 0.6f * l * dx, 0}, end,
                                 {end.x - l * dx - 0.6f * l * dy, end.y - l * dy + 0.6f * l * dx, 0}};
    }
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
        // The whole-number factor runs 0, -1, 1, -2, 2, -3, 3, -4 in steps of 45 degrees, so the
        // eight tries fan out from about 139 degrees and go round the full circle.
        const float a = 2.43f + float(i % 2 ? -(i + 1) / 2 : i / 2) * 0.785398f;  // from up-left outwards
        const Vec3 c{at.x + kRadius * std::cos(a), at.y + kRadius * std::sin(a), 0};
        float room = 1e9f;
        // The number's own dot is skipped: it lies kRadius = 0.55 away, under kClear = 0.62, and
        // would rule out every place.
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
    // Set even when the letter has no strokes; otherwise update() would see a new id and rebuild
    // every frame.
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
    const std::vector<Stroke> strokes = strokesOf(id);
    std::vector<Vec3> starts;
    // All starts are worked out first, so that a number also keeps clear of the dots of later
    // strokes. front() relies on strokesOf() leaving out empty strokes.
    for (const Stroke& stroke : strokes) starts.push_back(onGuide(stroke.points.front()));
    std::vector<Vec3> numbers;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const std::vector<Vec2> curve = smoothStroke(strokes[k].points);
        if (curve.size() > 1) {
            if (Object* path = make(pathTemplate, {0, 0, 0}); path && path->line) {
                path->line->vertices.clear();
                for (Vec2 p : curve) path->line->vertices.push_back(onGuide(p));
            }
            addArrow(make, curve);
        }
        make(startTemplate, starts[k]);
        numbers.push_back(numberPlace(starts, numbers, k));
        if (Object* n = make(numberTemplate, numbers.back()); n && n->text) n->text->text = std::to_string(k + 1);
    }
    measureShape();
    cheered = false;
    followed_.clear();
}

void WritingGuide::measureShape()
{
    // The guide's shape: its picture sampled every few pixels where it shows anything.
    if (!guide || !guide->sprite || guide->sprite->sprite == shapeOf_) {
        coverage.clearInk();
        return;
    }
    // Remembered before decoding, so a picture that cannot be decoded is not tried again while it
    // stays the guide; it leaves no samples, and fraction() stays 0.
    shapeOf_ = guide->sprite->sprite;
    std::vector<Vec2> samples;
    if (auto image = decodeImage(engine().platform().assets->filePath(shapeOf_))) {
        constexpr int kStep = 6;
        const std::uint8_t* px = image->rgba.get();
        // Samples start 3 pixels in and lie 6 apart: a side of 100 gives 3, 9, ... 99, which is
        // 17. A pixel counts when its alpha, the fourth byte, is at least 12 of 255.
        for (int y = kStep / 2; y < image->h; y += kStep)
            for (int x = kStep / 2; x < image->w; x += kStep)
                if (px[(std::size_t(y) * image->w + x) * 4 + 3] >= 12) {
                    Vec3 w = onGuide({(x + 0.5f) / float(image->w), (y + 0.5f) / float(image->h)});
                    samples.push_back({w.x, w.y});
                }
    }
    float reach = 0.3f;
    if (drawing_ && drawing_->lineRendererPrefab && drawing_->lineRendererPrefab->line)
        reach = drawing_->lineRendererPrefab->line->width / 2 + 0.14f;
    coverage.setShape(std::move(samples), reach);
}

void WritingGuide::followInk(Drawing& drawing)
{
    const auto& strokes = drawing.gestureLinesRenderer;
    // This test must come before the resize below, which would hide that the pad now has fewer
    // lines.
    if (strokes.size() < followed_.size()) {  // wiped
        followed_.clear();
        coverage.clearInk();
        cheered = false;
    }
    followed_.resize(strokes.size(), 0);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (!strokes[i]->line) continue;
        const auto& v = strokes[i]->line->vertices;
        for (std::size_t k = followed_[i]; k < v.size(); ++k) {
            // The first vertex pairs with itself, so a lone dot still inks; later ones join on to
            // the last vertex measured. With 3 followed and 5 present, the segments are 2-3 and
            // 3-4.
            const Vec3& a = v[k == 0 ? 0 : k - 1];
            coverage.addSegment({a.x, a.y}, {v[k].x, v[k].y});
        }
        followed_[i] = v.size();
    }
    if (!cheered && coverage.fraction() >= coverageToCheer) {
        cheered = true;
        startCoroutine(cheer());
    }
}

void WritingGuide::pickCrayon(Object& picked)
{
    for (const Crayon& c : crayons) {
        Object* o = engine().find(c.name);
        if (!o) continue;
        const bool chosen = o == &picked;
        // The crayon in use stands a little higher than the others.
        o->localPosition.y = chosen ? 0.25f : 0.0f;
        // A colour with fewer than three parts still lifts the crayon but leaves the ink as it is.
        if (chosen && c.color.size() >= 3 && drawing_ && drawing_->lineRendererPrefab && drawing_->lineRendererPrefab->line)
            drawing_->lineRendererPrefab->line->color = {c.color[0], c.color[1], c.color[2], 1};
    }
}

Sequence WritingGuide::cheer()
{
    Engine& e = engine();
    // Recorded before the sound and the star, so the letter counts even when neither is set.
    ChildRecord::written(e, letter);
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
        std::string id = letterOf(guide->sprite->sprite);
        if (id != letter) showLetter(id);
    }
    if (drawing_) followInk(*drawing_);

    Tap tap = engine().tapTest();
    if (!tap.hit || !tap.released) return;
    if (tap.hit->name == clearButton) {
        // Only raises the flag; the coverage is reset when followInk() sees the pad's line count
        // shrink.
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
    if (image && image->rgba) ink.emplace(image->w, image->h, image->rgba.get());
    int number = 0;
    for (const auto& stroke : strokes) {
        ++number;
        std::vector<Vec2> points;
        // A stroke that is not an array is replaced by a single null point, which onPicture()
        // refuses, so it fails by the same path. The first bad point ends the check of this
        // letter.
        for (const auto& p : stroke.is_array() ? stroke : nlohmann::json::array({nullptr})) {
            if (!onPicture(p)) {
                check.fail(offPicture(id));
                return;
            }
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        if (!ink || points.empty()) continue;
        // Up to 4 pixels off passes; 7.4 is reported as 7, and anything beyond 12 as "more than
        // 12".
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
    // Every picture beside the current guide is checked, not just the one in use.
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
