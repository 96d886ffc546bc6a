// The parents' corner's view of the child's record, at a glance and in the app language: the 28
// letters as a grid coloured by how each stands (not yet met, heard, answered right in the
// quizzes, to practise), the last quizzes with their stars, the last game, and the letters most
// often answered wrong. It is shown again when the language changes, after the record is cleared
// and when a save brings in what another copy of the app noted.
#pragma once

#include "engine/Engine.h"
#include "frame/ChildRecord.h"
#include "frame/PressButton.h"

namespace qa {

class ParentsCorner : public Script {
public:
    static constexpr int kQuizRows = 3;  // quizzes shown, the newest first

    enum class Standing { notYet, heard, right, practise };
    static Standing standingOf(const ChildRecord::Tally& t);
    static Color colourOf(Standing s);

    void start() override;
    void update() override;  // shows it again when the app language changes, or another copy's notes come in
    void show();  // reads the record and fills the screen
    void checkContent(ContentCheck& check) const override;

    // Texts of the corner, in the app language.
    // In the app language:
    static std::string playedName(Engine& engine, const std::string& screen);
    static std::string quizLine(Engine& engine, const ChildRecord::Played& p);
    static std::string gameLine(Engine& engine, const ChildRecord& record);
    static std::string practiseLine(Engine& engine, const ChildRecord& record);

private:
    static void showWhose(Engine& e);
    std::string shownIn_;  // the app language of what is shown
    long shownGeneration_ = -1;
};

// The corner's clear button: after its click the parents' gate asks, and an adult's answer
// clears the record.
class ButtonClearRecord : public PressButton {
protected:
    void onPressed() override;
};

}  // namespace qa
