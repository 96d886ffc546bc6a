/*
 * Runs the recording screen as a small state machine: group_ and item_ choose the clip, recording_
 * says whether the microphone is being followed, take_ holds a finished recording not yet kept,
 * and said_ the last message. update() polls the language, the microphone, a picked pack and the
 * tap, in that order. Samples gather in heard_, and stopRecording() turns them into a take, which
 * keep() encodes and stores under the clip's id. The take is mirrored in VoiceAssets for playback,
 * so both copies are set and dropped together. show() redraws the screen from this state, while
 * say() changes only the status line.
 */
#include "frame/RekamSuara.h"

#include "engine/Scene.h"
#include "frame/Animate.h"
#include "frame/LanguageSetting.h"
#include "frame/Texts.h"
#include "platform/OggVorbis.h"
#include "platform/VoiceClips.h"
#include "platform/VoicePack.h"

#include <cmath>

namespace qa {

namespace {

// The screen's objects, as tools/scenes/voice.py names them.
const std::string kItem = "voice_item_";  // + 0..6: a clip of the group; + "_arabic", "_latin", "_kept"
const char* const kPrev = "voice_prev";
const char* const kNext = "voice_next";
const char* const kRecord = "voice_record";
const char* const kPlay = "voice_play";
const char* const kKeep = "voice_keep";
const char* const kClear = "voice_clear";
const char* const kLetter = "voice_letter";   // the letter's picture
const char* const kGroupName = "voice_group";
const char* const kPage = "voice_page";
const char* const kStatus = "voice_status";
const char* const kSaying = "voice_saying";   // what the chosen clip says, large
const char* const kImport = "voice_import";   // in a page only: a voice pack from the person's files
const char* const kExport = "voice_export";   // and the kept recordings to them, as one

const Color kChosen{1.0f, 0.8f, 0.35f, 1}, kPlain{1, 1, 1, 1};

void setText(Engine& e, const std::string& name, const std::string& text)
{
    // An object that is missing or has no text is skipped silently; checkContent() is where
    // missing names are reported.
    if (Object* o = e.findIncludingInactive(name); o && o->text) o->text->text = text;
}

// Rounds down, so 3.9 seconds reads "3" and the count moves on only when a second is complete.
std::string wholeSeconds(double s) { return std::to_string(int(std::floor(s))); }

}  // namespace

const VoiceGroup* RekamSuara::group() const
{
    VoiceAssets* voices = engine().platform().voices;
    // A null group covers both a platform without voices and an index past the catalogue's end, so
    // a group that is not null also means voices is there.
    if (!voices || group_ >= voices->catalogue().groups().size()) return nullptr;
    return &voices->catalogue().groups()[group_];
}

const VoiceClip* RekamSuara::clip() const
{
    const VoiceGroup* g = group();
    return g && item_ < g->clips.size() ? g->clips[item_] : nullptr;
}

void RekamSuara::start()
{
    openGroup(0);  // alif first
    say(engine().platform().voices && group() ? Say::start : Say::noKeeping);
}

void RekamSuara::onDestroy()
{
    // Leaving in the middle of a recording must stop the microphone, which belongs to the platform
    // and not to this screen. The samples heard so far are given up.
    if (recording_)
        if (Microphone* m = engine().platform().microphone) m->stop();
    if (VoiceAssets* voices = engine().platform().voices) voices->clearTake();
}

void RekamSuara::update()
{
    Engine& e = engine();
    // show() stores the language it drew in, so a change made elsewhere redraws the screen once
    // and not on every frame.
    if (LanguageSetting::language != shownIn_) show();
    // Comes before the tap, so a recording that reaches its limit in this frame has already ended
    // when the tap is handled.
    if (recording_) hear();
    if (PackFiles* files = e.platform().packFiles)
        if (auto path = files->picked()) importPack(*path);
    Tap tap = e.tapTest();
    if (tap.hit && tap.released) tapped(*tap.hit);
}

void RekamSuara::tapped(Object& hit)
{
    const std::string& name = hit.name;
    // Accepts exactly one digit after the prefix, so "voice_item_3" is a tile and
    // "voice_item_3_kept" is not. Digits beyond the group's clips pass here and are turned away by
    // select().
    const bool item = name.starts_with(kItem) && name.size() == kItem.size() + 1 && std::isdigit(static_cast<unsigned char>(name.back()));
    if (!item && name != kPrev && name != kNext && name != kRecord && name != kPlay && name != kKeep && name != kClear &&
        name != kImport && name != kExport)
        return;
    Engine& e = engine();
    e.play(hit);  // its click
    startCoroutine(PressBounce(e, &hit));
    // Also guards the lines below, which use voices without a check.
    if (!group()) return say(Say::noKeeping);
    const std::size_t groups = e.platform().voices->catalogue().groups().size();
    // Wraps round at both ends: with 5 groups, going back from 0 gives (0 + 5 - 1) % 5 = 4. The
    // count is added before the 1 is taken away because the index is unsigned. Further down this
    // chain the pack buttons do nothing during a recording.
    if (name == kPrev) openGroup((group_ + groups - 1) % groups);
    else if (name == kNext) openGroup((group_ + 1) % groups);
    else if (item) select(std::size_t(name.back() - '0'));
    else if (name == kRecord) toggleRecording();
    else if (name == kPlay) play();
    else if (name == kKeep) keep();
    else if (name == kClear) clear();
    else if (recording_ || !e.platform().packFiles) return;
    else if (name == kImport) e.platform().packFiles->pick();
    else exportPack();
}

void RekamSuara::importPack(const std::string& path)
{
    VoicePackReport report = importVoicePack(*engine().platform().voices, path);
    for (const auto& line : reportLines(report)) engine().log("voice pack: " + line);
    // The count and the refused names are set before say(), because statusText() builds its
    // message from them.
    packCount_ = report.kept.size();
    refused_.clear();
    for (const auto& [name, why] : report.refused) refused_.push_back(name);
    say(report.error.empty() ? Say::imported : Say::notImported);
    // An import may have replaced clips of the group on screen, so the kept marks are drawn again.
    show();
}

void RekamSuara::exportPack()
{
    Engine& e = engine();
    VoiceAssets& voices = *e.platform().voices;
    PackFiles& files = *e.platform().packFiles;
    std::string why;
    // Counted before the export is tried, so that a failure can be told as nothing to share when
    // the count is 0 and as a real failure otherwise.
    packCount_ = voices.keptIds().size();
    if (!exportVoicePack(voices, files.scratch(), {LanguageSetting::isIndonesian() ? "id" : "en", "", ""}, why)) {
        e.log("voice pack not made: " + why);
        return say(Say::notExported);
    }
    files.offer(files.scratch(), "qalamora-voice.zip");
    say(Say::exported);
}

void RekamSuara::openGroup(std::size_t g)
{
    // stopRecording() makes a take of what was heard so far, and dropTake() then discards it: it
    // was spoken for the clip being left and must not be kept under another one's id.
    if (recording_) stopRecording(false);
    dropTake();
    group_ = g;
    item_ = 0;
    show();
}

void RekamSuara::select(std::size_t item)
{
    const VoiceGroup* g = group();
    // Tapping the tile already chosen changes nothing, so it neither ends a running recording nor
    // loses a take.
    if (!g || item >= g->clips.size() || item == item_) return;
    if (recording_) stopRecording(false);
    dropTake();
    item_ = item;
    say(Say::start);
    show();
}

void RekamSuara::toggleRecording()
{
    if (recording_) return stopRecording(false);
    Microphone* m = engine().platform().microphone;
    if (!m) return say(Say::noMicrophone);
    // The earlier take goes before the new recording starts, so a refused microphone also leaves
    // no old take to play or keep.
    dropTake();
    m->start();
    // Starts an empty sound at the microphone's rate, read after start().
    heard_ = {m->rate(), {}};
    // Waiting for permission counts as recording already: hear() then polls each frame until the
    // answer comes, and a second press on the button cancels the wait.
    recording_ = m->state() == Microphone::State::on || m->state() == Microphone::State::asking;
    if (!recording_) return say(m->state() == Microphone::State::refused ? Say::refused : Say::noMicrophone);
    say(m->state() == Microphone::State::asking ? Say::asking : Say::recording);
    show();
}

void RekamSuara::hear()
{
    Microphone* m = engine().platform().microphone;
    // While permission is awaited there is nothing to collect. A refusal or a lost microphone ends
    // the recording without making a take, and the remaining two states go on to collect samples,
    // so those still waiting after the microphone went off are not lost.
    switch (m->state()) {
    case Microphone::State::asking: return;
    case Microphone::State::refused:
    case Microphone::State::none:
        recording_ = false;
        show();
        return say(m->state() == Microphone::State::refused ? Say::refused : Say::noMicrophone);
    case Microphone::State::on:
    case Microphone::State::off: break;
    }
    std::vector<float> more = m->take();
    heard_.samples.insert(heard_.samples.end(), more.begin(), more.end());
    // The limit is checked after adding this frame's samples, so the sound may run slightly over;
    // stopRecording() cuts the excess.
    if (heard_.seconds() >= kMaxVoiceSeconds) return stopRecording(true);
    // The first pass that gets here after the permission was given changes the message from asking
    // to recording.
    if (said_ == Say::asking) say(Say::recording);
    // Writes the status on each frame because its text holds the running seconds.
    setText(engine(), kStatus, statusText());
}

void RekamSuara::stopRecording(bool cut)
{
    Microphone* m = engine().platform().microphone;
    m->stop();
    // Collects what arrived since the last hear(), or the end of the last word could be missing.
    std::vector<float> more = m->take();
    heard_.samples.insert(heard_.samples.end(), more.begin(), more.end());
    // Cleared before show(), which takes the record button's label and tint from it.
    recording_ = false;
    // Cutting comes before trimming, so the limit applies to the time recorded, silence included:
    // 4 seconds of silence and 7 of speech lose the last second of speech when the limit is ten.
    Sound said = trimSilence(cutAt(std::move(heard_), kMaxVoiceSeconds));
    heard_ = {};
    show();
    // A recording of nothing but silence is empty after trimming and leaves no take, so play()
    // stays with the clip's own path.
    if (said.samples.empty()) return say(Say::nothingHeard);
    take_ = levelled(said);
    // play() reaches the take by the name VoiceAssets::kTake, so it has to be handed over here as
    // well as held in take_.
    engine().platform().voices->setTake(*take_);
    say(cut ? Say::cut : Say::heard);
}

void RekamSuara::play()
{
    if (recording_) return;
    Engine& e = engine();
    const VoiceClip* c = clip();
    Object& self = gameObject();
    // Needs a clip with a path even when a take exists, since the take always belongs to the
    // chosen clip.
    if (!self.audio || !c || c->paths.empty()) return;
    // What was heard, else what is kept or the app's own: the asset store answers for a kept one.
    self.audio->clip = take_ ? VoiceAssets::kTake : c->paths.front();
    e.play(self);
}

void RekamSuara::keep()
{
    const VoiceClip* c = clip();
    if (recording_ || !c) return;
    if (!take_) return say(Say::recordFirst);
    // Encoding can fail, and then keep() on the assets is not called; the log line tells the two
    // failures apart. In both cases the take stays, so the person can press the button again
    // without recording anew.
    auto ogg = encodeVorbis(*take_, c->id);
    std::string why;
    if (!ogg || !engine().platform().voices->keep(c->id, *ogg, why)) {
        engine().log("recording of " + c->id + " not kept: " + (ogg ? why : "it could not be encoded"));
        return say(Say::notKept);
    }
    // Once stored, the take is dropped, and the next play goes through the clip's own path, where
    // the kept recording answers.
    dropTake();
    say(Say::kept);
    show();
}

void RekamSuara::clear()
{
    const VoiceClip* c = clip();
    if (recording_ || !c) return;
    bool had = engine().platform().voices->clear(c->id);
    // Read before dropTake() empties it. One press removes both the stored recording and the
    // unsaved take, and the message says there was nothing to clear only if neither existed.
    bool heard = take_.has_value();
    dropTake();
    say(had || heard ? Say::cleared : Say::nothingToClear);
    show();
}

void RekamSuara::dropTake()
{
    // With no take held here, the assets are left alone.
    if (!take_) return;
    take_.reset();
    engine().platform().voices->clearTake();
}

std::string RekamSuara::statusText() const
{
    Engine& e = engine();
    switch (said_) {
    case Say::start: return text(e, "voice.start");
    case Say::noKeeping: return text(e, "voice.no_keeping");
    case Say::noMicrophone: return text(e, "voice.no_microphone");
    case Say::refused: return text(e, "voice.refused");
    case Say::asking: return text(e, "voice.asking");
    // Worked out from the samples gathered so far, so calling this again moves the count on.
    case Say::recording: return text(e, "voice.recording", {{"seconds", wholeSeconds(heard_.seconds())}});
    case Say::cut: return text(e, "voice.cut");
    case Say::nothingHeard: return text(e, "voice.nothing_heard");
    case Say::heard: return text(e, "voice.heard");
    case Say::kept: return text(e, "voice.kept");
    case Say::notKept: return text(e, "voice.not_kept");
    case Say::cleared: return text(e, "voice.cleared");
    case Say::nothingToClear: return text(e, "voice.nothing_to_clear");
    case Say::recordFirst: return text(e, "voice.record_first");
    case Say::imported: {
        if (refused_.empty()) return countedText(e, "voice.imported", long(packCount_));
        // Five refused files a to e read "a, b, c, ...", which keeps the message short; exactly
        // three are listed without the dots.
        std::string names;  // the first three refused, one after another
        for (std::size_t i = 0; i < refused_.size() && i < 3; ++i) names += (i ? ", " : "") + refused_[i];
        if (refused_.size() > 3) names += ", ...";
        return countedText(e, "voice.imported_refused", long(packCount_), {{"names", names}});
    }
    case Say::notImported: return text(e, "voice.not_imported");
    case Say::exported: return countedText(e, "voice.exported", long(packCount_));
    case Say::notExported: return text(e, packCount_ > 0 ? "voice.not_exported" : "voice.nothing_to_share");
    }
    // Each Say returns from its own case above; this covers a value outside the enum.
    return {};
}

void RekamSuara::say(Say what)
{
    // Kept as a value and not as text, so show() can write the same message again in another
    // language.
    said_ = what;
    setText(engine(), kStatus, statusText());
}

void RekamSuara::show()
{
    Engine& e = engine();
    // Stored first thing, as update() compares it on each frame to decide whether to redraw.
    shownIn_ = LanguageSetting::language;
    const bool indo = LanguageSetting::isIndonesian();
    const VoiceGroup* g = group();
    VoiceAssets* voices = e.platform().voices;
    for (int i = 0; i < kItems; ++i) {
        const std::string name = kItem + std::to_string(i);
        Object* o = e.findIncludingInactive(name);
        // A group with fewer clips than tiles leaves the rest null, and those tiles are hidden:
        // with 3 clips, tiles 3 to 6 go.
        const VoiceClip* c = g && std::size_t(i) < g->clips.size() ? g->clips[std::size_t(i)] : nullptr;
        if (!o) continue;
        o->setActive(c != nullptr);
        // Past this line a group exists, and with it voices, which the kept mark below relies on.
        if (!c) continue;
        if (o->sprite) o->sprite->color = std::size_t(i) == item_ ? kChosen : kPlain;
        // A praise has no Arabic and is too long for its tile: its number stands there, and the
        // phrase itself shows large once it is chosen.
        setText(e, name + "_arabic", c->arabic.empty() ? std::to_string(i + 1) : c->arabic);
        setText(e, name + "_latin", c->arabic.empty() ? "" : c->latin);
        if (Object* mark = e.findIncludingInactive(name + "_kept")) mark->setActive(voices->kept(c->id));
    }
    if (Object* letter = e.findIncludingInactive(kLetter)) {
        std::string picture = g ? "sprites/hijaiyah/" + g->id + ".png" : "";
        // A group without Arabic text, or whose picture file is not there, hides the letter and
        // does not point the sprite at a missing file.
        bool has = g && !g->arabic.empty() && e.platform().assets->exists(picture);
        letter->setActive(has);
        if (has && letter->sprite) letter->sprite->sprite = picture;
    }
    setText(e, kGroupName, g ? (indo ? g->indonesian : g->english) : "");
    const std::size_t groups = voices ? voices->catalogue().groups().size() : 0;
    // Pages count from 1 on screen: group_ 0 of 30 groups shows "1 / 30".
    setText(e, kPage, g ? std::to_string(group_ + 1) + " / " + std::to_string(groups) : "");
    const VoiceClip* c = clip();
    setText(e, kSaying, c ? (c->arabic.empty() ? c->latin : c->arabic) : "");
    setText(e, std::string(kRecord) + "_label", text(e, recording_ ? "voice.button_stop" : "voice.button_record"));
    setText(e, std::string(kPlay) + "_label", text(e, "voice.button_play"));
    setText(e, std::string(kKeep) + "_label", text(e, "voice.button_keep"));
    setText(e, std::string(kClear) + "_label", text(e, "voice.button_clear"));
    if (Object* rec = e.findIncludingInactive(kRecord); rec && rec->sprite) rec->sprite->color = recording_ ? kChosen : kPlain;
    for (const char* pack : {kImport, kExport})
        if (Object* o = e.findIncludingInactive(pack)) o->setActive(e.platform().packFiles != nullptr);
    setText(e, kStatus, statusText());
}

void RekamSuara::checkContent(ContentCheck& check) const
{
    std::vector<std::string> wanted = {kPrev, kNext, kRecord, kPlay, kKeep, kClear, kLetter, kGroupName, kPage, kStatus, kSaying,
                                       kImport, kExport};
    for (const char* b : {kRecord, kPlay, kKeep, kClear}) wanted.push_back(std::string(b) + "_label");
    for (int i = 0; i < kItems; ++i)
        for (const char* part : {"", "_arabic", "_latin", "_kept"}) wanted.push_back(kItem + std::to_string(i) + part);
    // Names 45 objects in all: 13 single ones, 4 button labels and 7 tiles of 4 parts each. At run
    // time a missing one is merely skipped, so this check is what makes the gap known.
    for (const auto& name : wanted)
        if (!check.scene.find(name, true)) check.fail("its screen has no object named \"" + name + "\"");
    if (!gameObject().audio) check.fail("its object has no audio source to play the recordings on");
    std::string error;
    // Read from the assets being checked and not from the platform, so the check needs no running
    // voices.
    VoiceCatalogue catalogue = VoiceCatalogue::read(check.assets, error);
    if (!error.empty()) check.fail(error);
    for (const auto& c : catalogue.clips())
        for (const auto& path : c.paths)
            if (!check.assets.clipLength(path)) check.fail("clip " + c.id + ": '" + path + "' is missing or unreadable");
    // show() fills only kItems tiles and has no scrolling, so an eighth clip could not be reached,
    // and an empty group would leave nothing to choose.
    for (const auto& g : catalogue.groups())
        if (g.clips.empty() || g.clips.size() > std::size_t(kItems)) check.fail("group " + g.id + " has no clips or more than the screen shows");
}

}  // namespace qa
