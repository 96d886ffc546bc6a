// What the letter puzzle says, so that a child who cannot read can play it: the letter a panel
// asks for as the panel opens and at a tap on whatever asks (its name, speaker or picture), and
// after each drop on the box whether it was right (the quizzes' praise and wrong clips),
// followed by the letter that was dropped.
#pragma once

#include "engine/Engine.h"

#include <vector>

namespace qa {

class Dragdrop;

class PuzzleVoice : public Script {
public:
    struct Panel {
        ObjectRef panel;   // shown while it is the panel in play
        ObjectRef prompt;  // what asks for the letter; a tap on it says the letter
        Clip letter;       // the letter it asks for
        void fields(Fields& f) { f("panel", panel); f("prompt", prompt); f("letter", letter); }
    };

    // Editor fields
    std::vector<Panel> panels;
    Clip audioClipDefault;
    std::vector<Clip> audioJawabanBenarIndo, audioJawabanBenarEnglish;
    Clip audioJawabanSalah;

    static constexpr double kOpenDelay = 0.4;  // after the click that opened the panel

    void fields(Fields& f) override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    // A drop of `piece` on a box: taken (right) or refused (wrong).
    void dropped(const Dragdrop& piece, bool right);
    static PuzzleVoice* on(Engine& engine);  // the one on the loaded screen, if any

private:
    const Panel* shownPanel() const;
    void say(std::vector<Clip> clips);
    Sequence sayInTurn(std::vector<Clip> clips, int turn);
    Sequence sayWhenOpen(const Panel* panel);

    const Panel* opened_ = nullptr;
    int turn_ = 0;  // each new saying ends the one before
};

}  // namespace qa
