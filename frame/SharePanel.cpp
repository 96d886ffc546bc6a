#include "frame/SharePanel.h"

#include "engine/ObjectNames.h"
#include "frame/LanguageSetting.h"
#include "frame/ParentsGate.h"
#include "frame/SettingsPanel.h"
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

const char* const SharePanel::kInvitation =
    "Ayo bantu sebarkan game edukasi ini ke saudara maupun kerabat kita. Agar teman-teman yang lain "
    "semakin mudah untuk belajar mengaji Al-Qur'an.";
const char* const SharePanel::kHadith =
    "\"Barang siapa yang menyampaikan 1 (satu) ilmu saja dan ada orang yang mengamalkannya, maka walaupun "
    "yang menyampaikan sudah tiada (meninggal dunia), dia akan tetap memperoleh pahala.\"(HR. Muslim)";
const char* const SharePanel::kMessage =
    "Assalamu'alaikum, saya ingin berbagi game edukasi Qalamora kepada teman-teman. Game ini insya Allah bisa "
    "membantu teman-teman dalam belajar mengaji Al-Qur'an dari mengenal hijaiyah sampai tajwid. Game ini gratis "
    "lho, ayo segera download gamenya disini:";
const char* const SharePanel::kSubject = "Aplikasi Qalamora";
const char* const SharePanel::kTitle = "Ayo pakai aplikasi Qalamora";

const SharePanel::Texts SharePanel::kIndonesian = {kInvitation, kHadith, kMessage, kSubject, kTitle};
const SharePanel::Texts SharePanel::kEnglish = {
    "Help spread this learning game to our family and friends, so that other children can learn to read "
    "the Qur'an more easily.",
    "\"Whoever passes on even one piece of knowledge, and someone puts it into practice, will keep receiving "
    "its reward, even after he has passed away.\"(HR. Muslim)",
    "Assalamu'alaikum, I would like to share the learning game Qalamora with you. In sha Allah it can help you "
    "learn to read the Qur'an, from knowing the hijaiyah letters to tajwid. The game is free, download it here:",
    "The Qalamora app",
    "Let's use the Qalamora app",
};

const SharePanel::Texts& SharePanel::texts() { return LanguageSetting::isIndonesian() ? kIndonesian : kEnglish; }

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
    settingState = SharePanelEnum::disappear;
    parkPanel(e, panel, {panel, text.object, textHadist.object});
}

bool SharePanel::countsFrameTime() const { return panelSlides(engine(), panel, settingState == SharePanelEnum::appear); }

// In the app language; read every frame, since the settings panel beside it can change that.
void SharePanel::showTexts()
{
    const Texts& t = texts();
    if (text && text->text) text->text->text = t.invitation;
    message = std::string(t.message) + "\n" + storePageUrl();
    if (textHadist && textHadist->text) textHadist->text->text = t.hadith;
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
            ShareImage(e, e.platform().links->persistentDataPath() + "/picture.jpg", texts().subject, texts().title, message);
        });
    } else if (name == names::nanti) {
        if (e.canQuit()) e.quit();
        else settingState = SharePanelEnum::disappear;  // where the app cannot quit, "later" only closes
    }
}

Sequence SharePanel::SavePicture()
{
    co_await endOfFrame();
    Engine& e = engine();
    std::string folder = e.platform().links->persistentDataPath();
    Renderer* renderer = e.platform().renderer;
    if (folder.empty() || !renderer) co_return;
    if (writer_.busy()) co_return;  // one at a time
    pictureDone(0);
    auto picture = std::make_shared<Picture>();
    if (!renderer->capture(*picture)) co_return;
    writer_.start(folder + "/picture.jpg", std::move(picture));
}

void SharePanel::pictureDone(double wait)
{
    std::string why;
    if (writer_.finish(wait, why) && !why.empty()) engine().log(why);
}

void SharePanel::ShareImage(Engine& engine, const std::string& imageFileName, const std::string& subject,
                            const std::string& title, const std::string& message)
{
    Links& links = *engine.platform().links;
    bool exists = links.fileExists(imageFileName);
    engine.log(std::string("File exist : ") + (exists ? "True" : "False"));
    links.share(subject, title, message, exists ? imageFileName : "");
}

void ButtonShare::onPressed()
{
    clickThen([] {
        SharePanel::settingState = SharePanel::SharePanelEnum::appear;
        Setting::settingState = Setting::SettingState::disappear;
    });
}

void SharePanel::checkContent(ContentCheck& check) const
{
    for (const char* name : {"share-panel", "close-share-panel", "bagikan", "nanti"})
        if (!check.scene.find(name, true)) check.fail(std::string("its screen has no object named \"") + name + "\"");
    if (!text || !text->text) check.fail("its text must name an object with a text label");
    if (!textHadist || !textHadist->text) check.fail("its textHadist must name an object with a text label");
    ParentsGate::checkScreenHasGate(check);
}

}  // namespace qa
