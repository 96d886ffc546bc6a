// "rekam suara" (My Voice), behind the parents' gate: a parent or a teacher records the app's
// clips in their own voice, one letter at a time (its name and its six syllables), then the
// praise of each language. "Record" starts and stops hearing the microphone, "play" plays what
// was heard (or what is kept, or the app's own clip), "keep" keeps it in place of the app's clip,
// everywhere it plays, and "clear" brings the app's clip back. What was heard is cut at ten
// seconds, trimmed of the silence around it and levelled to the app's own clips before it is
// played or kept. In a page, where voice packs cannot come by the command line, two more buttons
// import a pack the person picks and hand them the kept recordings as one.
#pragma once

#include "engine/Engine.h"
#include "platform/VoiceEdit.h"

#include <optional>
#include <string>
#include <vector>

namespace qa {

struct VoiceClip;
struct VoiceGroup;

class RekamSuara : public Script {
public:
    static constexpr int kItems = 7;  // a letter's name and its six syllables

    void start() override;
    void update() override;
    void onDestroy() override;
    void checkContent(ContentCheck& check) const override;

private:
    enum class Say { start, noKeeping, noMicrophone, refused, asking, recording, cut, nothingHeard, heard, kept,
                     notKept, cleared, nothingToClear, recordFirst, imported, notImported, exported, notExported };
    void tapped(Object& hit);
    void openGroup(std::size_t group);
    void select(std::size_t item);
    void toggleRecording();
    void hear();  // takes what the microphone heard this frame
    void stopRecording(bool cut);
    void play();
    void keep();
    void clear();
    void dropTake();
    void importPack(const std::string& path);
    void exportPack();
    void show();  // every text, mark and tint of the screen, in the app language
    void say(Say what);
    std::string statusText() const;
    const VoiceGroup* group() const;
    const VoiceClip* clip() const;

    std::size_t group_ = 0, item_ = 0;
    bool recording_ = false;
    Sound heard_;                 // while recording
    std::optional<Sound> take_;   // heard, trimmed and levelled, not kept yet
    Say said_ = Say::start;
    std::size_t packCount_ = 0;           // recordings a pack brought or took
    std::vector<std::string> refused_;    // the files a pack brought that were refused
    std::string shownIn_;  // the app language of what is shown
};

}  // namespace qa
