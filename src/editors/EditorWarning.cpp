/*
 * Builds the notice as a local dialog and shows it without a picture when the skin cannot supply
 * one, so the message still reaches the user.
 */
#include "editors/EditorWarning.h"

#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

int ShowEditorWarning(wxWindow *parent, const wxString &caption, const wxString &message, const wxString &picture,
                      const wxSize &size)
{
    WarningDialog box(parent, wxID_ANY, caption, size);
    box.SetYesNo(false);
    box.ShowCancelButton(false);
    wxBitmap bitmap;
    if (MainWindowLink::GetSkinBitmap(picture, bitmap))
        box.SetBitmap(bitmap);
    box.SetMessage(message, 550);
    box.CentreOnParent();
    return box.ShowModal();
}
