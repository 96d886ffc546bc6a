/*
 * Draws overlay labels through the renderer and traces each text when it changes, cutting both the
 * drawn text and its log line by the same length rule.
 */
#include "engine/Gui.h"

namespace qa {

std::size_t shapedLength(const std::string& text)
{
    if (text.size() <= kMaxShapedTextBytes) return text.size();
    // text[n] is the first byte left out: a three-byte character starting at 4095 moves n back
    // from 4096 to 4095.
    std::size_t n = kMaxShapedTextBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // not inside a character
    return n;
}

std::string cutTextLine(const std::string& who, const std::string& text)
{
    return "text of " + who + " cut to " + std::to_string(shapedLength(text)) + " of " + std::to_string(text.size()) +
           " bytes";
}

void Gui::label(const std::string& id, Rect rect, const std::string& text, const GuiStyle& style)
{
    // Leaves before shown_ is touched, so the next full pass still reports a changed text.
    if (layoutOnly_) return;
    auto& last = shown_[id];
    if (last != text) {
        last = text;
        if (trace_) trace_->add("text", id + "\t" + text);
        if (trace_ && shapedLength(text) < text.size()) trace_->add("log", cutTextLine(id, text));
    }
    if (!renderer_) return;
    TextDraw d;
    d.text = text.substr(0, shapedLength(text));
    d.box = {offset.x + rect.x * matrix.x, offset.y + rect.y * matrix.y, rect.w * matrix.x, rect.h * matrix.y};
    d.fontPixels = style.fontSize * matrix.y;
    d.stretchX = matrix.y == 0 ? 1 : matrix.x / matrix.y;
    d.color = style.textColor;
    d.align = style.alignment;
    d.face = style.face;
    renderer_->text(d);
}

}  // namespace qa
