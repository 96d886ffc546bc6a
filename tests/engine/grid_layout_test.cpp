// The grid layout: children placed in rows or columns of fixed count, centred on the grid,
// with spacing between cells, sized to the cell; inactive children take no cell.
#include "engine/Object.h"
#include "engine/Ui.h"

#include <doctest/doctest.h>

#include <memory>
#include <vector>

using namespace qa;

TEST_CASE("a grid lays its shown children out by rows or by columns, with spacing, centred")
{
    using C = GridLayout::Constraint;
    struct Case {
        const char* what;
        C constraint;
        int count, children, hidden;  // hidden: the index of a child switched off, or -1
        Vec2 cell, spacing;
        std::vector<Vec2> positions;  // world units (80 px a unit), in child order of the shown ones
    };
    const Case cases[] = {
        {"two fixed rows of four: filled row by row", C::FixedRows, 2, 4, -1, {80, 80}, {0, 0},
         {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}},
        {"three fixed columns, five children: the last row short", C::FixedColumns, 3, 5, -1, {80, 160}, {0, 0},
         {{-1, 1}, {0, 1}, {1, 1}, {-1, -1}, {0, -1}}},
        {"spacing between cells, not around them", C::FixedColumns, 2, 2, -1, {80, 80}, {40, 0},
         {{-0.75f, 0}, {0.75f, 0}}},
        {"more rows asked than children: one column", C::FixedRows, 4, 2, -1, {80, 80}, {0, 40},
         {{0, 0.75f}, {0, -0.75f}}},
        {"a child switched off takes no cell", C::FixedColumns, 3, 4, 1, {80, 80}, {0, 0},
         {{-1, 0}, {0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        Object grid("grid");
        grid.grid = GridLayout{c.cell, c.spacing, c.constraint, c.count};
        std::vector<std::unique_ptr<Object>> kids;
        std::vector<Object*> shown;
        for (int i = 0; i < c.children; ++i) {
            kids.push_back(std::make_unique<Object>("cell"));
            kids.back()->sprite.emplace();
            kids.back()->setParent(&grid);
            if (i == c.hidden) kids.back()->setActive(false);
            else shown.push_back(kids.back().get());
        }
        ui::layoutGrid(grid);
        REQUIRE(shown.size() == c.positions.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            CAPTURE(i);
            CHECK(shown[i]->localPosition.x == doctest::Approx(c.positions[i].x));
            CHECK(shown[i]->localPosition.y == doctest::Approx(c.positions[i].y));
            CHECK(shown[i]->sprite->size.x == doctest::Approx(c.cell.x / 80));
            CHECK(shown[i]->sprite->size.y == doctest::Approx(c.cell.y / 80));
        }
    }
}
