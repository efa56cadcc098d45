#pragma once
// A table case for typing into a grid: keys typed from the grid's cursor, at every pace and under a
// busy machine, must leave each named cell with what was typed into it and the cursor where the
// keys took it, no editor open.
#include "support/CaseName.h"
#include "support/KeyTyping.h"
#include "support/RunUntil.h"
#include "support/WxPrinters.h"

#include <gtest/gtest.h>
#include <wx/grid.h>

#include <ostream>
#include <tuple>

struct GridTyping
{
    std::string label;
    std::vector<Keystroke> strokes;
    std::vector<std::tuple<int, int, wxString>> cells;
    int row, col; // the cursor at the end
};
inline void PrintTo(const GridTyping &typing, std::ostream *out)
{
    *out << typing.label;
}

// A case and the pace it is typed at.
using GridTypingPace = std::tuple<GridTyping, int>;
inline std::string GridTypingName(const ::testing::TestParamInfo<GridTypingPace> &info)
{
    return CaseName(std::get<0>(info.param).label) + "At" + std::to_string(std::get<1>(info.param)) + "ms";
}

// Gives the grid the keyboard with the cursor at (row, col), types the case and checks it.
inline void ExpectTypedIntoGrid(wxGrid &grid, int row, int col, const GridTyping &typing, int delay)
{
    ASSERT_TRUE(RunUntil([&] { return grid.IsShownOnScreen(); }));
    grid.SetGridCursor(row, col);
    grid.SetFocus();
    ASSERT_TRUE(RunUntil([&] { return grid.GetGridWindow()->HasFocus(); }));
    const auto typed = [&] {
        for (const auto &[at, in, text] : typing.cells)
            if (grid.GetCellValue(at, in) != text)
                return false;
        return !grid.IsCellEditControlShown() && grid.GetGridCursorRow() == typing.row &&
               grid.GetGridCursorCol() == typing.col;
    };
    {
        const BusyLoops busy(kTypingBusyLoops);
        ASSERT_TRUE(TypeKeys(typing.strokes, delay));
        EXPECT_TRUE(RunUntil(typed));
    }
    for (const auto &[at, in, text] : typing.cells)
        EXPECT_EQ(grid.GetCellValue(at, in), text) << at << "," << in;
    EXPECT_EQ(grid.GetGridCursorRow(), typing.row);
    EXPECT_EQ(grid.GetGridCursorCol(), typing.col);
}
