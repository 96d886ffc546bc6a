// The share panel: an invitation and a hadith on passing on knowledge, with "bagikan" (share
// the app), "nanti" (later: quits) and a close control. It slides like the settings panel.
#pragma once

#include "engine/Engine.h"
#include "frame/PressButton.h"
#include "platform/PictureFile.h"

#include <string>

namespace qa {

// The panel object, found by this name when its screen starts.
inline constexpr const char* kSharePanelName = "share-panel";

class SharePanel : public Script {
public:
    enum class SharePanelEnum { appear = 0, disappear = 1 };
    static inline SharePanelEnum settingState = SharePanelEnum::appear;
    static void resetAppValues() { settingState = SharePanelEnum::appear; }

    ObjectRef text;        // the invitation label; moves with the panel
    ObjectRef textHadist;  // the hadith label; moves with the panel
    std::string message;   // the share message, set at start

    void fields(Fields& f) override { f("text", text); f("textHadist", textHadist); }
    void start() override;
    void update() override;
    bool countsFrameTime() const override;
    void checkContent(ContentCheck& check) const override;

    // Hands the share to the system: subject, title and message, with the picture when the
    // file is there.
    static void ShareImage(Engine& engine, const std::string& imageFileName, const std::string& subject,
                           const std::string& title, const std::string& message);

    static std::string storePageUrl();
    static std::string shareLinkUrl();  // the social network's share page for the store page

private:
    // The picture that goes with a share: the screen as the panel comes down, written as
    // "picture.jpg" in the data folder at the end of that frame, by a worker so the slide
    // does not stall. A share waits a moment for a picture still being written; leaving the
    // screen never waits for it.
    Sequence SavePicture();
    void pictureDone(double wait);  // logs why the last picture was not written
    void showTexts();

    Object* panel = nullptr;
    float slideOwed_ = 0;  // world units of the slide not yet moved
    bool shown_ = false;
    PictureWriter writer_;
};

// The main menu's share button: after its click the share panel comes down, and the settings
// panel goes up, as the settings button does the other way round.
class ButtonShare : public PressButton {
protected:
    void onPressed() override;
};

}  // namespace qa
