#include "games/WritingGuide.h"

#include "engine/Scene.h"
#include "engine/SpriteInk.h"
#include "frame/Animate.h"
#include "games/Drawing.h"
#include "platform/Images.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <cmath>

namespace qa {

namespace {

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void GuideCoverage::setShape(std::vector<Vec2> samples, float reach)
{
    samples_ = std::move(samples);
    reach_ = reach;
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

std::vector<WritingGuide::Stroke> WritingGuide::strokesOf(const std::string& id) const
{
    std::vector<Stroke> out;
    auto text = engine().platform().assets->readText(strokesFile);
    std::string error;
    auto doc = text ? parseJson(*text, error) : std::nullopt;
    if (!doc || !doc->is_object() || !doc->contains("letters") || !(*doc)["letters"].is_array()) return out;
    for (const auto& entry : (*doc)["letters"]) {
        if (!entry.is_object() || entry.value("id", std::string()) != id || !entry.contains("strokes")) continue;
        for (const auto& stroke : entry["strokes"]) {
            Stroke s;
            if (stroke.is_array())
                for (const auto& p : stroke)
                    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                        s.points.push_back({p[0].get<float>(), p[1].get<float>()});
            if (!s.points.empty()) out.push_back(std::move(s));
        }
    }
    return out;
}

Vec3 WritingGuide::onGuide(Vec2 p) const
{
    if (!guide || !guide->sprite) return kOutOfView;
    Vec2 size = engine().spriteSize(*guide.object);
    const Vec3 s = guide->worldScale(), at = guide->worldPosition();
    const float w = size.x * s.x, h = size.y * s.y;
    return {at.x - w / 2 + p.x * w, at.y + h / 2 - p.y * h, 0};
}

void WritingGuide::showLetter(const std::string& id)
{
    Engine& e = engine();
    for (Object* m : marks_) e.destroy(m);
    marks_.clear();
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
    int number = 0;
    for (const Stroke& stroke : strokesOf(id)) {
        ++number;
        const Vec3 first = onGuide(stroke.points.front());
        if (stroke.points.size() > 1) {
            if (Object* path = make(pathTemplate, {0, 0, 0}); path && path->line) {
                path->line->vertices.clear();
                for (Vec2 p : stroke.points) path->line->vertices.push_back(onGuide(p));
            }
            // The arrow at the stroke's end points the way it goes.
            const Vec3 end = onGuide(stroke.points.back()), before = onGuide(stroke.points[stroke.points.size() - 2]);
            float dx = end.x - before.x, dy = end.y - before.y, len = std::hypot(dx, dy);
            if (len > 0) {
                dx /= len, dy /= len;
                const float l = 0.32f;
                if (Object* arrow = make(pathTemplate, {0, 0, 0}); arrow && arrow->line) {
                    arrow->line->width *= 1.4f;
                    arrow->line->vertices = {{end.x - l * dx + 0.6f * l * dy, end.y - l * dy - 0.6f * l * dx, 0}, end,
                                             {end.x - l * dx - 0.6f * l * dy, end.y - l * dy + 0.6f * l * dx, 0}};
                }
            }
        }
        make(startTemplate, first);
        if (Object* n = make(numberTemplate, {first.x - 0.42f, first.y + 0.36f, 0}); n && n->text)
            n->text->text = std::to_string(number);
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
    shapeOf_ = guide->sprite->sprite;
    std::vector<Vec2> samples;
    if (auto image = decodeImage(engine().platform().assets->filePath(shapeOf_))) {
        constexpr int kStep = 6;
        const std::uint8_t* px = image->rgba.get();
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
        if (chosen && c.color.size() >= 3 && drawing_ && drawing_->lineRendererPrefab && drawing_->lineRendererPrefab->line)
            drawing_->lineRendererPrefab->line->color = {c.color[0], c.color[1], c.color[2], 1};
    }
}

Sequence WritingGuide::cheer()
{
    Engine& e = engine();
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
        Drawing::clear = true;
        startCoroutine(Animate(engine(), tap.hit, 0.1f, 0.15f));
        return;
    }
    for (const Crayon& c : crayons)
        if (tap.hit->name == c.name) pickCrayon(*tap.hit);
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
    std::string folder = guide && guide->sprite ? guide->sprite->sprite.substr(0, guide->sprite->sprite.rfind('/')) : "";
    for (const auto& picture : check.assets.list(folder, kImages)) {
        const std::string id = letterOf(picture);
        bool found = false;
        if (doc->contains("letters") && (*doc)["letters"].is_array())
            for (const auto& entry : (*doc)["letters"]) {
                if (!entry.is_object() || entry.value("id", std::string()) != id) continue;
                found = entry.contains("strokes") && entry["strokes"].is_array() && !entry["strokes"].empty();
                if (found)
                    for (const auto& stroke : entry["strokes"])
                        for (const auto& p : stroke)
                            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                                p[0].get<float>() < 0 || p[0].get<float>() > 1 || p[1].get<float>() < 0 || p[1].get<float>() > 1)
                                check.fail("stroke file: letter '" + id + "' has a point off its picture");
            }
        if (!found) check.fail("stroke file '" + strokesFile + "' has no strokes for '" + id + "'");
    }
}

}  // namespace qa
