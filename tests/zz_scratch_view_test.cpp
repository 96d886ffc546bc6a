// scratch (not committed): screenshots of the practice views with data
#include "frame/Family.h"
#include "frame/LanguageSetting.h"
#include "learn/CalendarDay.h"
#include "quiz/LatihanHuruf.h"
#include "tests/support/Harness.h"
#include "tests/support/SimulatedChild.h"
#include <doctest/doctest.h>
#include <sstream>
using namespace qa;
using qa::test::Harness;
// Plays nine days of simulated practice in the latihan scene, then saves screenshots of the anak
// and menu screens with that data in place. Each question is read back from the harness trace,
// answered by the simulated child, and tapped on one of the buttons a to d. The helper here walks
// all "asked" records and lets later ones overwrite earlier ones, so the letter and choices it
// hands back are those of the newest question.
static std::array<int,4> lastChoices(Harness& h, int& letter) {
    std::array<int,4> c{};
    for (auto& d : h.trace.details("practice")) {
        if (d.rfind("asked\t",0)) continue;
        std::stringstream in(d); std::string a,l,ch; std::getline(in,a,'\t'); std::getline(in,l,'\t'); std::getline(in,ch);
        letter = hijaiyahIndex(l); std::stringstream cs(ch); std::string x; int i=0; while (std::getline(cs,x,',')) c[i++]=hijaiyahIndex(x);
    }
    return c;
}
// The place of l in c picks the button: index 2 taps "c". So l must be one of the four choices.
// Afterwards frames run until boolPauseButton clears, the scene changes or 600 frames have passed.
static void tapL(Harness& h, const std::array<int,4>& c, int l) {
    int i = int(std::find(c.begin(), c.end(), l) - c.begin());
    h.tap(std::string(1, "abcd"[i]));
    for (int f = 0; f < 600 && h.scene() == "latihan"; ++f) { h.frame(); Object* q = h.find("quiz"); if (q && !q->script<LatihanHuruf>()->boolPauseButton) break; }
}
TEST_CASE("zz scratch views")
{
    const char* out = std::getenv("SCRATCH_OUT");
    // Without SCRATCH_OUT the test ends here and passes, writing nothing.
    if (!out) return;
    Harness h;
    h.drawForReal();
    qa::test::SimulatedChild child;
    int first = *dayOfDate("2026-03-02");
    for (int d = 1; d <= 9; ++d) {
        h.clock.date = dateOfDay(first + d - 1);
        child.newDay(d);
        // SCRATCH_EN counts as set whatever its value, even an empty one.
        h.openIn("latihan", std::getenv("SCRATCH_EN") ? "English" : "Indonesia");
        if (std::getenv("SCRATCH_EN")) LanguageSetting::language = "English";
        while (h.scene() == "latihan") {
            int l = -1; auto c = lastChoices(h, l);
            int t = child.firstTap(l, c);
            tapL(h, c, t);
            // A wrong first tap is followed by the right letter, using the choices read before it,
            // unless the scene has already ended.
            if (t != l && h.scene() == "latihan") tapL(h, c, l);
        }
    }
    // The last practice was on first + 8, so this is the day after it.
    h.clock.date = dateOfDay(first + 9);
    Family::add(*h.engine, "kelinci");
    Family::add(*h.engine, "ikan");
    h.openIn("anak", std::getenv("SCRATCH_EN") ? "English" : "Indonesia");
    h.frames(3);
    h.platform.renderer->screenshot(std::string(out) + "/anak.png");
    h.openIn("main menu", std::getenv("SCRATCH_EN") ? "English" : "Indonesia");
    h.frames(3);
    h.platform.renderer->screenshot(std::string(out) + "/menu.png");
    h.tap("button_anak");
    h.wait(0.5);
    h.platform.renderer->screenshot(std::string(out) + "/picker.png");
    h.tap("pilih_anak_1");
    h.wait(0.5);
    h.platform.renderer->screenshot(std::string(out) + "/menu2.png");
    h.openIn("anak", std::getenv("SCRATCH_EN") ? "English" : "Indonesia");
    h.frames(2);
    h.tap("button_add");
    h.wait(0.5);
    h.platform.renderer->screenshot(std::string(out) + "/chooser.png");
}
