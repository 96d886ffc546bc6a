#include "frame/SharePanel.h"

#include "engine/ObjectNames.h"
#include "frame/LanguageSetting.h"
#include "frame/ParentsGate.h"
#include "frame/SettingsPanel.h"
#include "frame/Texts.h"
#include "platform/BuildSettings.h"
#include "platform/PictureFile.h"
#include "platform/UrlText.h"

#include <cstdio>
#include <memory>

namespace {

// How long a share waits for the picture still being written before it goes without it.
constexpr double kPictureWait = 1.0;

}  // namespace

namespace qa {

// An absent setting gives an empty address, and the message then ends after its line break.
std::string SharePanel::storePageUrl() { return buildSetting("QALAMORA_STORE_URL").value_or(""); }

std::string SharePanel::shareLinkUrl()
{
    // The query value carries the store page's address, which has its own '?', ':' and '/'.
    return buildSetting("QALAMORA_SHARE_URL").value_or("") + "?u=" + percentEncoded(storePageUrl());
}

void SharePanel::start()
{
    Engine& e = engine();
    e.log(e.platform().links->persistentDataPath());
    showTexts();
    panel = e.find(kSharePanelName);
    // The state is shared with the buttons, so it is reset here to keep the panel from sliding in
    // on a new screen.
    settingState = SharePanelEnum::disappear;
    // The two labels are listed beside the panel because they are moved separately; slidePanel()
    // in update() must get the same list or they would drift apart.
    parkPanel(e, panel, {panel, text.object, textHadist.object});
}

// Asks the same question slidePanel() does, so it holds just while the next step would move the
// panel.
bool SharePanel::countsFrameTime() const { return panelSlides(engine(), panel, settingState == SharePanelEnum::appear); }

// In the app language (the catalogues' share texts); read every frame, since the settings panel
// beside it can change that. The message shared ends with the store page.
void SharePanel::showTexts()
{
    Engine& e = engine();
    if (text && text->text) text->text->text = qa::text(e, "share.invitation");
    message = qa::text(e, "share.message", {{"link", storePageUrl()}});
    if (textHadist && textHadist->text) textHadist->text->text = qa::text(e, "share.hadith");
}

void SharePanel::update()
{
    Engine& e = engine();
    showTexts();
    bool shown = settingState == SharePanelEnum::appear;
    if (shown && !shown_) startCoroutine(SavePicture());
    shown_ = shown;
    slidePanel(e, panel, shown, {panel, text.object, textHadist.object}, slideOwed_);
    Tap tap = e.tapTest();
    if (!tap.hit || !tap.released) return;
    const std::string& name = tap.hit->name;
    if (name.find("button") != std::string::npos) return;
    if (name == "close-share-panel") {
        e.log(name);
        settingState = SharePanelEnum::disappear;
    } else if (name == names::bagikan) {
        // An adult's answer to the parents' gate sends the share; nothing leaves before it.
        ParentsGate::ask(e, "share", [this, &e] {
            pictureDone(kPictureWait);
            e.platform().links->openUrl(shareLinkUrl());
            ShareImage(e, e.platform().links->persistentDataPath() + "/picture.jpg", qa::text(e, "share.subject"),
                       qa::text(e, "share.title"), message);
        });
    } else if (name == names::nanti) {
        if (e.canQuit()) e.quit();
        else settingState = SharePanelEnum::disappear;  // where the app cannot quit, "later" only closes
    }
}

// Captures the screen and hands it to the writer. Each early return leaves without starting a
// write, and the share can still go out, with whatever file is there or with none.
Sequence SharePanel::SavePicture()
{
    // The frame has to be drawn before there is a picture of it to capture.
    co_await endOfFrame();
    Engine& e = engine();
    std::string folder = e.platform().links->persistentDataPath();
    Renderer* renderer = e.platform().renderer;
    if (folder.empty() || !renderer) co_return;
    if (writer_.busy()) co_return;  // one at a time
    // Collects an earlier write that has ended, without waiting, so its message is logged before
    // the writer starts again.
    pictureDone(0);
    auto picture = std::make_shared<Picture>();
    if (!renderer->capture(*picture)) co_return;
    // The pixels are handed over through the shared pointer, which lets them outlive this
    // coroutine while they are written.
    writer_.start(folder + "/picture.jpg", std::move(picture));
}

void SharePanel::pictureDone(double wait)
{
    std::string why;
    // Logs only when finish() returns true and has left a message.
    if (writer_.finish(wait, why) && !why.empty()) engine().log(why);
}

void SharePanel::ShareImage(Engine& engine, const std::string& imageFileName, const std::string& subject,
                            const std::string& title, const std::string& message)
{
    Links& links = *engine.platform().links;
    bool exists = links.fileExists(imageFileName);
    engine.log(std::string("File exist : ") + (exists ? "True" : "False"));
    // Without the file the share still goes ahead, with an empty picture path.
    links.share(subject, title, message, exists ? imageFileName : "");
}

void ButtonShare::onPressed()
{
    // Mirrors ButtonSetting: opening one panel sends the other away, so the two are not both asked
    // to show.
    clickThen([] {
        SharePanel::settingState = SharePanel::SharePanelEnum::appear;
        Setting::settingState = Setting::SettingState::disappear;
    });
}

void SharePanel::checkContent(ContentCheck& check) const
{
    for (const char* name : {"share-panel", "close-share-panel", "bagikan", "nanti"})
        if (!check.scene.find(name, true)) check.fail(std::string("its screen has no object named \"") + name + "\"");
    // showTexts() skips a missing label silently, so it has to be reported here.
    if (!text || !text->text) check.fail("its text must name an object with a text label");
    if (!textHadist || !textHadist->text) check.fail("its textHadist must name an object with a text label");
    ParentsGate::checkScreenHasGate(check);
}

}  // namespace qa
