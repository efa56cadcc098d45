/*
 * Puts the program's questions to the user as modal dialogs and turns the dialogs' return codes
 * into the answers of UserPrompt. Each call builds its own box on the stack, fills it before
 * showing it and waits for it to close. Results that don't fit the question fall back to an answer
 * chosen from its set of buttons.
 */
#include "widgets/DialogUserPrompt.h"

#include "widgets/MainWindowLink.h"
#include "widgets/WarningBoldedDialog.h"
#include "widgets/WarningDialog.h"

#include <wx/artprov.h>
#include <wx/dirdlg.h>

namespace {
bool OffersCancel(UserPrompt::Buttons buttons)
{
    return buttons == UserPrompt::YesNoCancel || buttons == UserPrompt::OkCancel
           || buttons == UserPrompt::CancelEditTheme;
}

// The edit button shows only when armed; the prompt answers Ok for it and the asker acts.
int NoEditAction(const wxString &, int, bool, void *)
{
    return 0;
}
}

UserPrompt::Answer DialogUserPrompt::Ask(const wxString &caption, const wxString &message, Buttons buttons)
{
    WarningDialog box(m_parent, wxID_ANY, caption);
    const bool question = buttons == YesNo || buttons == YesNoCancel;
    box.SetYesNo(question);
    box.ShowCancelButton(OffersCancel(buttons));
    wxBitmap picture;
    if (MainWindowLink::GetSkinBitmap(question ? "info_32.png" : "alert_32.png", picture))
        box.SetBitmap(picture);
    box.SetMessage(message);

    // The fallback also covers codes for buttons not on show: wxNO gives Ok in an OK box and
    // Cancel in an OK/Cancel box.
    const Answer safe = buttons == OkOnly ? Ok : buttons == YesNo ? No : Cancel;
    switch (box.ShowModal()) {
    case wxYES: return question ? Yes : Ok;
    case wxNO: return question ? No : safe;
    case wxCANCEL: return OffersCancel(buttons) ? Cancel : safe;
    default: return safe;
    }
}

UserPrompt::Answer DialogUserPrompt::AskWithHeadline(const wxString &caption, const wxString &headline,
                                                     const wxString &body, Buttons buttons)
{
    WarningBoldedDialog box(m_parent, caption, wxSize(400, 300));
    box.SetContents(caption, headline, body, wxString(), wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX));
    box.SetBackgroundColour(*wxWHITE);
    const bool edit = buttons == CancelEditTheme;
    box.ShowButtons(OffersCancel(buttons), false, edit, !edit);
    if (edit)
        box.SetEditThemeAction(&NoEditAction, this, wxString(), 0, false);
    // Only wxID_OK counts as agreement; closing the box in another way gives Cancel, whichever
    // buttons it had.
    return box.ShowModal() == wxID_OK ? Ok : Cancel;
}

wxString DialogUserPrompt::ChooseFolder(const wxString &message)
{
    wxDirDialog chooser(m_parent, message, wxString());
    // An empty string tells the caller that the user chose no folder.
    return chooser.ShowModal() == wxID_OK ? chooser.GetPath() : wxString();
}
