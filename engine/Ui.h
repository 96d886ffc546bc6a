// The interface toolkit on top of scene objects: buttons with images and click listeners,
// grid layouts, canvas groups and tags. A button's image is its object's sprite renderer.
#pragma once

#include "base/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace qa {

class Engine;
class Object;

struct Button {
    bool interactable = true;
    std::vector<std::function<void()>> onClick;  // listeners added by scripts at run time
};

// Places the object's shown children in cells of `cellSize` reference pixels (80 to a world
// unit), row by row, centred on the object; the constraint count fixes the number of rows or
// of columns. Each child's image takes the cell's size.
struct GridLayout {
    enum class Constraint { FixedRows, FixedColumns };
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::FixedRows;
    int constraintCount = 1;
};

// Settings for the object and everything under it.
struct CanvasGroup {
    bool blocksRaycasts = true;  // off: pointer rays pass through, drops find what lies beneath
    bool interactable = true;    // off: buttons under it take no clicks
};

namespace ui {

constexpr float kReferencePixelsPerUnit = 80;

// Where a grid puts n children: each cell's centre in the grid's local units (row by row from the
// top left, the whole block centred on the grid), and the cell's size in those units.
struct GridCells {
    std::vector<Vec2> centres;
    Vec2 cell;
};
GridCells gridCells(const GridLayout& grid, int n);

void layoutGrid(Object& grid);
void layoutGrids(Engine& engine);
bool blocksRaycasts(const Object& object);  // no canvas group above it has rays switched off
bool interactable(const Object& object);    // its button and every canvas group above it allow clicks

}  // namespace ui
}  // namespace qa

namespace qa {

// Turns the frame's press and release (the engine's pointer pass) into button clicks: a click is
// a release over the button that the press went down on, as long as it is interactable.
class ClickTracker {
public:
    void frame(Engine& engine);
    void forget(const Object* object);  // an object that is going away
    void clear() { selected_ = nullptr; }
    Object* selected() const { return selected_; }  // the button clicked last

private:
    Object* selected_ = nullptr;
};

}  // namespace qa
