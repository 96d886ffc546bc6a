/*
 * Shows the result of a quiz or game from the hand-off fields that were filled before the scene
 * opened. start() turns the scores into a number of stars, places the ones won and starts the
 * cheer and the star animation side by side. onGUI() keeps writing the count texts in the current
 * language. Modes other than QUIZ have no wrong count, so its text is left alone and its row is
 * moved away.
 */
#include "quiz/Scoreboard.h"

#include "engine/ObjectNames.h"

#include "frame/Animate.h"
#include "frame/LanguageSetting.h"

namespace qa {

void Scoreboard::fields(Fields& f)
{
    f("audioCheers", audioCheers);
    f("audioDefault", audioDefault);
    f("txtScoreBenar", txtScoreBenar);
    f("txtScoreSalah", txtScoreSalah);
}

void Scoreboard::start()
{
    Engine& e = engine();
    e.log(previousScene);
    if (mode == QUIZ)
        e.log("Skor Benar: " + std::to_string(scoreBenar) + " Skor salah: " + std::to_string(scoreSalah));
    gotStar = starsFor(mode, scoreBenar, scoreSalah, totalSoal);
    // Must precede ShowStar(), which moves all the stars out of view and needs these positions to
    // bring back the ones won.
    getStarPosition();
    ShowStar(gotStar);
    playSoundThenSetDefault();
    startCoroutine(popStars(gotStar));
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
    bool indo = LanguageSetting::isIndonesian();
    scoreBenarLang = indo ? "Jawaban Benar: " : "Correct Answer: ";
    if (txtScoreBenar && txtScoreBenar->text) txtScoreBenar->text->text = scoreBenarLang + std::to_string(scoreBenar);
    if (mode != QUIZ) return;
    scoreSalahLang = indo ? "Jawaban Salah: " : "Wrong Answer  : ";
    if (txtScoreSalah && txtScoreSalah->text) txtScoreSalah->text->text = scoreSalahLang + std::to_string(scoreSalah);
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
