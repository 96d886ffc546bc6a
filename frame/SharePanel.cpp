#include "frame/SharePanel.h"

#include "engine/ObjectNames.h"
#include "frame/Animate.h"
#include "frame/SettingsPanel.h"
#include "platform/BuildSettings.h"
#include "platform/PictureFile.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// A browser page has no threads: there the picture is written when the share asks for it.
#if defined(__EMSCRIPTEN__)
constexpr std::launch kPictureWriter = std::launch::deferred;
#else
constexpr std::launch kPictureWriter = std::launch::async;
#endif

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

namespace {

// Query values carry the store page's address, which has its own '?', ':' and '/'.
std::string percentEncoded(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::string SharePanel::storePageUrl() { return buildSetting("QALAMORA_STORE_URL").value_or(""); }

std::string SharePanel::shareLinkUrl()
{
    return buildSetting("QALAMORA_SHARE_URL").value_or("") + "?u=" + percentEncoded(storePageUrl());
}

void SharePanel::start()
{
    Engine& e = engine();
    e.log(e.platform().links->persistentDataPath());
    if (text && text->text) text->text->text = kInvitation;
    message = std::string(kMessage) + "\n" + storePageUrl();
    if (textHadist && textHadist->text) textHadist->text->text = kHadith;
    panel = e.find("share-panel");
    settingState = SharePanelEnum::disappear;
}

void SharePanel::update()
{
    Engine& e = engine();
    bool shown = settingState == SharePanelEnum::appear;
    if (shown && !shown_) startCoroutine(SavePicture());
    shown_ = shown;
    slidePanel(e, panel, shown, {panel, text.object, textHadist.object});
    Tap tap = e.tapTest();
    if (!tap.hit || !tap.released) return;
    const std::string& name = tap.hit->name;
    if (name.find("button") != std::string::npos) return;
    if (name == "close-share-panel") {
        e.log(name);
        settingState = SharePanelEnum::disappear;
    } else if (name == names::bagikan) {
        pictureDone();
        e.platform().links->openUrl(shareLinkUrl());
        ShareImage(e, e.platform().links->persistentDataPath() + "/picture.jpg", kSubject, kTitle, message);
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
    if (picture_.valid()) {
        if (picture_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) co_return;  // one at a time
        pictureDone();
    }
    auto picture = std::make_shared<Picture>();
    if (!renderer->capture(*picture)) co_return;
    picture_ = std::async(kPictureWriter, [picture, path = folder + "/picture.jpg"] { return writeJpeg(path, *picture); });
}

void SharePanel::pictureDone()
{
    if (picture_.valid() && !picture_.get()) engine().log("the picture could not be written");
}

void SharePanel::onDestroy()
{
    if (picture_.valid()) picture_.wait();
}

void SharePanel::ShareImage(Engine& engine, const std::string& imageFileName, const std::string& subject,
                            const std::string& title, const std::string& message)
{
    Links& links = *engine.platform().links;
    bool exists = links.fileExists(imageFileName);
    engine.log(std::string("File exist : ") + (exists ? "True" : "False"));
    links.share(subject, title, message, exists ? imageFileName : "");
}

void ButtonShare::onMouseOver()
{
    if (engine().input().mouseDown) startCoroutine(playSoundThenShowShare(&gameObject()));
}

Sequence ButtonShare::playSoundThenShowShare(Object* button)
{
    return PlaySoundThen(*this, button, std::nullopt, [] {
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
}

}  // namespace qa
