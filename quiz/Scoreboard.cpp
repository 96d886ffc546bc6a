#include "quiz/Scoreboard.h"

#include "engine/ObjectNames.h"

#include "frame/Animate.h"
#include "frame/LanguageSetting.h"
#include "frame/Motion.h"
#include "frame/Texts.h"

#include <cmath>

namespace qa {

void Scoreboard::fields(Fields& f)
{
    f("audioCheers", audioCheers);
    f("audioDefault", audioDefault);
    f("txtScoreBenar", txtScoreBenar);
    f("txtScoreSalah", txtScoreSalah);
    f("gameCaptions", gameCaptions);
    f("txtKindWord", txtKindWord);
    f("audioTryAgainIndo", audioTryAgainIndo);
    f("audioTryAgainEnglish", audioTryAgainEnglish);
    f("reloadButton", reloadButton);
    f("fallingStar", fallingStar);
    f("fallingCount", fallingCount);
}

void Scoreboard::start()
{
    Engine& e = engine();
    e.log(previousScene);
    if (mode == QUIZ)
        e.log("Skor Benar: " + std::to_string(scoreBenar) + " Skor salah: " + std::to_string(scoreSalah));
    gotStar = starsFor(mode, scoreBenar, scoreSalah, totalSoal);
    getStarPosition();
    ShowStar(gotStar);
    if (gotStar > 0) {
        playSoundThenSetDefault();
        startCoroutine(popStars(gotStar));
        startCoroutine(fall());
    } else {
        startCoroutine(encourage());
    }
    // After a game there is no wrong count: its row stays out of view.
    if (mode != QUIZ)
        for (const char* name : {names::row_salah, names::icon_salah})
            if (Object* o = e.find(name)) o->setWorldPosition(kOutOfView);
}

Sequence Scoreboard::popStars(int nStar)
{
    // The stars won come in one after another, each with its own chime (from its own player,
    // so the cheer goes on).
    Engine& e = engine();
    std::vector<std::pair<Object*, Vec3>> shown;
    for (int i = 1; i <= nStar && i <= 3; ++i)
        if (Object* star = e.find("star_" + std::to_string(i))) {
            shown.emplace_back(star, star->localScale);
            // All won stars shrink to nothing before the first wait, so none is seen at full size
            // ahead of its turn.
            star->localScale = {0, 0, 0};
        }
    for (auto& [star, size] : shown) {
        // The pause comes before each star: the first starts at 0.45 s and, after its 0.3 s of
        // growth, the second at about 1.2 s.
        co_await seconds(0.45);
        if (star->audio) e.play(*star);
        constexpr double kGrow = 0.3;
        for (double t = 0; t < kGrow; t += e.deltaTime()) {
            float k = float(t / kGrow);
            float s = k < 0.7f ? 1.25f * k / 0.7f : 1.25f - 0.25f * (k - 0.7f) / 0.3f;  // overshoot, then settle
            star->localScale = {size.x * s, size.y * s, size.z};
            co_await endOfFrame();
            // Leaves the loop when time stands still, as t would not advance; the line after the
            // loop still gives the star its full size.
            if (e.deltaTime() <= 0) break;
        }
        star->localScale = size;
    }
}

Sequence Scoreboard::encourage()
{
    encouraging_ = true;
    // The empty stars would only say what was missed.
    for (int i = 1; i <= 3; ++i)
        if (Object* empty = engine().find("star_empty_" + std::to_string(i))) empty->setWorldPosition(kOutOfView);
    if (reloadButton) startCoroutine(beckon(reloadButton.object));
    co_await seconds(0.3);  // the screen settles, in the app language, before the word is said
    setClip(gameObject(), LanguageSetting::isIndonesian() ? audioTryAgainIndo : audioTryAgainEnglish);
    startCoroutine(PlaySoundThenSetDefault(*this, nullptr, audioDefault));
}

// Every two seconds the button swells a fifth and settles, as if to say: again?
Sequence Scoreboard::beckon(Object* button)
{
    const KeepScale keep(button);
    const Vec3 rest = keep.rest;
    constexpr double kEvery = 2.0, kSwell = 0.6;
    for (;;) {
        co_await seconds(kEvery - kSwell);
        for (double t = 0; t < kSwell; t += kFallStep) {
            const float k = 1 + 0.2f * float(std::sin(3.14159265 * t / kSwell));
            button->localScale = {rest.x * k, rest.y * k, rest.z};
            co_await seconds(kFallStep);
        }
        button->localScale = rest;
    }
}

// Stars drift down behind the panel, each at its own pace and sway, and come round again at the
// top; spread over the width the camera shows, whatever the window's shape.
Sequence Scoreboard::fall()
{
    Engine& e = engine();
    if (!fallingStar) co_return;
    struct Flake {
        Object* o;
        float x, y, speed, sway, phase;
    };
    std::vector<Flake> flakes;
    const Color tints[] = {{1, 1, 1, 0.95f}, {1, 0.82f, 0.62f, 0.9f}, {1, 1, 1, 0.7f}, {1, 0.9f, 0.8f, 0.85f}};  // warm golds
    for (int i = 0; i < fallingCount; ++i) {
        Object* o = e.instantiate(*fallingStar.object, {});
        if (!o) break;
        o->setParent(nullptr);
        o->active = true;
        // Spread evenly (by the golden ratio) rather than at random: the screen draws the same every time.
        const float u = std::fmod(0.618034f * float(i + 1), 1.0f), v = std::fmod(0.381966f * float(2 * i + 1), 1.0f);
        if (o->sprite) o->sprite->color = tints[i % 4];
        const float size = 0.7f + 0.6f * v;
        o->localScale = {fallingStar->localScale.x * size, fallingStar->localScale.y * size, 1};
        flakes.push_back({o, -9.5f + 19 * u, -6 + 12 * v, 0.55f + 0.5f * u * v + 0.3f * v, 0.25f + 0.25f * u, 6.28f * v});
    }
    for (double t = 0;; t += kFallStep) {
        const Camera& cam = e.camera();
        const float top = cam.position.y + cam.halfHeight() + 0.6f, bottom = cam.position.y - cam.halfHeight() - 0.6f;
        const float half = cam.halfWidth();
        for (Flake& f : flakes) {
            f.y -= f.speed * float(kFallStep);
            if (f.y < bottom) f.y = top;
            const float x = f.x / 9.5f * (half + 0.5f) + f.sway * float(std::sin(0.9 * t + f.phase));
            f.o->setWorldPosition({x, f.y, 0});
        }
        co_await seconds(kFallStep);
    }
}

void Scoreboard::getStarPosition()
{
    for (int i = 1; i <= 3; ++i) {
        Object* star = engine().find("star_" + std::to_string(i));
        // A missing star still takes a slot, so star i is found at index i - 1.
        starPosition.push_back(star ? star->worldPosition() : kOutOfView);
    }
}

void Scoreboard::ShowStar(int nStar)
{
    for (int i = 1; i <= 3; ++i)
        if (Object* star = engine().find("star_" + std::to_string(i))) star->setWorldPosition(kOutOfView);
    for (int i = 1; i <= nStar && i <= 3; ++i)
        if (Object* star = engine().find("star_" + std::to_string(i))) star->setWorldPosition(starPosition[i - 1]);
}

void Scoreboard::playSoundThenSetDefault()
{
    setClip(gameObject(), audioCheers);
    startCoroutine(PlaySoundThenSetDefault(*this, nullptr, audioDefault));
}

void Scoreboard::onGUI()
{
    // The captions in use are the catalogues' texts, each with its place for the count.
    Engine& e = engine();
    std::string_view caption = "result.right";
    if (mode != QUIZ)
        for (const GameCaption& c : gameCaptions)
            if (c.screen == previousScene) caption = c.text;
    scoreBenarLang = text(e, caption);
    if (encouraging_ && txtKindWord && txtKindWord->text) txtKindWord->text->text = text(e, "result.try_again");
    if (txtScoreBenar && txtScoreBenar->text) txtScoreBenar->text->text = fillText(scoreBenarLang, {{"count", std::to_string(scoreBenar)}});
    if (mode != QUIZ) return;
    scoreSalahLang = text(e, "result.wrong");
    if (txtScoreSalah && txtScoreSalah->text) txtScoreSalah->text->text = fillText(scoreSalahLang, {{"count", std::to_string(scoreSalah)}});
}

// Each game's caption is a text the catalogues have.
void Scoreboard::checkContent(ContentCheck& check) const
{
    std::vector<std::string> unread;
    const auto catalogues = readCatalogues(check.assets, unread);
    for (const GameCaption& c : gameCaptions)
        for (const TextCatalogue& catalogue : catalogues)
            if (!catalogue.find(c.text))
                check.fail("the caption of '" + c.screen + "', text '" + c.text + "', is not in " + catalogue.file);
}

// Maps channels from 0..255 to 0..1: 255 becomes 1 and 51 becomes 0.2.
Color Scoreboard::ConvertColor(int r, int g, int b, int a)
{
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
}

// Draws the text four times, shifted by one unit left, right, up and down, and then once in place
// on top. The caller's style is changed and keeps inColor afterwards.
void Scoreboard::DrawOutline(Engine& engine, Rect position, const std::string& text, GuiStyle& style, Color outColor,
                             Color inColor)
{
    style.textColor = outColor;
    int n = 0;
    for (Vec2 off : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}})
        engine.gui().label("outline" + std::to_string(n++), {position.x + off.x, position.y + off.y, position.w, position.h},
                           text, style);
    style.textColor = inColor;
    engine.gui().label(text, position, text, style);
}

}  // namespace qa
