// What the card and piece games share: numbered copies of a template laid out by a grid, the
// buttons gathered back by their tag, and the 62-second countdown that ends on the result screen.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

inline const std::string kPuzzleButtonTag = "puzzlebutton";

// `count` copies of `tmpl`, named "0", "1", ... and made children of `field`; the field's grid places them.
void addNumberedCopies(Engine& engine, const ObjectRef& tmpl, const ObjectRef& field, int count);

// The first `count` shown objects tagged "puzzlebutton", in creation order (missing ones stay null).
std::vector<Object*> gatherPuzzleButtons(Engine& engine, int count);

// Every picture of an asset folder, in the order the asset store lists them (by name).
std::vector<Sprite> picturesIn(Assets& assets, const std::string& folder);

// The card number a card's name gives, or -1 when it is not one of 0 ... count - 1.
int cardNumber(const std::string& name, int count);

// The grid on `object`, made when it has none.
GridLayout& gridOf(Object& object);

// The countdown: 31 units, half a unit per second. Shows the whole units left (mod 60) in
// `label` and writes the puzzle result hand-off once time is up; true from then on.
struct PuzzleCountdown {
    float timer = 31.0f;
    bool step(Engine& engine, const ObjectRef& label, int score);
    // Seconds until the shown units next change or time is up: nothing else of it changes.
    double untilChange() const;
};

// The result hand-off of a game, then the result screen.
void puzzleTimeIsUp(Engine& engine, int score);

void showText(const ObjectRef& label, const std::string& text);

}  // namespace qa
