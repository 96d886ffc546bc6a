// One look, on every screen, for the chosen one of a set of tabs or toggles: it stands in full
// colour, lifted a little as if raised; the others are dimmed and flat, still there to be tapped
// and still easy to read (dimmed, not faded: their words keep 4.5:1 against their faces).
#pragma once

#include "engine/Object.h"

#include <vector>

namespace qa {

inline constexpr Color kChosenColour{1, 1, 1, 1};
inline constexpr Color kNotChosenColour{0.82f, 0.82f, 0.85f, 1};
inline constexpr float kChosenLift = 0.1f;  // world units (8 pixels at 1280 x 800)

// Marks `button` as chosen or not; `lift` is how far the chosen one rises (0: not at all).
void markChosen(Object* button, bool chosen, float lift = kChosenLift);

// Marks `set[chosen]` as chosen and the rest of `set` as not (a missing button is left out).
void markChosenOf(const std::vector<Object*>& set, std::size_t chosen, float lift = kChosenLift);

}  // namespace qa
