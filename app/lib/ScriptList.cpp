// Every screen script, registered by the class name that scene files use, and the one place
// that puts every app-wide value back to its app-start value.
#include "app/lib/App.h"

#include "external/Admob.h"
#include "frame/OnCard.h"
#include "frame/ButtonLink.h"
#include "frame/ButtonParents.h"
#include "frame/ParentsCorner.h"
#include "frame/RekamSuara.h"
#include "frame/ParentsGate.h"
#include "frame/ButtonAnak.h"
#include "frame/ButtonProfil.h"
#include "frame/Family.h"
#include "frame/ParentsChildren.h"
#include "frame/PilihAnak.h"
#include "frame/CornerLayout.h"
#include "frame/HandSetting.h"
#include "frame/LanguageSetting.h"
#include "frame/ButtonClick.h"
#include "frame/ButtonReload.h"
#include "frame/ButtonScene.h"
#include "frame/Splashscreen.h"
#include "frame/SettingsPanel.h"
#include "games/GameHint.h"
#include "frame/SharePanel.h"
#include "frame/SoundSettings.h"
#include "games/AddButton.h"
#include "games/ButtonMenuMemori.h"
#include "games/DrawLine.h"
#include "games/DragTransform.h"
#include "games/Dragdrop.h"
#include "games/Drawing.h"
#include "games/WritingGuide.h"
#include "games/GamePuzzleDragdropController.h"
#include "games/PuzzleVoice.h"
#include "games/GamePuzzleMemoryController.h"
#include "games/levelnya.h"
#include "learning/ButtonDoa.h"
#include "learning/ButtonHarokat.h"
#include "learning/ButtonHijaiyah.h"
#include "learning/ButtonNextPrev.h"
#include "learning/ButtonNextPrevHijaiyah.h"
#include "learning/ButtonPage.h"
#include "learning/DetailDoa.h"
#include "learning/DetailMode.h"
#include "learning/DetailSurat.h"
#include "learning/MengenalHijaiyah.h"
#include "learning/SoundBahasaArab.h"
#include "quiz/Scoreboard.h"
#include "quiz/TebakHarokat.h"
#include "quiz/LatihanHuruf.h"
#include "quiz/TebakHijaiyah.h"
#include "quiz/TebakSurat.h"
#include "quiz/TebakTajwid.h"

namespace qa {

// Must run on a registry before a scene is loaded with it. The text is the name scene files carry
// and the template argument is the C++ class, so renaming a class means changing both here and in
// the scenes. The text also has to equal the declared class name for listScreens: it asks the
// registry about the names found in headers, and the files of a class it does not know there are
// treated as helpers instead of scripts. A new script needs its header above and a line here.
void registerScripts(ScriptRegistry& r)
{
    r.add<Splashscreen>("Splashscreen");
    r.add<ButtonClick>("ButtonClick");
    r.add<ButtonScene>("ButtonScene");
    r.add<ButtonReload>("ButtonReload");
    r.add<LanguageSetting>("LanguageSetting");
    r.add<HandSetting>("HandSetting");
    r.add<HandedLayout>("HandedLayout");
    r.add<ButtonCornerTopLeft>("ButtonCornerTopLeft");
    r.add<ButtonCornerTopRight>("ButtonCornerTopRight");
    r.add<ButtonCornerBottomLeft>("ButtonCornerBottomLeft");
    r.add<ButtonCornerBottomRight>("ButtonCornerBottomRight");
    // Several classes from here on have no header of their own name among the includes, such as
    // Position, BGM and VolumeSetting: they come in with another header, so taking out an include
    // that looks unused can break this list.
    r.add<Position>("Position");
    r.add<SetSortingLayer>("SetSortingLayer");
    r.add<BGM>("BGM");
    r.add<VolumeSetting>("VolumeSetting");
    r.add<ButtonMute>("ButtonMute");
    r.add<Setting>("Setting");
    r.add<ButtonSetting>("ButtonSetting");
    r.add<ButtonMain>("ButtonMain");
    r.add<PanelShade>("PanelShade");
    r.add<GameHint>("GameHint");
    r.add<SharePanel>("SharePanel");
    r.add<ButtonShare>("ButtonShare");
    r.add<Scoreboard>("Scoreboard");
    r.add<TebakHijaiyah>("TebakHijaiyah");
    r.add<TebakHarokat>("TebakHarokat");
    r.add<TebakTajwid>("TebakTajwid");
    r.add<TebakSurat>("TebakSurat");
    r.add<LatihanHuruf>("LatihanHuruf");
    r.add<ButtonHijaiyah>("ButtonHijaiyah");
    r.add<MengenalHijaiyah>("MengenalHijaiyah");
    r.add<ButtonNextPrevHijaiyah>("ButtonNextPrevHijaiyah");
    r.add<ButtonNextPrev>("ButtonNextPrev");
    r.add<DetailMode>("DetailMode");
    r.add<DetailSurat>("DetailSurat");
    r.add<ButtonSurat>("ButtonSurat");
    r.add<SoundBahasaArab>("SoundBahasaArab");
    r.add<ButtonDoa>("ButtonDoa");
    r.add<DetailDoa>("DetailDoa");
    r.add<ButtonPage>("ButtonPage");
    r.add<ButtonHarokat>("ButtonHarokat");
    r.add<Drawing>("Drawing");
    r.add<WritingGuide>("WritingGuide");
    r.add<DrawLine>("DrawLine");
    r.add<GamePuzzleMemoryController>("GamePuzzleMemoryController");
    r.add<ButtonMenuMemori>("ButtonMenuMemori");
    r.add<AddButton>("AddButton");
    r.add<GridResizer>("GridResizer");
    r.add<GamePuzzleDragdropController>("GamePuzzleDragdropController");
    r.add<Dragdrop>("Dragdrop");
    r.add<PuzzleVoice>("PuzzleVoice");
    r.add<OnCard>("OnCard");
    // The lower-case names are the class names exactly as declared, and the text repeats their
    // spelling letter for letter.
    r.add<droplocation>("droplocation");
    r.add<levelnya>("levelnya");
    r.add<nextpanel>("nextpanel");
    r.add<DragTransform>("DragTransform");
    r.add<ObjectBase>("ObjectBase");
    r.add<Admob>("Admob");
    r.add<AdmobController>("AdmobController");
    r.add<ButtonLink>("ButtonLink");
    r.add<ButtonEmail>("ButtonEmail");
    r.add<ParentsGate>("ParentsGate");
    r.add<ButtonParents>("ButtonParents");
    r.add<ParentsCorner>("ParentsCorner");
    r.add<ButtonClearRecord>("ButtonClearRecord");
    r.add<RekamSuara>("RekamSuara");
    r.add<ButtonAnak>("ButtonAnak");
    r.add<PilihAnak>("PilihAnak");
    r.add<ButtonProfil>("ButtonProfil");
    r.add<ParentsChildren>("ParentsChildren");
}

// These values belong to the classes, not to script objects, so they outlive a screen and even an
// Engine; LanguageSetting::language, which the browser page reads between frames, is one. Calling
// this lets a second run in the same process start like a fresh one. The list is kept by hand and
// the compiler does not notice a gap: a script that gains a static value meant to last across
// screens needs its own resetAppValues and a line here, or the value carries over into the next
// run.
void resetAppValues()
{
    LanguageSetting::resetAppValues();
    BGM::resetAppValues();
    VolumeSetting::resetAppValues();
    ButtonMute::resetAppValues();
    Setting::resetAppValues();
    SharePanel::resetAppValues();
    Scoreboard::resetAppValues();
    ParentsGate::resetAppValues();
    ParentsChildren::resetAppValues();
    ButtonNextPrevHijaiyah::resetAppValues();
    Drawing::resetAppValues();
    DetailDoa::resetAppValues();
    ButtonPage::resetAppValues();
    GamePuzzleMemoryController::resetAppValues();
    AddButton::resetAppValues();
    Admob::resetAppValues();
    DetailSurat::resetAppValues();
    GameHint::resetAppValues();
}

// Starts the engine directly on any scene, with the state a player would have brought there. Both
// the headless run and the window run call it once, after seeding the engine, and end with status
// 1 when it returns false. The platform has to be complete by then, preferences and record
// included, because the engine was built on it. The language comes before boot so that the first
// screen's scripts already find it set; read afterwards, that screen could open in the language
// left from app start.
bool bootAsReached(Engine& engine, const std::string& scene)
{
    // Every road from the app's start passes the main menu, whose language script has run by then.
    LanguageSetting::readLanguage(engine);
    ChildRecord::open(engine);  // read while the first screen opens
    // The result is boot's alone: neither step before it reports a failure here.
    return engine.boot(scene);
}

}  // namespace qa
