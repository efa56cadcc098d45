/*
 * Shows the installer's messages on screen and waits until the user closes them. Plain messages
 * use the toolkit's message box; the others use a WarningDialog fitted out from the ResultMessage.
 */
#include "installer/ui/ResultDialogs.h"

#include "widgets/WarningDialog.h"

#include <wx/artprov.h>
#include <wx/msgdlg.h>

void ResultDialogs::ShowMessage(const wxString &text)
{
    wxMessageBox(text, "Message", wxOK | wxICON_INFORMATION | wxCENTRE);
}

void ResultDialogs::ShowResult(const ResultMessage &message)
{
    if (message.plain) {
        // Only the text is passed on; ShowMessage sets its own caption, button and picture.
        ShowMessage(message.text);
        return;
    }
    // No main window: the box stays on top of whatever started the installer.
    WarningDialog dialog(nullptr, wxID_ANY, message.caption, wxSize(-1, 500),
                         WarningDialog::kStyle | wxSTAY_ON_TOP);
    dialog.SetMessage(message.text, message.wrapWidth);
    if (!message.link.empty()) {
        // The address is also the visible label, so the user can read it or copy it by hand.
        dialog.SetHyperlinkURL(message.link);
        dialog.SetHyperlinkLabel(message.link);
        dialog.ShowHyperlink(true);
    }
    dialog.SetBitmap(wxArtProvider::GetBitmap(message.error ? wxART_ERROR : wxART_INFORMATION, wxART_OTHER));
    // The dialog offers more than a result needs; with these hidden, the OK button is left,
    // labelled as the message asks.
    dialog.ShowDontShowAgain(false);
    dialog.ShowCancelButton(false);
    dialog.ShowNoButton(false);
    dialog.SetOkLabel(message.button);
    // The returned button is ignored because there is no choice to act on.
    dialog.ShowModal();
}
