#include "games/PuzzleVoice.h"

#include "frame/Animate.h"
#include "frame/LanguageSetting.h"
#include "games/Dragdrop.h"

namespace qa {

void PuzzleVoice::fields(Fields& f)
{
    f("panels", panels);
    f("audioClipDefault", audioClipDefault);
    f("audioJawabanBenarIndo", audioJawabanBenarIndo);
    f("audioJawabanBenarEnglish", audioJawabanBenarEnglish);
    f("audioJawabanSalah", audioJawabanSalah);
}

const PuzzleVoice::Panel* PuzzleVoice::shownPanel() const
{
    for (const Panel& p : panels)
        if (p.panel && p.panel->activeInHierarchy()) return &p;
    return nullptr;
}

void PuzzleVoice::update()
{
    const Panel* shown = shownPanel();
    if (shown != opened_) {
        opened_ = shown;
        if (shown) startCoroutine(sayWhenOpen(shown));
    }
    Tap tap = engine().tapTest();
    if (shown && tap.released && tap.hit && tap.hit == shown->prompt.object) say({shown->letter});
}

Sequence PuzzleVoice::sayWhenOpen(const Panel* panel)
{
    co_await seconds(kOpenDelay);
    if (panel == shownPanel()) say({panel->letter});
}

void PuzzleVoice::dropped(const Dragdrop& piece, bool right)
{
    std::vector<Clip> clips;
    const auto& praise = LanguageSetting::isIndonesian() ? audioJawabanBenarIndo : audioJawabanBenarEnglish;
    if (right && !praise.empty()) clips.push_back(praise[std::size_t(engine().randomRange(0, int(praise.size())))]);
    if (!right && !audioJawabanSalah.empty()) clips.push_back(audioJawabanSalah);
    if (!piece.audioName.empty()) clips.push_back(piece.audioName);
    say(std::move(clips));
}

void PuzzleVoice::say(std::vector<Clip> clips)
{
    startCoroutine(sayInTurn(std::move(clips), ++turn_));
}

// One clip after the other on the voice's own player; a newer saying takes over at once.
Sequence PuzzleVoice::sayInTurn(std::vector<Clip> clips, int turn)
{
    Engine& e = engine();
    Object& self = gameObject();
    for (const Clip& clip : clips) {
        if (turn != turn_) co_return;
        setClip(self, clip);
        e.play(self);
        co_await seconds(e.clipLength(clip.path));
    }
    if (turn == turn_) setClip(self, audioClipDefault);
}

PuzzleVoice* PuzzleVoice::on(Engine& engine)
{
    if (!engine.scene()) return nullptr;
    for (const auto& o : engine.scene()->objects)
        if (auto* voice = o->script<PuzzleVoice>(); voice && o->activeInHierarchy()) return voice;
    return nullptr;
}

void PuzzleVoice::checkContent(ContentCheck& check) const
{
    if (!gameObject().audio) check.fail("its object has no audio player");
    if (panels.empty()) check.fail("has no panels");
    for (const Panel& p : panels) {
        if (!p.panel) check.fail("a panel names no object");
        if (!p.prompt || !p.prompt->collider) check.fail("the prompt '" + p.prompt.name + "' needs a collider, to be tapped");
        if (p.letter.empty()) check.fail("panel '" + p.panel.name + "' has no letter to say");
    }
    if (audioJawabanBenarIndo.empty() || audioJawabanBenarEnglish.empty() || audioJawabanSalah.empty())
        check.fail("needs the praise lists and the wrong clip");
}

}  // namespace qa
