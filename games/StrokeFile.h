// The writing screen's stroke file, read: per letter id, how it is written, as strokes of points
// on its guide picture (0..1 from the picture's left and top edges); a stroke of one point is a
// dot. And those strokes as the pad shows them, in pad pixels.
#pragma once

#include "base/Math.h"
#include "games/StrokeCheck.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qa {

struct LetterStrokes {
    std::vector<StrokePoints> strokes;  // the strokes kept, in writing order
    bool refused = false;               // a stroke had a point off the picture and was left out
};

// A point of the file: a pair of numbers from 0 to 1 (not NaN).
bool onPicture(const nlohmann::json& point);

// Every letter of the file (none when it is not a stroke file). A stroke with a point that is
// not a pair of numbers from 0 to 1 is left out: drawn elsewhere, it would teach a wrong way.
std::map<std::string, LetterStrokes> readStrokeFile(std::string_view text);

// The strokes as the pad draws and checks them: each the smooth curve through its points, in
// pixels of the picture shown `size` pixels wide and high, from its middle with y upwards.
std::vector<StrokePoints> strokesOnPad(const std::vector<StrokePoints>& strokes, Vec2 size);

}  // namespace qa
