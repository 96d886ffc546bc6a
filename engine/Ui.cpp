/*
 * Works out where a grid's children go, answers whether canvas groups and buttons let input
 * through, and turns a finished press into listener calls. layoutGrids walks the scene and hands
 * each active grid to layoutGrid, which takes its cells from gridCells. ClickTracker reads the
 * engine's pointer state for the frame and asks ui::interactable before a click counts.
 */
#include "engine/Ui.h"

#include "base/Assert.h"
#include "engine/Engine.h"

#include <cmath>

namespace qa::ui {

GridCells gridCells(const GridLayout& g, int n)
{
    if (n <= 0) return {};
    // At least 1, since the branches below divide by it.
    int fixed = std::max(1, g.constraintCount);
    int rows, cols;
    if (g.constraint == GridLayout::Constraint::FixedRows) {
        rows = std::min(fixed, n);
        // Rounds up: 5 children in 2 rows need (5 + 1) / 2 = 3 columns.
        cols = (n + fixed - 1) / fixed;
    } else {
        cols = std::min(fixed, n);
        rows = (n + cols - 1) / cols;
    }
    QA_ASSERT(rows * cols >= n);  // every shown child gets a cell
    const float u = 1 / kReferencePixelsPerUnit;
    float cw = g.cellSize.x * u, ch = g.cellSize.y * u, sx = g.spacing.x * u, sy = g.spacing.y * u;
    float width = cols * cw + (cols - 1) * sx, height = rows * ch + (rows - 1) * sy;
    GridCells cells{{}, {cw, ch}};
    for (int i = 0; i < n; ++i) {
        int row = i / cols, col = i % cols;
        // Offsets run from the block's middle, and y falls as the row grows. Two 80-pixel columns
        // without spacing are 2 units wide, with centres at -0.5 and 0.5.
        cells.centres.push_back({-width / 2 + cw / 2 + col * (cw + sx), height / 2 - ch / 2 - row * (ch + sy)});
    }
    return cells;
}

void layoutGrid(Object& grid)
{
    std::vector<Object*> shown;
    // Inactive or destroyed children take no cell, so the others close up.
    for (Object* c : grid.children())
        if (c->active && !c->destroyed) shown.push_back(c);
    const GridCells cells = gridCells(*grid.grid, int(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Object& c = *shown[i];
        c.localPosition.x = cells.centres[i].x;
        c.localPosition.y = cells.centres[i].y;
        if (c.sprite) c.sprite->size = cells.cell;
    }
}

void layoutGrids(Engine& engine)
{
    if (!engine.scene()) return;
    for (const auto& o : engine.scene()->objects)
        if (o->grid && o->activeInHierarchy()) layoutGrid(*o);
}

bool blocksRaycasts(const Object& object)
{
    for (const Object* o = &object; o; o = o->parent())
        if (o->canvasGroup && !o->canvasGroup->blocksRaycasts) return false;
    return true;
}

bool interactable(const Object& object)
{
    if (object.button && !object.button->interactable) return false;
    for (const Object* o = &object; o; o = o->parent())
        if (o->canvasGroup && !o->canvasGroup->interactable) return false;
    return true;
}

}  // namespace qa::ui

namespace qa {

namespace {
// The button an object belongs to: the object itself or the nearest parent with one.
Object* buttonOf(Object* hit)
{
    for (Object* o = hit; o; o = o->parent())
        if (o->button) return o;
    return nullptr;
}
}  // namespace

void ClickTracker::frame(Engine& engine)
{
    const PointerState& p = engine.pointer();
    if (!p.released || !p.pressedOn) return;
    Object* button = buttonOf(p.pressedOn);
    // A release over nothing resolves to a null button, so it is no click.
    if (!button || buttonOf(p.hit) != button || !button->activeInHierarchy() || !ui::interactable(*button)) return;
    // Set before the listeners run, so they can read selected() and a forget() they cause is not
    // overwritten.
    selected_ = button;
    // A listener may change the list (or the screen): call a copy.
    auto listeners = button->button->onClick;
    for (auto& f : listeners) f();
}

void ClickTracker::forget(const Object* object)
{
    if (selected_ == object) selected_ = nullptr;
}

}  // namespace qa
