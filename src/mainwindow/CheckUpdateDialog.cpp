/*
 * Shows the outcome of an update check, takes the user's decision on it and lets the user set how
 * often checks run. Create builds the controls and has to run before a result arrives, because
 * ShowResult uses them unchecked. A result enters through the static OnCheckResult and is kept in
 * m_result while its text and notes are displayed. The decision buttons pass a number to the
 * checker through Decide and then close the dialog through Dismiss. The frequency takes a separate
 * path, from the choice through Apply to ConfigWLM.
 */
#include "mainwindow/CheckUpdateDialog.h"

#include "foundation/ProgramLauncher.h"
#include "mainwindow/CheckUpdates.h"
#include "settings/ConfigWLM.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxvtFixBackgroundHtmlWindow::wxvtFixBackgroundHtmlWindow(wxWindow *parent, const wxSize &size)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHW_DEFAULT_STYLE, "htmlWindow")
{
    Bind(wxEVT_ERASE_BACKGROUND, &wxvtFixBackgroundHtmlWindow::OnEraseBackground, this);
}

// The HTML window asks here before it opens a page or a picture. Each request is refused, so the
// notes consist only of what SetPage was given.
wxHtmlOpeningStatus wxvtFixBackgroundHtmlWindow::OnOpeningURL(wxHtmlURLType, const wxString &, wxString *) const
{
    return wxHTML_BLOCK;
}

// Fills the area with the window's own background colour. The event is not skipped, so no default
// erasing follows.
void wxvtFixBackgroundHtmlWindow::OnEraseBackground(wxEraseEvent &event)
{
    if (wxDC *dc = event.GetDC()) {
        dc->SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
        dc->Clear();
    }
}

CheckUpdateDialog::CheckUpdateDialog(wxWindow *parent, const wxString &title)
    : wxDialog(parent, ID_DIALOG, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    // Command events left unhandled stop at the dialog instead of travelling on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
}

bool CheckUpdateDialog::Create()
{
    auto *column = new wxBoxSizer(wxVERTICAL);
    auto *top = new wxBoxSizer(wxHORIZONTAL);
    m_picture = new wxStaticBitmap(this, wxID_ANY, wxBitmap(32, 32));
    top->Add(m_picture, 0, wxALL, 10);
    auto *right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, _("Automatically check for available updates.")), 0, wxALL, 5);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("Check for Updates:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_frequency = new wxChoice(this, ID_FREQUENCY);
    row->Add(m_frequency, 1, wxALL, 5);
    m_apply = new wxButton(this, ID_APPLY, _("Apply"));
    m_apply->Disable();
    row->Add(m_apply, 0, wxALL, 5);
    right->Add(row, 0, wxEXPAND);
    top->Add(right, 1, wxEXPAND);
    column->Add(top, 0, wxEXPAND);
    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    m_status = new wxStaticText(this, wxID_ANY, _("Checking for available updates, please wait..."));
    // Wrapped before SetSizerAndFit, so that the long sentence does not dictate the dialog's
    // width.
    m_status->Wrap(350);
    column->Add(m_status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    m_notes = new wxvtFixBackgroundHtmlWindow(this, wxSize(-1, 100));
    const int sizes[7] = {-2, -2, -1, -1, 0, 0, 1};
    m_notes->SetFonts(wxEmptyString, wxEmptyString, sizes);
    m_notes->SetPage("<html><body></body></html>");
    column->Add(m_notes, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    const int ids[3] = {ID_SKIP, ID_REMIND, ID_DOWNLOAD};
    const wxString labels[3] = {_("Skip This Version"), _("Remind Me Later"), _("Go To Download Site")};
    for (int i = 0; i < 3; ++i) {
        m_decisions[i] = new wxButton(this, ids[i], labels[i]);
        m_decisions[i]->Disable();
        buttons->Add(m_decisions[i], 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    }
    // Always a way out, by the button, Escape or Return, whatever the check found.
    m_close = new wxButton(this, wxID_CLOSE, _("&Close"));
    buttons->Add(m_close, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_close->SetDefault();
    SetEscapeId(wxID_CLOSE);
    column->Add(buttons, 0, wxEXPAND | wxRIGHT, 5);
    SetSizerAndFit(column);
    Centre();

    m_frequency->Clear();
    const wxString choices[4] = {_("Once Per Day"), _("Once Per Week"), _("Once Per Month"), _("Never")};
    // The stored number travels as each entry's client data, because it differs from the position:
    // "Never" stands last but is stored as 0.
    const int values[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i)
        m_frequency->Append(choices[i], reinterpret_cast<void *>(static_cast<intptr_t>(values[i])));
    const int frequency = GetCheckUpdatesFreq();
    // Turns the stored number into a position: 2 selects entry 1, "Once Per Week", while 0 or a
    // number out of range selects entry 3, "Never".
    m_frequency->SetSelection(frequency >= 1 && frequency <= 3 ? frequency - 1 : 3);

    Bind(wxEVT_CLOSE_WINDOW, &CheckUpdateDialog::OnCloseWindow, this);
    Bind(wxEVT_SIZE, &CheckUpdateDialog::OnSize, this);
    Bind(wxEVT_CHOICE, &CheckUpdateDialog::OnFrequencyChoice, this, ID_FREQUENCY);
    Bind(wxEVT_BUTTON, &CheckUpdateDialog::OnApply, this, ID_APPLY);
    Bind(wxEVT_BUTTON, &CheckUpdateDialog::OnSkipVersion, this, ID_SKIP);
    Bind(wxEVT_BUTTON, &CheckUpdateDialog::OnRemindLater, this, ID_REMIND);
    Bind(wxEVT_BUTTON, &CheckUpdateDialog::OnGoToDownload, this, ID_DOWNLOAD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { Dismiss(wxID_CANCEL); }, wxID_CLOSE);
    // Bound on the notes window itself, since scroll and key events do not climb to the dialog.
    for (const auto &type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                             wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        m_notes->Bind(type, &CheckUpdateDialog::OnHtmlScroll, this);
    m_notes->Bind(wxEVT_KEY_UP, &CheckUpdateDialog::OnHtmlScroll, this);
    return true;
}

void CheckUpdateDialog::SetPicture(const wxBitmap &picture)
{
    if (m_picture && picture.IsOk())
        m_picture->SetBitmap(picture);
}

void CheckUpdateDialog::OnCheckResult(const UpdateCheckResult &result, void *dialog)
{
    if (dialog)
        static_cast<CheckUpdateDialog *>(dialog)->ShowResult(result);
}

void CheckUpdateDialog::ShowResult(const UpdateCheckResult &result)
{
    // Kept because OnGoToDownload needs the address after this call has ended.
    m_result = result;
    if (!result.success) {
        m_status->SetLabel(_("Check for software updates failed."));
        m_status->SetFont(GetFont());
        // The error text is shown as text, whatever markup the server put into it.
        wxString text = result.errorText;
        // The ampersand has to go first: replaced last, it would also change the ones that the
        // other two replacements bring in.
        text.Replace("&", "&amp;");
        text.Replace("<", "&lt;");
        text.Replace(">", "&gt;");
        m_notes->SetPage(text);
        EnableDecisions(false);
        m_close->SetFocus();
        return;
    }
    EnableDecisions(result.updateAvailable);
    m_status->SetLabel(result.message);
    m_notes->SetPage(result.releaseNotes);
    wxFont font = GetFont();
    font.SetWeight(result.updateAvailable ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    m_status->SetFont(font);
    // Follows the font change because wrapping measures the text in the current font and bold runs
    // wider. Layout then makes room for the new number of lines.
    WrapStatus();
    Layout();
    // A dialog already on screen is just updated. A failed check returns earlier, so it never
    // brings up a hidden one.
    if (result.notify && !IsShown())
        Show();
}

void CheckUpdateDialog::WrapStatus()
{
    // The 20 is the border of 10 that Create puts on either side: a client width of 400 leaves 380
    // for the text.
    m_status->Wrap(GetClientSize().x - 20);
}

void CheckUpdateDialog::EnableDecisions(bool enable)
{
    for (wxButton *button : m_decisions)
        button->Enable(enable);
}

// EndModal is valid only in a modal run; otherwise the dialog is hidden, not destroyed, and a
// later result can show it again.
void CheckUpdateDialog::Dismiss(int code)
{
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

// The numbers are 0 to skip the version, 1 to be reminded and 2 to go to the download. Without a
// checker the decision is dropped.
void CheckUpdateDialog::Decide(int decision)
{
    if (m_checker)
        m_checker->StoreDecision(decision);
}

void CheckUpdateDialog::OnCloseWindow(wxCloseEvent &)
{
    Dismiss(wxID_CANCEL);
}

void CheckUpdateDialog::OnSize(wxSizeEvent &event)
{
    if (m_status) {
        wxString text = m_status->GetLabel();
        // Wrap writes line breaks into the label, so the old ones become spaces before the text is
        // wrapped to the new width; otherwise a widened dialog would keep its short lines.
        text.Replace("\n", " ");
        Freeze();
        m_status->SetLabel(text);
        WrapStatus();
        Thaw();
    }
    event.Skip();
}

// Nothing is stored yet; the new frequency counts only once Apply is pressed.
void CheckUpdateDialog::OnFrequencyChoice(wxCommandEvent &)
{
    m_apply->Enable();
}

void CheckUpdateDialog::OnApply(wxCommandEvent &)
{
    const int selection = m_frequency->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // Reads the number back from the client data: entry 2, "Once Per Month", stores 3.
    SetCheckUpdatesFreq(static_cast<int>(reinterpret_cast<intptr_t>(m_frequency->GetClientData(selection))));
    m_apply->Disable();
}

void CheckUpdateDialog::OnSkipVersion(wxCommandEvent &)
{
    Decide(0);
    Dismiss(wxID_OK);
}

void CheckUpdateDialog::OnRemindLater(wxCommandEvent &)
{
    Decide(1);
    Dismiss(wxID_OK);
}

void CheckUpdateDialog::OnGoToDownload(wxCommandEvent &)
{
    Decide(2);
    // Only an http or https address opens; anything else the answer names is ignored.
    ProgramLauncher::OpenWebPage(m_result.downloadUrl);
    Dismiss(wxID_OK);
}

void CheckUpdateDialog::OnHtmlScroll(wxEvent &event)
{
    // Repaints the whole notes window, and the skipped event still does its normal scrolling.
    m_notes->Refresh(true);
    event.Skip();
}

int WLMCheckUpdatesDlg::GetCheckUpdatesFreq()
{
    return ConfigWLM::GetInstance()->GetCheckUpdatesFreq();
}

void WLMCheckUpdatesDlg::SetCheckUpdatesFreq(int frequency)
{
    ConfigWLM::GetInstance()->SetCheckUpdatesFreq(frequency);
}
