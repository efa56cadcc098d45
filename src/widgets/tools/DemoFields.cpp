/*
 * Builds a window with a row of text fields, combo boxes and a password field above a two-row
 * grid, in which the columns differ in their cell renderer and editor. All the work happens in the
 * constructor: the controls are made with sample values and put into a row sizer, then the grid is
 * filled and its columns get their attributes, and a vertical sizer stacks the two. The controls
 * are children of the frame and are destroyed with it, so no pointer is kept.
 */
#include "DemoFields.h"

#include "settings/ui/vtPasswordCtrl.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/GridCellComboBox.h"
#include "widgets/GridCellCustomNumeric.h"
#include "widgets/GridCellCustomText.h"
#include "widgets/GridCellEmpty.h"
#include "widgets/GridCellNumericalCombo.h"
#include "widgets/NumericalComboBox.h"
#include "widgets/RightBitmapComboBox.h"

#include <wx/button.h>
#include <wx/sizer.h>

// At y 860 and 160 high the window ends at 1020, just inside the 1024 lines of the demo's screen.
DemoFields::DemoFields(wxWindow *parent, const wxBitmap &picture)
    : wxFrame(parent, wxID_ANY, "Wareloom fields", wxPoint(0, 860), wxSize(1280, 160))
{
    SetBackgroundColour(*wxWHITE);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    // Takes the focus, so that the shop name shows its hint.
    row->Add(new wxButton(this, wxID_ANY, "Fields:"), 0, wxALL, 4);
    auto *shop = new CCustomTextCtrlThreeClick(this, wxID_ANY, "New Shop", wxSize(140, -1));
    shop->SetSpecialText("New Shop", "Your shop's name");
    row->Add(shop, 0, wxALL, 4);
    row->Add(new CCustomNumericalTextCtrl(this, wxID_ANY, FixedDecimal(12500, 3), 9999999, 13, wxSize(90, -1)), 0,
             wxALL, 4);
    row->Add(new CCustomTextCtrl(this, wxID_ANY, "Wool socks", wxDefaultPosition, wxSize(140, -1), 0,
                                 {false, true, true, true}),
             0, wxALL, 4);
    auto *rate = new NumericalComboBox(this, wxID_ANY, "0", "NumericalComboBox");
    rate->SetValue("7.25");
    row->Add(rate, 0, wxALL, 4);
    wxArrayString choices;
    choices.Add("Standard");
    choices.Add("Reduced");
    auto *kind = new RightBitmapComboBox(this, wxID_ANY, "", choices, wxCB_READONLY, "bitmapComboBox");
    kind->SetMinSize(wxSize(140, -1));
    // Only "Standard" gets a picture, so the list shows an item with one and an item without.
    kind->SetItemBitmap(0, picture);
    kind->SetSelection(0);
    row->Add(kind, 0, wxALL, 4);
    auto *password = new vtPasswordCtrl(this, wxID_ANY);
    password->SetValue("secret");
    row->Add(password, 0, wxALL, 4);

    auto *grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(560, 80));
    grid->CreateGrid(2, 5);
    const char *labels[] = {"Text", "Price", "Tax rate", "Category", "Empty"};
    const char *values[] = {"Wool socks", "12.50", "7.25 %", "Standard", ""};
    for (int col = 0; col < 5; ++col) {
        grid->SetColLabelValue(col, labels[col]);
        for (int r = 0; r < 2; ++r)
            grid->SetCellValue(r, col, values[col]);
    }
    // The grid takes over the attribute, and the attribute takes over the renderer and editor.
    // Each column therefore needs new ones; sharing an object between columns would need an extra
    // IncRef.
    auto column = [grid](int col, wxGridCellRenderer *renderer, wxGridCellEditor *editor) {
        auto *attr = new wxGridCellAttr;
        attr->SetRenderer(renderer);
        attr->SetEditor(editor);
        grid->SetColAttr(col, attr);
    };
    column(0, new GridCellCustomTextRenderer, new GridCellCustomTextEditor(50));
    column(1, new GridCellCustomNumericRenderer, new GridCellCustomNumericEditor(FixedDecimal(0, 2), 99999999));
    column(2, new GridCellNumericalComboRenderer, new GridCellNumericalComboEditor);
    column(3, new GridCellComboBoxRenderer, new GridCellComboBoxEditor(choices, false));
    column(4, new GridCellEmptyRenderer, new GridCellEmptyEditor);
    // Read-only is set cell by cell, once for each of the two rows; the grid then opens no editor
    // in the last column.
    grid->SetReadOnly(0, 4);
    grid->SetReadOnly(1, 4);

    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(row);
    top->Add(grid, 0, wxALL, 4);
    SetSizer(top);
    Layout();
}
