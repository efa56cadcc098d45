/*
 * Builds a resizable dialog that shows one entry of an error list at a time. The constructor
 * creates the controls in a state without errors; SetErrors then stores a copy of the list and
 * shows its first entry. The two button handlers move by one and leave the display to ShowError,
 * which sets m_current, the texts, the counter and the buttons together so that they agree.
 */
#include "editors/CSVErrorDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Creation by class name runs the default constructor, which makes no window and leaves the
// control pointers null; the setters and getters need the other constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CSVErrorDialog, wxDialog);

CSVErrorDialog::CSVErrorDialog(wxWindow *parent, const wxString &caption, const wxSize &size)
{
    wxDialog::Create(parent, ID_DIALOG, caption, wxDefaultPosition, size,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog");
    CreateControls();
    // Fits the dialog to its content and makes that its smallest size. Centring comes afterwards
    // because it depends on the final size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void CSVErrorDialog::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *body = new wxBoxSizer(wxHORIZONTAL);
    m_picture = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap);
    body->Add(m_picture, 0, wxALIGN_TOP | wxALL, 5);
    auto *column = new wxBoxSizer(wxVERTICAL);
    m_heading = new wxStaticText(this, wxID_STATIC, _("One ore more fields are wrong:"));
    m_heading->Wrap(275);
    column->Add(m_heading, 0, wxEXPAND | wxALL, 5);
    m_details = new wxTextCtrl(this, ID_DETAILS, "", wxDefaultPosition, wxSize(300, 100),
                               wxTE_MULTILINE | wxTE_READONLY);
    // The proportion of 1 gives the details the extra height when the dialog is enlarged.
    column->Add(m_details, 1, wxEXPAND | wxALL, 5);
    m_counter = new wxStaticText(this, wxID_STATIC, "");
    m_counter->SetFont(wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    column->Add(m_counter, 0, wxALIGN_RIGHT | wxALL, 5);
    body->Add(column, 1, wxEXPAND);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    m_previous = new wxButton(this, ID_PREVIOUS, _("Previous"));
    m_next = new wxButton(this, ID_NEXT, _("Next"));
    buttons->Add(m_previous, 0, wxALL, 5);
    buttons->Add(m_next, 0, wxALL, 5);
    auto *ok = new wxStdDialogButtonSizer;
    ok->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    // Realize arranges the buttons added so far, so it must follow AddButton.
    ok->Realize();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(top);
    // Needs the counter and both buttons, hence its place after their creation.
    ShowNoError();

    Bind(wxEVT_BUTTON, &CSVErrorDialog::OnNext, this, ID_NEXT);
    Bind(wxEVT_BUTTON, &CSVErrorDialog::OnPrevious, this, ID_PREVIOUS);
}

void CSVErrorDialog::SetErrors(const std::vector<StringPair> &errors)
{
    m_errors = errors;
    m_current = 0;
    if (m_errors.empty())
        ShowNoError();
    else
        ShowError(0);
    // A new heading may wrap to a different number of lines, so the smallest size is worked out
    // again.
    GetSizer()->SetSizeHints(this);
    Layout();
    Refresh();
}

void CSVErrorDialog::SetBitmap(const wxBitmap &picture)
{
    m_picture->SetBitmap(picture);
    // The picture's own size counts only after a new size event and a refit.
    const wxSize size = GetSize();
    SetSize(size + wxSize(1, 1));
    SetSize(size);
    GetSizer()->SetSizeHints(this);
    Layout();
}

// A counter that names no error, and nothing to walk to.
void CSVErrorDialog::ShowNoError()
{
    m_counter->SetLabel(wxString::Format(_("Error: %d / %d"), 0, 0));
    m_previous->Disable();
    m_next->Disable();
}

// The index must lie within m_errors; the callers check that.
void CSVErrorDialog::ShowError(size_t index)
{
    m_current = index;
    const StringPair &error = m_errors[index];
    m_heading->SetLabel(error.first);
    // Wrap puts line breaks into the label, so each new text has to be wrapped again, and
    // GetHeading can return those breaks.
    m_heading->Wrap(275);
    m_details->Show();
    // Trim changes the string it is called on, so a copy loses its leading white space and the
    // stored error stays whole. ChangeValue sends no text event.
    m_details->ChangeValue(wxString(error.second).Trim(false));
    // With three errors, index 0 allows only Next and shows 1 / 3, while index 2 allows only
    // Previous and shows 3 / 3.
    m_previous->Enable(index > 0);
    m_next->Enable(index + 1 < m_errors.size());
    m_counter->SetLabel(wxString::Format(_("Error: %d / %d"), int(index + 1), int(m_errors.size())));
    Layout();
}

void CSVErrorDialog::OnNext(wxCommandEvent &event)
{
    // Adding to the index instead of subtracting from the size keeps an empty list from wrapping
    // around to a huge number.
    if (m_current + 1 < m_errors.size())
        ShowError(m_current + 1);
    event.Skip();
}

void CSVErrorDialog::OnPrevious(wxCommandEvent &event)
{
    if (m_current > 0 && !m_errors.empty())
        ShowError(m_current - 1);
    event.Skip();
}

wxString CSVErrorDialog::GetHeading() const
{
    return m_heading->GetLabel();
}

wxString CSVErrorDialog::GetDetails() const
{
    return m_details->GetValue();
}

wxString CSVErrorDialog::GetCounter() const
{
    return m_counter->GetLabel();
}
