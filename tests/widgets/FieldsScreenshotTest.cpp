// What the screen shows of the fields and cells: the pixels of a shot of the display.
#include "support/RunUntil.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/GridCellEmpty.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {
wxImage Shot(const wxRect &area)
{
    wxScreenDC screen;
    wxBitmap shot(area.width, area.height);
    wxMemoryDC dc(shot);
    dc.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    dc.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}

int CountColour(const wxImage &image, const wxColour &colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
    return count;
}
}

TEST(FieldsScreenshot, TheHintIsGreyAndAnEmptyCellOnWhiteHasALightGreyBorder)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "shot", wxPoint(0, 0), wxSize(400, 200));
    frame->SetBackgroundColour(*wxWHITE);
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxButton(frame, wxID_ANY, "First"), 0, wxALL, 4); // takes the focus
    auto *field = new CCustomTextCtrlThreeClick(frame, wxID_ANY, "", wxSize(300, -1));
    field->SetFont(wxFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    field->SetSpecialText("", "Hint Text");
    column->Add(field, 0, wxALL, 4);
    auto *grid = new wxGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 80));
    grid->CreateGrid(1, 1);
    grid->SetCellRenderer(0, 0, new GridCellEmptyRenderer);
    grid->SetCellBackgroundColour(0, 0, *wxWHITE);
    column->Add(grid, 0, wxALL, 4);
    frame->SetSizer(column);
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(RunUntil([&] { return field->IsShownOnScreen() && grid->IsShownOnScreen(); }, 3000));
    RunUntil([] { return false; }, 300); // drawn
    ASSERT_TRUE(field->IsHintShown());

    const wxRect fieldArea = field->GetScreenRect();
    EXPECT_GT(CountColour(Shot(fieldArea), CCustomTextCtrlThreeClick::HintColour()), 10);

    const wxRect cell = grid->CellToRect(0, 0);
    const wxPoint corner = grid->GetGridWindow()->ClientToScreen(cell.GetTopLeft());
    const wxImage cellShot = Shot(wxRect(corner, cell.GetSize()));
    const wxColour border(cellShot.GetRed(0, 0), cellShot.GetGreen(0, 0), cellShot.GetBlue(0, 0));
    EXPECT_EQ(border, GridCellEmptyRenderer::BorderOnWhite());
    const wxColour inside(cellShot.GetRed(cell.width / 2, cell.height / 2),
                          cellShot.GetGreen(cell.width / 2, cell.height / 2),
                          cellShot.GetBlue(cell.width / 2, cell.height / 2));
    EXPECT_EQ(inside, *wxWHITE);
    frame->Destroy();
    RunUntil([] { return false; }, 50);
}
