/*
 * Takes the cell editors through whole edits and compares the pictures the cell renderers draw.
 * Each row of kEdits makes an editor, begins an edit on a one-cell Table, lets the row act on the
 * editor's control, and then checks the answer of EndEdit, the stored text and the stored number.
 * The drawing tests share DrawnCell, which paints one cell into a bitmap in memory, so nothing has
 * to be read from the screen. Editors and renderers made here are not handed to a grid, so the
 * tests release them with DecRef.
 */
#include "support/CaseName.h"
#include "support/FieldEvents.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/GridCellCheckRenderer.h"
#include "widgets/GridCellComboBox.h"
#include "widgets/GridCellCustomNumeric.h"
#include "widgets/GridCellCustomText.h"
#include "widgets/GridCellEmpty.h"
#include "widgets/GridCellNumericalCombo.h"
#include "widgets/NumericalComboBox.h"
#include "widgets/RightBitmapComboBox.h"

#include <wx/dcmemory.h>

#include <cstdlib>
#include <functional>

namespace {
// A string table that remembers what the editors stored as a number.
class Table : public wxGridStringTable
{
public:
    Table() : wxGridStringTable(1, 1) {}
    // Keeps the number apart from the cell's text. After the row that chooses index 2, the table
    // still reads "Reduced" and stored is 2.
    void SetValueAsLong(int, int, long value) override { stored = value; }
    long stored = -1;
};

wxArrayString Rates()
{
    wxArrayString choices;
    for (const char *choice : {"Standard", "Reduced", "Zero rate"})
        choices.Add(choice);
    return choices;
}

struct CellEdit
{
    const char *what;
    std::function<wxGridCellEditor *()> make;
    const char *tableText;
    // What the user does between the start and the end of the edit; may be empty.
    std::function<void(wxGridCellEditor *)> act;
    // The expected answer of EndEdit. It also decides whether ApplyEdit runs, so a row with false
    // expects its table text back untouched.
    bool changed;
    const char *storedText; // the table's text afterwards
    long storedIndex;       // what SetValueAsLong got; -1: nothing
};

wxGridCellEditor *Numeric()
{
    // The two decimals of the start value give the form in which the rows get numbers back: "12"
    // is stored as "12.00".
    return new GridCellCustomNumericEditor(FixedDecimal(0, 2), 99999999);
}
wxGridCellEditor *Text()
{
    return new GridCellCustomTextEditor(12);
}
wxGridCellEditor *TaxRate()
{
    return new GridCellNumericalComboEditor;
}
wxGridCellEditor *ReadOnlyCombo()
{
    return new GridCellComboBoxEditor(Rates(), false);
}
void Nothing(wxGridCellEditor *) {}

// A cell can change without any action of the user: merely opening and closing the numeric editor
// turns "12" into "12.00" and "abc" into "0.00". The unchanged rows show the opposite, that a text
// differing only in case or in its percent sign is not reported.
const CellEdit kEdits[] = {
    {"numeric without decimals is stored with two", Numeric, "12", Nothing, true, "12.00", -1},
    {"numeric unchanged", Numeric, "12.50", Nothing, false, "12.50", -1},
    {"numeric typed", Numeric, "12.50", [](wxGridCellEditor *e) {
         static_cast<GridCellCustomNumericEditor *>(e)->Field()->SetValue("7.5");
     },
     true, "7.50", -1},
    {"numeric refuses a bad table text", Numeric, "abc", Nothing, true, "0.00", -1},
    {"text unchanged", Text, "Wool", Nothing, false, "Wool", -1},
    {"text typed", Text, "Wool", [](wxGridCellEditor *e) {
         static_cast<GridCellCustomTextEditor *>(e)->Field()->SetValue("Silk");
     },
     true, "Silk", -1},
    {"tax rate loses its percent sign and is unchanged", TaxRate, "7.25 %", Nothing, false, "7.25 %", -1},
    {"tax rate typed", TaxRate, "7.25 %", [](wxGridCellEditor *e) {
         static_cast<GridCellNumericalComboEditor *>(e)->Combo()->SetValue("8");
     },
     true, "8", -1},
    {"read only combo with an unknown text selects the first and changes nothing", ReadOnlyCombo, "Exempt",
     Nothing, false, "Exempt", -1},
    {"read only combo finds its text in any case", ReadOnlyCombo, "reduced", Nothing, false, "reduced", -1},
    {"read only combo stores the chosen index", ReadOnlyCombo, "Reduced", [](wxGridCellEditor *e) {
         static_cast<GridCellComboBoxEditor *>(e)->Combo()->SetSelection(2);
     },
     true, "Reduced", 2},
};

class CellEdits : public FieldFrame, public ::testing::WithParamInterface<CellEdit>
{
};
}

TEST_P(CellEdits, ReportAChangeOnlyWhenTheCellChanged)
{
    const CellEdit &c = GetParam();
    auto *grid = new wxGrid(frame, wxID_ANY);
    auto *table = new Table;
    // With true the grid owns the table, so the pointer stays good for the checks below until the
    // grid is destroyed.
    grid->SetTable(table, true);
    table->SetValue(0, 0, c.tableText);
    wxGridCellEditor *editor = c.make();
    // The grid never opens this editor itself, so the test makes the calls the grid would make, in
    // the same order, with a plain event handler in place of the grid's own.
    editor->Create(grid->GetGridWindow(), wxID_ANY, new wxEvtHandler);
    editor->BeginEdit(0, 0, grid);
    c.act(editor);
    wxString newValue;
    EXPECT_EQ(editor->EndEdit(0, 0, grid, c.tableText, &newValue), c.changed);
    // In wxGrid's protocol EndEdit only reports a change and ApplyEdit writes it to the table, so
    // ApplyEdit may follow only a true answer.
    if (c.changed)
        editor->ApplyEdit(0, 0, grid);
    EXPECT_EQ(table->GetValue(0, 0), c.storedText);
    EXPECT_EQ(table->stored, c.storedIndex);
    // Released while the grid window, the parent of the editor's control, still exists.
    editor->DecRef();
    grid->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Cases, CellEdits, ::testing::ValuesIn(kEdits), NameFromField<&CellEdit::what>());

namespace {
class Cells : public FieldFrame
{
};

wxColour Pixel(const wxImage &image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The picture of the cell at rect, drawn by the renderer over a black canvas.
wxImage DrawnCell(wxGrid &grid, wxGridCellRenderer &renderer, const wxColour &background, const wxRect &rect)
{
    // The rectangles the tests pass leave a margin inside these 40 by 30 pixels, so that drawing
    // beyond the cell would show against the black.
    wxBitmap picture(40, 30, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    wxGridCellAttr *attr = new wxGridCellAttr;
    attr->SetBackgroundColour(background);
    attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    renderer.Draw(grid, *attr, dc, rect, 0, 0, false);
    attr->DecRef();
    // A bitmap must be taken out of its device context before it is used elsewhere, here for the
    // conversion to an image.
    dc.SelectObject(wxNullBitmap);
    return picture.ConvertToImage();
}
}

TEST_F(Cells, ACheckBoxCellLooksAsTheThemeDrawsIt)
{
    wxGrid grid(frame, wxID_ANY);
    grid.CreateGrid(1, 1);
    auto *kept = new GridCellCheckRenderer;
    auto *native = new wxGridCellBoolRenderer;
    // The value "1" comes again after the empty one, so anything left over from drawing the
    // unchecked box would show in the third pass.
    for (const char *value : {"1", "", "1"}) {
        grid.SetCellValue(0, 0, value);
        for (const wxColour &background : {*wxWHITE, wxColour(60, 120, 200)}) {
            const wxImage mine = DrawnCell(grid, *kept, background, wxRect(4, 3, 32, 24));
            const wxImage theirs = DrawnCell(grid, *native, background, wxRect(4, 3, 32, 24));
            int differences = 0, marks = 0;
            for (int y = 0; y < mine.GetHeight(); ++y)
                for (int x = 0; x < mine.GetWidth(); ++x) {
                    // Image data has three bytes per pixel, row after row. At a width of 40, pixel
                    // (4, 3) starts at byte 3 * (3 * 40 + 4) = 372.
                    const unsigned char *a = mine.GetData() + 3 * (y * mine.GetWidth() + x);
                    const unsigned char *b = theirs.GetData() + 3 * (y * theirs.GetWidth() + x);
                    // Blending a transparent picture rounds a little otherwise than drawing in place.
                    differences += std::abs(a[0] - b[0]) > 2 || std::abs(a[1] - b[1]) > 2 || std::abs(a[2] - b[2]) > 2;
                    // Counts inside the cell only: x from 4 to 35 and y from 3 to 26. Without this
                    // count two blank pictures would agree and pass.
                    marks += wxColour(a[0], a[1], a[2]) != background && x >= 4 && x < 36 && y >= 3 && y < 27;
                }
            EXPECT_EQ(differences, 0) << "value \"" << value << "\" on " << background.GetAsString();
            EXPECT_GT(marks, 0) << "a check box is drawn";
        }
    }
    kept->DecRef();
    native->DecRef();
}

TEST_F(Cells, AnEmptyCellHasALightGreyBorderOnWhiteOnly)
{
    wxGrid grid(frame, wxID_ANY);
    grid.CreateGrid(1, 1);
    auto *renderer = new GridCellEmptyRenderer;
    for (const wxColour &background : {*wxWHITE, wxColour(200, 100, 50)}) {
        const wxImage picture = DrawnCell(grid, *renderer, background, wxRect(5, 5, 30, 10));
        // On a coloured background the expected border has the background's own colour, which
        // means that no border is seen.
        const wxColour border = background == *wxWHITE ? GridCellEmptyRenderer::BorderOnWhite() : background;
        // The edges, away from the corners that the drawing smooths.
        EXPECT_EQ(Pixel(picture, 20, 5), border);
        EXPECT_EQ(Pixel(picture, 5, 10), border);
        // The rectangle starts at (5, 5) and is 30 by 10, so its last column is 34 and its last
        // row is 14.
        EXPECT_EQ(Pixel(picture, 20, 14), border);
        EXPECT_EQ(Pixel(picture, 34, 10), border);
        EXPECT_EQ(Pixel(picture, 20, 10), background);
        // One pixel outside the corner the canvas must still be black.
        EXPECT_EQ(Pixel(picture, 4, 4), *wxBLACK);
    }
    wxGridCellAttr *attr = new wxGridCellAttr;
    wxMemoryDC dc;
    grid.SetColSize(0, 77);
    grid.SetRowSize(0, 33);
    // The answer is the size the cell has now, taken from its column and row, whatever the cell
    // contains.
    EXPECT_EQ(renderer->GetBestSize(grid, *attr, dc, 0, 0), wxSize(77, 33));
    attr->DecRef();
    renderer->DecRef();
}

TEST_F(Cells, TheTaxRateChoicesNeedTheCombo)
{
    auto *editor = new GridCellNumericalComboEditor;
    wxArrayString rates;
    rates.Add("7.25");
    // Before Create there is no combo to fill, so the choices are refused; the same call succeeds
    // after it.
    EXPECT_FALSE(editor->SetChoices(rates));
    editor->Create(frame, wxID_ANY, new wxEvtHandler);
    EXPECT_TRUE(editor->SetChoices(rates));
    EXPECT_EQ(editor->Combo()->choices, rates);
    editor->DecRef();
}

TEST_F(Cells, TheComboRendererHandsOutItsPicture)
{
    auto *renderer = new GridCellComboBoxRenderer;
    // The client data is the address of a member, so it is good only as long as the renderer
    // lives.
    EXPECT_EQ(renderer->GetClientData(), &renderer->picture);
    renderer->DecRef();
}
