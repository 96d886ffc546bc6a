#include "engine/Gui.h"

namespace qa {

void Gui::label(const std::string& id, Rect rect, const std::string& text, const GuiStyle& style)
{
    auto& last = shown_[id];
    if (last != text) {
        last = text;
        if (trace_) trace_->add("text", id + "\t" + text);
    }
    if (!renderer_) return;
    TextDraw d;
    d.text = text;
    d.box = {offset.x + rect.x * matrix.x, offset.y + rect.y * matrix.y, rect.w * matrix.x, rect.h * matrix.y};
    d.fontPixels = style.fontSize * matrix.y;
    d.stretchX = matrix.y == 0 ? 1 : matrix.x / matrix.y;
    d.color = style.textColor;
    d.align = style.alignment;
    d.face = style.face;
    renderer_->text(d);
}

}  // namespace qa
