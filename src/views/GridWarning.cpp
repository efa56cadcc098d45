/*
 * Sets up the box completely before ShowModal blocks for the answer; a missing skin picture or
 * parent only leaves out the picture or the centring.
 */
#include "views/GridWarning.h"

#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/intl.h>

int ShowGridWarning(wxWindow *parent, const wxString &message, bool yesNoCancel)
{
    WarningDialog box(parent, wxID_ANY, _("Warning"), wxSize(-1, 500));
    box.SetYesNo(yesNoCancel);
    box.ShowCancelButton(yesNoCancel);
    wxBitmap picture;
    if (MainWindowLink::GetSkinBitmap("alert_32.png", picture))
        box.SetBitmap(picture);
    box.SetMessage(message, -1);
    if (parent)
        box.CentreOnParent();
    return box.ShowModal();
}
