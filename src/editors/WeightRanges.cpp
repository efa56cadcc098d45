/*
 * Edits the upper bounds of one shipping method's weight ranges in a dialog, one row of controls
 * per range. The constructor builds the frame, then FillData loads the stored bounds and adds
 * their rows. The row list is the shared state: its order is the range order, and after a bound
 * changes or a row goes, every start label is worked out again from it. OK closes the dialog only
 * when the bounds form valid ranges; the caller then collects them with GetRanges and GetOrigins.
 */
#include "editors/WeightRanges.h"

#include "core/ProjectManager.h"
#include "editors/EditorWarning.h"
#include "editors/WeightRangeRules.h"
#include "foundation/DataArchive.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/MainWindowLink.h"

#include <wx/bmpbuttn.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

namespace {
constexpr int64_t kMaxBound = 99999999;
constexpr int kBoundLength = 12;
constexpr int kRowFlags = wxALL | wxALIGN_CENTER_VERTICAL;
}

WeightRanges::WeightRanges(wxWindow *parent, const wxString &caption, const wxSize &size)
{
    // Keeps command events of the controls inside the dialog instead of letting them climb to the
    // parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, ID_DIALOG, caption, wxDefaultPosition, size,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    CreateControls();
    Centre(wxBOTH);
}

void WeightRanges::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *titleRow = new wxBoxSizer(wxHORIZONTAL);
    auto *title = new wxStaticText(this, ID_TITLE, _("Edit Weight Ranges"));
    title->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    titleRow->Add(title, 0, kRowFlags, 5);
    titleRow->Add(new wxStaticLine(this, ID_TITLE), 1, kRowFlags, 5);
    // Without its picture the help button reads "?"; the rows are shown all the same.
    wxImage help;
    m_helpPictured = LoadImageFromArchive(GetDataArchivePath(), "StaticImages/help_16.png", wxBITMAP_TYPE_PNG, help);
    if (m_helpPictured)
        m_help = new wxBitmapButton(this, ID_HELP, wxBitmap(help), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    else
        m_help = new wxButton(this, ID_HELP, "?", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    titleRow->Add(m_help, 0, kRowFlags, 5);
    top->Add(titleRow, 0, wxEXPAND);

    m_list = new wxScrolledWindow(this, ID_LIST, wxDefaultPosition, wxSize(400, 300),
                                  wxVSCROLL | wxHSCROLL | wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_list->SetScrollRate(1, 1);
    auto *listSizer = new wxBoxSizer(wxVERTICAL);
    // Six columns match the six controls AddRangeRow adds per row; the growable column 3 is the
    // bound field.
    m_rowSizer = new wxFlexGridSizer(6, 0, 0);
    m_rowSizer->AddGrowableCol(3);
    listSizer->Add(m_rowSizer, 0, wxEXPAND);
    m_list->SetSizer(listSizer);
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);

    auto *addRow = new wxBoxSizer(wxHORIZONTAL);
    addRow->Add(new wxButton(this, ID_ADD_MORE, _("Add More")), 0, wxALL, 5);
    top->Add(addRow, 0, wxEXPAND);

    auto *buttons = new wxStdDialogButtonSizer;
    auto *ok = new wxButton(this, wxID_OK, _("&OK"));
    // Return in a bound presses OK, as in the other dialogs.
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    // Realize puts the buttons in the platform's order, so it has to follow the AddButton calls.
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    Bind(wxEVT_BUTTON, &WeightRanges::OnHelp, this, ID_HELP);
    Bind(wxEVT_BUTTON, &WeightRanges::OnAddMore, this, ID_ADD_MORE);
    Bind(wxEVT_BUTTON, &WeightRanges::OnOK, this, wxID_OK);
}

// Needs a dialog without rows, since rows are appended while the numbering restarts at 0. The
// result tells only whether the help picture was loaded, not whether the method has ranges.
bool WeightRanges::FillData(const wxString &method)
{
    m_nextNumber = 0;
    m_method = method;
    ProjectManager *project = ProjectManager::GetInstance();
    ShopSettingsRecord shop;
    project->GetProject(shop);
    m_unit = WeightUnitText(shop.weightunit);
    // Unit and digits must be set before the first AddRangeRow, which formats its texts and its
    // zero with them.
    m_digits = WeightUnitDigits(shop.weightunit);
    std::vector<FixedDecimal> stored;
    project->GetRangeForMethod(method, stored);
    for (size_t k = 0; k < stored.size(); ++k)
        AddRangeRow(stored[k], int(k));
    return m_helpPictured;
}

bool WeightRanges::AddRangeRow(const FixedDecimal &bound, int origin)
{
    // Read before the new row joins m_rows, so back() is still the row above: a bound of 5.000
    // there makes this one start at 5.001.
    const FixedDecimal start =
        m_rows.empty() ? FixedDecimal(0, m_digits) : WeightRangeRules::NextStart(m_rows.back().bound->GetNumericalValue());
    Row row{};
    row.origin = origin;
    row.from = new wxStaticText(m_list, wxID_ANY, _("From") + " ");
    row.start = new wxStaticText(m_list, wxID_ANY, start.ToText() + m_unit);
    row.to = new wxStaticText(m_list, wxID_ANY, " " + _("to") + " ");
    const FixedDecimal zero(0, m_digits);
    // The number grows with each row and is not lowered on removal, so a new row never takes the
    // id of one removed earlier.
    row.bound = new CCustomNumericalTextCtrl(m_list, ID_FIRST_FIELD + m_nextNumber, zero, kMaxBound, kBoundLength);
    // Zero stands for an open range while editing, hence its text is shown as "Unlimited".
    row.bound->SetSpecialText(zero.ToText(), _("Unlimited"));
    const FixedDecimal shown = WeightRangeRules::ShownBound(bound, m_digits);
    row.bound->SetNumericalValue(shown);
    if (shown.GetValue() == 0)
        row.bound->SetValue(zero.ToText()); // shows the hint
    // Tab moves on to the next field; leaving the field relabels the rows.
    row.bound->SetCallbacks(&WeightRanges::OnUpperBoundChanged, &WeightRanges::OnUpperBoundDone, nullptr, this);
    row.unit = new wxStaticText(m_list, wxID_ANY, m_unit);
    row.removeId = ID_FIRST_REMOVE + m_nextNumber;
    // Without the skin's picture the button still removes its row.
    wxBitmap minus;
    if (MainWindowLink::GetSkinBitmap("Minus.png", minus))
        row.remove = new wxBitmapButton(m_list, row.removeId, minus, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    else
        row.remove = new wxButton(m_list, row.removeId, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    row.remove->Bind(wxEVT_BUTTON, &WeightRanges::OnRemoveRange, this);
    // The grid places items by order alone, so each row must add exactly six, in this sequence.
    m_rowSizer->Add(row.from, 0, kRowFlags, 5);
    m_rowSizer->Add(row.start, 0, kRowFlags, 5);
    m_rowSizer->Add(row.to, 0, kRowFlags, 5);
    m_rowSizer->Add(row.bound, 1, kRowFlags | wxEXPAND, 5);
    m_rowSizer->Add(row.unit, 0, kRowFlags, 5);
    m_rowSizer->Add(row.remove, 0, kRowFlags, 5);
    m_rows.push_back(row);
    ++m_nextNumber;
    FitRows();
    return true;
}

void WeightRanges::FitRows()
{
    // The scrolled area's virtual size has to follow the row count, or added rows could not be
    // scrolled to.
    m_list->FitInside();
    m_list->Layout();
    Layout();
    Refresh();
}

// Recomputes all start labels from the fields. Changing the first bound from 5.000 to 6.000 moves
// the second row's start from 5.001 to 6.001.
void WeightRanges::RelabelRows()
{
    wxWindowUpdateLocker freeze(this);
    std::vector<FixedDecimal> bounds;
    for (const Row &row : m_rows)
        bounds.push_back(row.bound->GetNumericalValue());
    const std::vector<FixedDecimal> starts = WeightRangeRules::Starts(bounds, m_digits);
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].start->SetLabel(starts[i].ToText() + m_unit);
    FitRows();
}

// The row must exist, as the index is not checked; the text includes the unit.
wxString WeightRanges::GetStartText(size_t row) const
{
    return m_rows[row].start->GetLabel();
}

std::vector<FixedDecimal> WeightRanges::TypedBounds() const
{
    std::vector<FixedDecimal> bounds;
    for (const Row &row : m_rows) {
        // A blank field counts as zero, which AreValid accepts only in the last row.
        const bool empty = row.bound->GetRealValue().Strip(wxString::both).empty();
        bounds.push_back(empty ? FixedDecimal(0, m_digits) : row.bound->GetNumericalValue());
    }
    return bounds;
}

// For a method other than the one loaded, returns false and leaves the output untouched. It does
// not validate, so it belongs after a successful OK; a last zero comes out as -1.
bool WeightRanges::GetRanges(const wxString &method, std::vector<FixedDecimal> &ranges) const
{
    if (method != m_method)
        return false;
    ranges = WeightRangeRules::ToRanges(TypedBounds(), m_digits);
    return true;
}

// Entry i belongs to range i of GetRanges. For loaded rows it is the index in the stored list, so
// removing the second of three leaves 0 and 2.
std::vector<int> WeightRanges::GetOrigins() const
{
    std::vector<int> origins;
    for (const Row &row : m_rows)
        origins.push_back(row.origin);
    return origins;
}

// Static because the field calls back through a plain pointer; AddRangeRow registers the dialog as
// that pointer. Emptied fields are set to zero first, so the relabelling reads a number from each.
void WeightRanges::OnUpperBoundChanged(void *self, const wxString &, const FixedDecimal &)
{
    auto *dialog = static_cast<WeightRanges *>(self);
    wxWindowUpdateLocker freeze(dialog);
    for (const Row &row : dialog->m_rows)
        if (row.bound->GetRealValue().empty())
            row.bound->SetNumericalValue(FixedDecimal(0, dialog->m_digits));
    dialog->RelabelRows();
}

void WeightRanges::OnUpperBoundDone(void *self)
{
    static_cast<WeightRanges *>(self)->RelabelRows();
}

void WeightRanges::OnAddMore(wxCommandEvent &)
{
    // The new row starts as an open range, so the row above it is no longer last and now needs a
    // bound above zero to pass OK.
    AddRangeRow(FixedDecimal(0, m_digits));
}

void WeightRanges::OnRemoveRange(wxCommandEvent &event)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&](const Row &row) { return row.removeId == event.GetId(); });
    if (found == m_rows.end())
        return;
    // The only row stays, since a method without ranges would fail AreValid.
    if (m_rows.size() == 1) {
        ShowEditorWarning(this, _("Weight Ranges"), "\n" + _("You need to have at least one range defined."));
        return;
    }
    wxWindowUpdateLocker freeze(this);
    // Copied because erase invalidates the iterator, while the controls are still needed below.
    const Row row = *found;
    m_rows.erase(found);
    row.remove->Unbind(wxEVT_BUTTON, &WeightRanges::OnRemoveRange, this);
    for (wxWindow *control : std::initializer_list<wxWindow *>{row.from, row.start, row.to, row.bound, row.unit})
        control->Destroy();
    // The button is the one being clicked: it goes once its event is over.
    row.remove->Hide();
    // The other five controls leave the sizer when destroyed; this one lives on for now, and its
    // leftover cell would shift every later row by one column.
    m_rowSizer->Detach(row.remove);
    // The pointer is captured by value because the local row is gone when this runs.
    CallAfter([remove = row.remove] { remove->Destroy(); });
    // The row below takes over the gap: with bounds 5.000, 10.000, 15.000, removing the second
    // makes the last start at 5.001 instead of 10.001.
    RelabelRows();
}

void WeightRanges::OnOK(wxCommandEvent &)
{
    // On failure the dialog stays open with the typed values kept; having no rows at all fails
    // too.
    if (WeightRangeRules::AreValid(TypedBounds())) {
        EndDialog(wxID_OK);
        return;
    }
    ShowEditorWarning(this, _("Warning"), "\n" + _("Invalid ranges. Please make sure all values are incremental."));
}

void WeightRanges::OnHelp(wxCommandEvent &)
{
    ShowEditorWarning(this, _("Weight Ranges Help"),
                      _("In the provided fields, enter the weight ranges for which you would like to charge "
                        "different rates of shipping."),
                      "info_32.png", wxSize(500, 600));
}
