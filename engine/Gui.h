// Immediate-mode overlay text on a transformable canvas. Labels are laid out in canvas units
// and mapped to the screen through the overlay matrix: a scale, then a shift in screen pixels.
#pragma once

#include "base/Math.h"
#include "platform/Platform.h"

#include <map>
#include <string>

namespace qa {

struct GuiStyle {
    int fontSize = 20;
    Color textColor{0, 0, 0, 1};
    TextAlign alignment = TextAlign::UpperLeft;
    FontFace face = FontFace::UiBold;
};

// Texts are shaped up to this many bytes a frame; a longer one is cut at a character boundary,
// with a log line when it is first shown.
constexpr std::size_t kMaxShapedTextBytes = 4096;
// The length of `text` that is shaped, and the log line `said` when that cuts it.
std::size_t shapedLength(const std::string& text);
std::string cutTextLine(const std::string& who, const std::string& text);

class Gui {
public:
    void attach(Renderer* renderer, Trace* trace) { renderer_ = renderer; trace_ = trace; }
    Vec3 matrix{1, 1, 1};  // overlay scale; reset to identity before every pass
    Vec2 offset;           // where the canvas origin lands on the screen, in pixels
    // `id` names the label in the trace, which reports each change of its text.
    void label(const std::string& id, Rect rect, const std::string& text, const GuiStyle& style);
    void beginPass() { matrix = {1, 1, 1}; offset = {}; }
    // A pass that only lets the overlay steps place and write what they do: its labels are
    // neither drawn nor traced.
    void layoutOnly(bool only) { layoutOnly_ = only; }
    void reset() { shown_.clear(); }

private:
    Renderer* renderer_ = nullptr;
    Trace* trace_ = nullptr;
    bool layoutOnly_ = false;
    std::map<std::string, std::string> shown_;
};

}  // namespace qa
