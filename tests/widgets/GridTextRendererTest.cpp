// The grid's own text renderer against the toolkit's: the same cells, shot from the screen, must
// be the same pixels, whether the kept extents are fresh or warm.
#include "support/CaseName.h"
#include "support/ScreenShot.h"
#include "widgets/GridTextRenderer.h"

#include <wx/frame.h>
#include <wx/grid.h>

#include <functional>
#include <string>
#include <tuple>

namespace {
struct CellLook
{
    // The test's name is made from this text, and the test body compares that name with
    // "AfterAFontChange". Rewording "after a font change" would send that row down the wrong
    // branch.
    const char *what;
    // Fills the 3x4 grid; column 1 is wide, the others narrow.
    std::function<void(wxGrid &)> set;
};

void Values(wxGrid &grid, std::initializer_list<std::tuple<int, int, const char *>> cells)
{
    // The texts are UTF-8, and converting them explicitly keeps "Äpfel & Öl" intact whatever the
    // locale's encoding is.
    for (const auto &[row, col, text] : cells)
        grid.SetCellValue(row, col, wxString::FromUTF8(text));
}

const CellLook kLooks[] = {
    {"short texts left and centred", [](wxGrid &g) {
         Values(g, {{0, 0, "Wool"}, {0, 1, "Hand-dyed scarf"}, {1, 0, "jig"}, {2, 1, "Äpfel & Öl"}});
     }},
    {"right aligned", [](wxGrid &g) {
         Values(g, {{0, 2, "12.50"}, {1, 2, "1,299.99"}, {2, 2, "ff"}});
         for (int row = 0; row < 3; ++row)
             g.SetCellAlignment(row, 2, wxALIGN_RIGHT, wxALIGN_CENTRE);
     }},
    {"centred both ways", [](wxGrid &g) {
         Values(g, {{0, 0, "W"}, {1, 3, "Mid"}});
         g.SetCellAlignment(0, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);
         g.SetCellAlignment(1, 3, wxALIGN_CENTRE, wxALIGN_CENTRE);
     }},
    {"top and bottom", [](wxGrid &g) {
         Values(g, {{0, 0, "Top"}, {0, 1, "Bottom"}});
         // The taller row leaves space above and below a line, so that top and bottom alignment
         // can be told apart from centred.
         g.SetRowSize(0, 50);
         g.SetCellAlignment(0, 0, wxALIGN_LEFT, wxALIGN_TOP);
         g.SetCellAlignment(0, 1, wxALIGN_RIGHT, wxALIGN_BOTTOM);
     }},
    {"overflows into an empty neighbour", [](wxGrid &g) {
         Values(g, {{1, 2, "A title far longer than its column"}});
     }},
    {"does not fit beside a full neighbour", [](wxGrid &g) {
         // Only the "x" in column 3 differs from the look before. It takes away the empty
         // neighbour, so the text has to end within its own column.
         Values(g, {{1, 2, "A title far longer than its column"}, {1, 3, "x"}});
     }},
    {"right aligned and too long", [](wxGrid &g) {
         Values(g, {{0, 2, "123456789012345678901234567890"}});
         g.SetCellAlignment(0, 2, wxALIGN_RIGHT, wxALIGN_CENTRE);
     }},
    {"overflow switched off", [](wxGrid &g) {
         Values(g, {{2, 0, "Cut at its own edge, not beyond"}});
         // The cell to the right is empty, so without this switch the text would run on into it.
         g.SetCellOverflow(2, 0, false);
     }},
    {"ellipsized", [](wxGrid &g) {
         Values(g, {{2, 0, "Shortened with dots at the end"}});
         g.SetCellFitMode(2, 0, wxGridFitMode::Ellipsize(wxELLIPSIZE_END));
     }},
    {"multi line", [](wxGrid &g) {
         // Covers an empty line in the middle, Windows line ends, and a line end as the last thing
         // in the text.
         Values(g, {{0, 1, "First line\nsecond\n\nfourth"}, {1, 1, "Windows\r\nlines\r\n"}});
         g.SetRowSize(0, 80);
         g.SetRowSize(1, 45);
         g.SetCellAlignment(1, 1, wxALIGN_CENTRE, wxALIGN_CENTRE);
     }},
    {"multi line taller than its row", [](wxGrid &g) {
         Values(g, {{1, 1, "one\ntwo\nthree"}});
         g.SetCellAlignment(1, 1, wxALIGN_RIGHT, wxALIGN_BOTTOM);
     }},
    {"selected", [](wxGrid &g) {
         Values(g, {{0, 0, "Chosen"}, {0, 1, "Chosen too"}, {1, 1, "Not chosen"}});
         g.SelectBlock(0, 0, 0, 1);
     }},
    {"bold italic and larger fonts", [](wxGrid &g) {
         // Column 1 holds bold, larger and regular text one below the other, so a text extent
         // measured in one font and used for another would show.
         Values(g, {{0, 1, "Bold name"}, {1, 1, "Large"}, {2, 1, "Regular"}, {0, 3, "fjord"}, {1, 3, "Wolf"}});
         g.SetCellFont(0, 1, g.GetDefaultCellFont().Bold());
         g.SetCellFont(1, 1, g.GetDefaultCellFont().Scaled(1.6f));
         g.SetCellFont(0, 3, g.GetDefaultCellFont().Italic());
         g.SetCellFont(1, 3, g.GetDefaultCellFont().Italic().Bold());
         g.SetCellAlignment(1, 3, wxALIGN_RIGHT, wxALIGN_CENTRE);
     }},
    {"coloured and on a disabled grid", [](wxGrid &g) {
         Values(g, {{0, 0, "Grey"}, {1, 1, "Red on yellow"}});
         g.SetCellTextColour(1, 1, *wxRED);
         g.SetCellBackgroundColour(1, 1, *wxYELLOW);
         g.Disable();
     }},
    {"after a font change", [](wxGrid &g) {
         // This row only supplies the texts. The font itself is changed in the test body, between
         // the first shot and the second.
         Values(g, {{0, 0, "Same"}, {0, 1, "Same text, new font"}, {1, 2, "12.50"}});
         g.SetCellAlignment(1, 2, wxALIGN_RIGHT, wxALIGN_CENTRE);
     }},
};

class GridTextRendererLook : public ::testing::TestWithParam<CellLook>
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "cells", wxPoint(0, 0), wxSize(520, 300));
        grid = new wxGrid(frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 280));
        grid->CreateGrid(3, 4);
        // Without labels the shot shows cells only.
        grid->SetRowLabelSize(0);
        grid->SetColLabelSize(0);
        grid->SetColSize(0, 60);
        grid->SetColSize(1, 160);
        grid->SetColSize(2, 70);
        grid->SetColSize(3, 70);
        grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
        // The cursor goes to a cell that no look fills, which keeps its highlight away from the
        // compared texts.
        grid->SetGridCursor(2, 3);
        // Runs after the column widths and the default alignment are set, so a look can override
        // them for its own cells.
        GetParam().set(*grid);
        frame->Show();
    }
    void TearDown() override { delete frame; }

    wxImage ShotWith(wxGridCellRenderer *renderer)
    {
        // The grid takes over the reference to the renderer and drops its former default, so each
        // call needs a new object and must not use an earlier one again.
        grid->SetDefaultRenderer(renderer);
        // Without a redraw the shot could still show the cells as the previous renderer left them.
        grid->ForceRefresh();
        return GrabScreen(grid);
    }

    wxFrame *frame = nullptr;
    wxGrid *grid = nullptr;
};

// The pixels that differ, as "x,y" of the first ones; empty when none does.
std::string Differences(const wxImage &a, const wxImage &b)
{
    // Both images are read at the same coordinates below, so a smaller second one would be read
    // outside its bounds.
    if (a.GetSize() != b.GetSize())
        return "sizes differ";
    std::string found;
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y)) {
                // Every differing pixel is counted but only the first five are listed. Two of them
                // give, for example, "2 pixels, first at 3,4 4,4 ".
                if (++count <= 5)
                    found += std::to_string(x) + "," + std::to_string(y) + " ";
            }
    return count ? std::to_string(count) + " pixels, first at " + found : std::string();
}

// A pixel is dark when its three channels add up to less than 480. White has 765 and yellow 510,
// while pure red has 255, so red text on yellow counts too.
int CountDark(const wxImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160;
    return dark;
}
}

TEST_P(GridTextRendererLook, IsTheToolkitsPixelForPixel)
{
    const std::string name = CaseName(GetParam().what);
    // The order of the shots matters: this one is taken before a font change, the other two after
    // it.
    const wxImage fresh = ShotWith(new GridTextRenderer);
    if (name == "AfterAFontChange")
        grid->SetDefaultCellFont(grid->GetDefaultCellFont().Scaled(1.3f).Bold());
    const wxImage stock = ShotWith(new wxGridCellStringRenderer);
    // This is a new renderer object, so extents from the first shot can reach it only from a place
    // that the objects share.
    const wxImage warm = ShotWith(new GridTextRenderer);
    ASSERT_TRUE(stock.IsOk() && warm.IsOk() && fresh.IsOk());
    // Three blank pictures would be equal as well, so the toolkit's own must show some text first.
    EXPECT_GT(CountDark(stock), 20) << "no text was drawn";

    std::string differences = Differences(stock, warm);
    // The streamed calls run only when the check fails, as googletest evaluates the message just
    // then. Equal pictures therefore reach no KeepScreenshot call.
    EXPECT_EQ(differences, "") << KeepScreenshot(stock, name + "-stock.png", !differences.empty()) << " "
                               << KeepScreenshot(warm, name + "-ours.png", !differences.empty());
    if (name != "AfterAFontChange") {
        differences = Differences(stock, fresh);
        EXPECT_EQ(differences, "") << KeepScreenshot(fresh, name + "-fresh.png", !differences.empty());
    } else {
        // Here the first shot shows the old font and must differ. If it did not, the change had
        // not reached the screen and the comparison above would prove nothing about extents kept
        // from the old font.
        EXPECT_NE(Differences(stock, fresh), "") << "the font change shows";
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, GridTextRendererLook, ::testing::ValuesIn(kLooks), NameFromField<&CellLook::what>());
