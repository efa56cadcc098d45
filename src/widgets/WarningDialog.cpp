/*
 * Shows a message box with up to three answers and ends its modal loop with wxYES, wxNO or
 * wxCANCEL. Clicks arrive in OnButton and keys in OnKeyDown, and both finish in Answer. The first
 * button serves as Yes or as OK and gives wxYES in either role. Callers set texts and buttons
 * first, since Show lays the box out and centres it around what is there at that moment.
 */
#include "widgets/WarningDialog.h"

#include "foundation/ProgramLauncher.h"
#include "widgets/DialogPlacement.h"
#include "widgets/ProgramDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>

WarningDialog::WarningDialog(wxWindow *parent, wxWindowID id, const wxString &caption, const wxSize &size,
                             long style)
    : wxDialog(parent, id, caption, wxDefaultPosition, size, style, "dialog")
{
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    DialogPlacement::Keep(*this);
    // Set last: SetMessage and SetBitmap do nothing until the controls exist.
    m_initialized = true;
}

void WarningDialog::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto *grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(0);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    picture = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0,
                                 "staticBitmap");
    grid->Add(picture, 0, wxALL, 7);
    message = new wxStaticText(this, wxID_STATIC, _("Warning Label"), wxDefaultPosition, wxDefaultSize, 0,
                               "staticText");
    grid->Add(message, 0, wxEXPAND | wxALL, 7);

    // The blanks are placeholders: wxHyperlinkCtrl wants a label or an address when it is created.
    hyperlink = new wxHyperlinkCtrl(this, ID_CHECK, " ", " ", wxDefaultPosition, wxDefaultSize,
                                    wxHL_DEFAULT_STYLE, "hyperlink");
    top->Add(hyperlink, 0, wxLEFT | wxRIGHT, 56);
    // The program's launcher opens the page (web addresses only) instead of the toolkit's browser call.
    hyperlink->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent &event) { ProgramLauncher::OpenWebPage(event.GetURL()); });

    buttonStrip = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL,
                              "panel");
    top->Add(buttonStrip, 0, wxEXPAND | wxTOP, 20);
    auto *strip = new wxBoxSizer(wxHORIZONTAL);
    buttonStrip->SetSizer(strip);
    strip->Add(5, 5, 1, wxTOP | wxBOTTOM, 10);
    auto makeButton = [this, strip](int id, const wxString &label) {
        // wxWANTS_CHARS lets Tab and Enter reach OnKeyDown instead of being used up by dialog
        // navigation.
        auto *b = new wxButton(buttonStrip, id, label, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS,
                               wxDefaultValidator, "button");
        strip->Add(b, 0, wxALL, 5);
        // Key events go to the focused window and do not climb to the parent, so each button needs
        // the handler as well as the dialog.
        b->Bind(wxEVT_KEY_DOWN, &WarningDialog::OnKeyDown, this);
        b->Bind(wxEVT_BUTTON, &WarningDialog::OnButton, this);
        return b;
    };
    yesButton = makeButton(ID_YES, _("Yes"));
    noButton = makeButton(ID_NO, _("No"));
    cancelButton = makeButton(ID_CANCEL, _("Cancel"));

    dontShowBox = new wxCheckBox(this, ID_CHECK, _("Don't show this message again"), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "check");
    top->Add(dontShowBox, 0, wxALL, 10);

    Bind(wxEVT_KEY_DOWN, &WarningDialog::OnKeyDown, this);
    // Escape is ours (16); the toolkit must not look for a cancel button of its own.
    SetEscapeId(wxID_NONE);

    // The box starts as a plain notice with one OK button; the setters bring out the rest.
    dontShowBox->Hide();
    yesButton->SetLabel(_("OK"));
    yesButton->SetFocus();
    cancelButton->Hide();
    noButton->Hide();
    hyperlink->Hide();
}

void WarningDialog::SetMessage(const wxString &text, int wrapWidth)
{
    if (!m_initialized)
        return;
    m_message = text;
    message->SetLabel(text);
    // However long its lines, the box fits on the screen with its buttons.
    const int widest = wxDisplay(this).GetClientArea().width * 3 / 5;
    // On a client area 1920 pixels wide the limit is 1152: a wrapWidth of 400 stays 400, while
    // 2000 or -1 gives 1152.
    message->Wrap(wrapWidth != -1 ? std::min(wrapWidth, widest) : widest);
    Fit();
}

void WarningDialog::SetBitmap(const wxBitmap &bitmap)
{
    if (!m_initialized)
        return;
    picture->SetBitmap(bitmap);
    Fit();
}

bool WarningDialog::ShowDontShowAgain(bool show)
{
    const bool changed = dontShowBox->Show(show);
    Fit();
    return changed;
}

void WarningDialog::RefitButtons()
{
    // From the inside out: a new label or a hidden button changes the strip, then the dialog
    // follows.
    buttonStrip->Layout();
    Layout();
    Fit();
}

bool WarningDialog::ShowCancelButton(bool show)
{
    cancelButton->Show(show);
    RefitButtons();
    return true;
}

bool WarningDialog::ShowNoButton(bool show)
{
    noButton->Show(show);
    RefitButtons();
    return true;
}

bool WarningDialog::SetYesNo(bool yesNo)
{
    // Both labels are reset here, so a text from SetOkLabel lasts only if it is set after this
    // call.
    noButton->SetLabel(_("No"));
    noButton->Show(yesNo);
    yesButton->SetLabel(yesNo ? _("Yes") : _("OK"));
    yesButton->Show();
    RefitButtons();
    return true;
}

bool WarningDialog::SetOkLabel(const wxString &label)
{
    yesButton->SetLabel(label);
    RefitButtons();
    return true;
}

void WarningDialog::SetHyperlinkURL(const wxString &url)
{
    hyperlink->SetURL(url);
}

void WarningDialog::SetHyperlinkLabel(const wxString &label)
{
    hyperlink->SetLabel(label);
}

void WarningDialog::ShowHyperlink(bool show)
{
    // SetHyperlinkLabel does not refit the box, so set the label before showing the link.
    hyperlink->Show(show);
    Layout();
    Fit();
}

bool WarningDialog::SetBackgroundColour(const wxColour &colour)
{
    SetBackgroundKeepingStrip(*this, buttonStrip, colour);
    return true;
}

void WarningDialog::SetIcon(const wxIcon &icon)
{
    // Windows draws a title-bar icon only when the window has a system menu.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxSYSTEM_MENU);
    wxDialog::SetIcon(icon);
}

bool WarningDialog::Show(bool show)
{
    if (buttonStrip)
        buttonStrip->Layout();
    if (show && GetSizer()) {
        // Laid out around the text as it is now, before the box appears.
        InvalidateBestSize();
        GetSizer()->SetSizeHints(this);
        Layout();
    }
    // Centred after the layout, because that may have changed the size.
    Centre(wxBOTH);
    const bool result = wxDialog::Show(show);
    if (show && yesButton)
        yesButton->SetFocus();
    return result;
}

bool WarningDialog::IsDontShowAgainTicked() const
{
    return dontShowBox->GetValue();
}

void WarningDialog::Answer(int value)
{
    // EndModal needs a running modal loop; in a modeless box the answer is dropped.
    if (IsModal())
        EndModal(value);
}

void WarningDialog::OnButton(wxCommandEvent &event)
{
    switch (event.GetId()) {
    case ID_YES: Answer(wxYES); break;
    case ID_NO: Answer(wxNO); break;
    case ID_CANCEL: Answer(wxCANCEL); break;
    default: break;
    }
    event.Skip();
}

wxButton *WarningDialog::FocusedButton() const
{
    wxWindow *focus = FindFocus();
    for (wxButton *b : {yesButton, noButton, cancelButton})
        if (focus == b)
            return b;
    return nullptr;
}

wxButton *WarningDialog::NextShown(wxButton *from, int step, bool wrap) const
{
    const std::array<wxButton *, 3> order{yesButton, noButton, cancelButton};
    // The starting button must be one of the three, as FocusedButton guarantees; its index is 0 to
    // 2.
    int i = int(std::find(order.begin(), order.end(), from) - order.begin());
    // With No hidden, a step of 1 from Yes passes index 1 and returns Cancel at 2. Another step
    // from Cancel reaches 3, which wraps to 0 (Yes) or ends with null. When wrapping, the third
    // step lands on the start again, so a lone button gets itself back.
    for (int n = 0; n < 3; ++n) {
        i += step;
        if (i < 0 || i > 2) {
            if (!wrap)
                return nullptr;
            i = (i + 3) % 3;
        }
        if (order[i]->IsShown())
            return order[i];
    }
    return nullptr;
}

void WarningDialog::OnKeyDown(wxKeyEvent &event)
{
    // Tested before the letters, so Ctrl+Y or Ctrl+N gives no answer.
    if (event.ControlDown())
        return;
    const int key = event.GetKeyCode();
    // Escape, Y and N answer even when the matching button is hidden, so a caller may get wxNO or
    // wxCANCEL from a box that shows only OK.
    if (key == WXK_ESCAPE) {
        Answer(wxCANCEL);
    } else if (key == 'Y' || key == 'y') {
        Answer(wxYES);
    } else if (key == 'N' || key == 'n') {
        Answer(wxNO);
    } else if (wxButton *focused = FocusedButton()) {
        wxButton *target = nullptr;
        switch (key) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            Answer(focused == yesButton ? wxYES : focused == noButton ? wxNO : wxCANCEL);
            break;
        // Tab goes round, the arrows stop at the ends.
        case WXK_TAB: target = NextShown(focused, 1, true); break;
        case WXK_RIGHT: target = NextShown(focused, 1, false); break;
        case WXK_LEFT: target = NextShown(focused, -1, false); break;
        default: break;
        }
        // With no other button to go to, the key falls through to Skip and the toolkit handles it.
        if (target && target != focused) {
            target->SetFocus();
            return; // the move is done; the toolkit's own navigation must not move it again
        }
    }
    event.Skip();
}
