#include "quiz/TebakHijaiyah.h"

#include "engine/Scene.h"
#include "frame/Animate.h"
#include "frame/GUIScale.h"
#include "frame/LanguageSetting.h"
#include "quiz/Scoreboard.h"

#include <algorithm>
#include <cmath>

namespace qa {

const TebakHijaiyah::Table TebakHijaiyah::kListSoal = {{
    {"Ta", "c"}, {"Syin", "b"}, {"Kha", "d"}, {"Ro", "b"}, {"Jim", "a"}, {"Fa", "b"}, {"Nun", "c"},
    {"Ya", "d"}, {"Sin", "d"}, {"Shod", "a"}, {"Mim", "c"}, {"Lam", "b"}, {"Qof", "c"}, {"Tsa", "b"},
    {"Dzal", "b"}, {"Zai", "d"}, {"Tho", "c"}, {"'Ain", "d"}, {"Ghoin", "a"}, {"Wawu", "c"},
}};

const TebakHijaiyah::Table TebakHijaiyah::kListSoalEnglish = {{
    {"Ta", "c"}, {"Sheen", "b"}, {"Kha", "d"}, {"Ro", "b"}, {"Jeem", "a"}, {"Fa", "b"}, {"Noon", "c"},
    {"Ya", "d"}, {"Seen", "d"}, {"Shod", "a"}, {"Meem", "c"}, {"Lam", "b"}, {"Qof", "c"}, {"Tsa", "b"},
    {"Dzal", "b"}, {"Zain", "d"}, {"To", "c"}, {"'Ain", "d"}, {"Ghoin", "a"}, {"Wa", "c"},
}};

const std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kLetterOfRow = {
    "3_ta", "13_syin", "6_kha", "10_ro", "5_ja", "20_fa", "25_nun", "30_ya", "12_sin", "14_sho",
    "24_mim", "23_lam", "21_qof", "4_tsa", "9_dzal", "11_za", "16_tho", "18_ain", "19_ghoin", "26_wau",
};

namespace {
const Vec3 kOutOfView{-200, 0, 0};
}

void TebakHijaiyah::fields(Fields& f)
{
    f("soal", soal);
    f("soalHijaiyahNamePrefix", soalHijaiyahNamePrefix);
    f("audioClipDefault", audioClipDefault);
    f("audioJawabanBenarIndo", audioJawabanBenarIndo);
    f("audioJawabanBenarEnglish", audioJawabanBenarEnglish);
    f("audioJawabanSalah", audioJawabanSalah);
}

Object* TebakHijaiyah::page(int n) const { return engine().find(soalHijaiyahNamePrefix + std::to_string(n)); }

void TebakHijaiyah::start()
{
    if (LanguageSetting::language == "Indonesia") {
        audioJawabanBenar = audioJawabanBenarIndo;
    } else {
        audioJawabanBenar = audioJawabanBenarEnglish;
        listSoal = listSoalEnglish;
    }
    // Entries beyond the question table have no question to ask.
    if (soal.size() > std::size_t(kRows)) {
        engine().log("quiz has " + std::to_string(soal.size()) + " entries; only " + std::to_string(kRows) + " are asked");
        soal.resize(kRows);
    }
    for (std::size_t i = 0; i < soal.size(); ++i) {
        soal[i].nomorCurrentSoal = "Nomor " + std::to_string(i + 1);
        soal[i].isisoal = listSoal[i][0];
        soal[i].jawaban = listSoal[i][1];
    }
    recordPagePositions();
    generateSoal();
}

void TebakHijaiyah::recordPagePositions()
{
    vectorTransformPosition.assign(soal.size(), kOutOfView);
    for (std::size_t i = 0; i < soal.size(); ++i) {
        if (Object* p = page(int(i) + 1)) vectorTransformPosition[i] = p->worldPosition();
        else engine().log("quiz page " + soalHijaiyahNamePrefix + std::to_string(i + 1) + " is missing");
    }
}

bool TebakHijaiyah::hasFreshSoal() const
{
    for (int r = 0; r < int(soal.size()); ++r)
        if (r != nomorCurrentSoal && std::find(latestSoal.begin(), latestSoal.end(), r) == latestSoal.end()) return true;
    return false;
}

void TebakHijaiyah::generateSoal()
{
    ++nomorSoal;
    // A scene with fewer entries than questions ends after its last fresh entry.
    if (nomorSoal > totalSoal || !hasFreshSoal()) {
        endRun();
        return;
    }
    int k = getRandomSoal();
    nomorCurrentSoal = k;
    latestSoal.push_back(k);
    stringSoal = soal[k].isisoal;
    jawabanBenar = soal[k].jawaban;
    openPage(k + 1);
    if (!soal[k].audioName.empty()) {
        setClip(gameObject(), soal[k].audioName);
        startCoroutine(playSoundThenSetDefault());
    }
    engine().log("Soal ke: " + std::to_string(nomorSoal));
}

void TebakHijaiyah::endRun()
{
    int asked = int(latestSoal.size());
    Scoreboard::mode = Scoreboard::QUIZ;
    Scoreboard::scoreBenar = scoreBenar;
    Scoreboard::scoreSalah = scoreSalah;
    Scoreboard::totalSoal = std::min(totalSoal, asked);
    Scoreboard::previousScene = engine().sceneName();
    engine().loadScene("Scoreboard");
}

int TebakHijaiyah::getRandomSoal()
{
    int count = int(soal.size());
    for (;;) {
        int r = engine().randomRange(0, count);
        if (r != nomorCurrentSoal && std::find(latestSoal.begin(), latestSoal.end(), r) == latestSoal.end()) return r;
    }
}

void TebakHijaiyah::openPage(int p)
{
    for (int n = 1; n <= int(soal.size()); ++n) {
        Object* o = page(n);
        if (!o) continue;
        o->setWorldPosition(n == p ? vectorTransformPosition[p - 1] : kOutOfView);
    }
}

void TebakHijaiyah::update()
{
    Tap tap = engine().tapTest();
    if (!tap.hit) return;
    if (availableAnswer.find(tap.hit->name) == std::string::npos || tap.hit->name.empty()) return;
    if (!tap.released || boolPauseButton) return;
    boolPauseButton = true;
    if (tap.hit->name == jawabanBenar) startCoroutine(playSoundThenGenerateSoal());
    else startCoroutine(playWrongAnswerSoundThenSetDefault());
}

void TebakHijaiyah::onGUI()
{
    GUIScale::ResizeGUI(engine());
    GuiStyle style;
    style.alignment = TextAlign::MiddleCenter;
    style.textColor = {0, 0, 0, 1};
    style.fontSize = stringSoal.size() > 3 ? 80 : 100;
    Gui& gui = engine().gui();
    gui.label("stringSoal", {370, 130, 200, 300}, stringSoal, style);
    style.fontSize = 40;
    gui.label("scoreBenar", {113, 637, 100, 200}, std::to_string(scoreBenar), style);
    gui.label("scoreSalah", {1125, 637, 100, 200}, std::to_string(scoreSalah), style);
}

Sequence TebakHijaiyah::playSoundThenSetDefault()
{
    return PlaySoundThenSetDefault(*this, nullptr, audioClipDefault);
}

Sequence TebakHijaiyah::playSoundThenGenerateSoal()
{
    Engine& e = engine();
    Object& self = gameObject();
    double wait = 0;
    if (!audioJawabanBenar.empty()) {
        int j = e.randomRange(0, int(audioJawabanBenar.size()));
        setClip(self, audioJawabanBenar[j]);
        e.play(self);
        wait = e.clipLength(audioJawabanBenar[j].path);
    }
    co_await seconds(wait + 0.5);
    ++scoreBenar;
    setClip(self, audioClipDefault);
    generateSoal();
    co_await seconds(0.5);
    boolPauseButton = false;
}

Sequence TebakHijaiyah::playWrongAnswerSoundThenSetDefault()
{
    Engine& e = engine();
    Object& self = gameObject();
    setClip(self, audioJawabanSalah);
    e.play(self);
    co_await seconds(e.clipLength(audioJawabanSalah.path));
    setClip(self, audioClipDefault);
    ++scoreSalah;
    co_await seconds(0.5);
    boolPauseButton = false;
}

void TebakHijaiyah::checkContent(ContentCheck& check) const
{
    if (int(soal.size()) != kRows)
        check.fail("has " + std::to_string(soal.size()) + " question entries; the quiz asks " + std::to_string(kRows));
    if (audioJawabanBenarIndo.empty() || audioJawabanBenarEnglish.empty()) check.fail("a praise list is empty");
    for (int n = 1; n <= std::min<int>(int(soal.size()), kRows); ++n) {
        std::string name = soalHijaiyahNamePrefix + std::to_string(n);
        const Object* pageObject = check.scene.find(name);
        if (!pageObject) { check.fail("page '" + name + "' is missing"); continue; }
        // The choice under the key's answer object must show the letter the row asks for,
        // and no other choice may show it.
        const std::string key = kListSoal[n - 1][1];
        const std::string want = kLetterOfRow[n - 1];
        for (char answer : std::string("abcd")) {
            const Object* a = check.scene.find(std::string(1, answer));
            if (!a) { check.fail("answer object '" + std::string(1, answer) + "' is missing"); return; }
            const Object* under = nullptr;
            for (const Object* c : pageObject->children()) {
                Vec3 d = c->worldPosition() - a->worldPosition();
                if (c->sprite && std::hypot(d.x, d.y) < 0.5f) under = c;
            }
            if (!under) { check.fail("page '" + name + "' has no choice under answer '" + answer + "'"); continue; }
            bool shows = Sprite{under->sprite->sprite}.name() == want;
            if (std::string(1, answer) == key && !shows)
                check.fail("page '" + name + "': the choice under '" + key + "' is not " + want);
            if (std::string(1, answer) != key && shows)
                check.fail("page '" + name + "': answer '" + answer + "' also shows " + want);
        }
    }
}

}  // namespace qa
