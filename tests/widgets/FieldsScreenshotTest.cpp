// What the screen shows of the fields and cells: the pixels of a shot of the display.
#include "support/RunUntil.h"
#include "support/ScreenShot.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/GridCellEmpty.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>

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
    ASSERT_TRUE(RunUntil([&] { return field->IsShownOnScreen() && grid->IsShownOnScreen(); }));
    RunUntil([] { return false; }, 300); // drawn
    ASSERT_TRUE(field->IsHintShown());

    // One shot of the whole frame: the field and the cell are read from it.
    const wxRect area = frame->GetScreenRect();
    const wxImage shot = Shot(area);
    const wxRect fieldArea = field->GetScreenRect();
    EXPECT_GT(CountColour(shot.GetSubImage(wxRect(fieldArea.GetTopLeft() - area.GetTopLeft(), fieldArea.GetSize())),
                          CCustomTextCtrlThreeClick::HintColour()),
              10);
    const wxRect cell = grid->CellToRect(0, 0);
    const wxPoint corner = grid->GetGridWindow()->ClientToScreen(cell.GetTopLeft()) - area.GetTopLeft();
    const wxPoint middle = corner + wxPoint(cell.width / 2, cell.height / 2);
    EXPECT_EQ(wxColour(shot.GetRed(corner.x, corner.y), shot.GetGreen(corner.x, corner.y),
                       shot.GetBlue(corner.x, corner.y)),
              GridCellEmptyRenderer::BorderOnWhite());
    EXPECT_EQ(wxColour(shot.GetRed(middle.x, middle.y), shot.GetGreen(middle.x, middle.y),
                       shot.GetBlue(middle.x, middle.y)),
              *wxWHITE);
    delete frame; // at once: a frame left to the idle time would cover the next test's windows
    RunUntil([] { return false; }, 200);
}
