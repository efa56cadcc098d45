/*
 * Sends the tax dialogs' warnings, questions and help boxes through the shared prompt, and
 * supplies their small pictures, putting a blank bitmap in place of one that cannot be had.
 * Callers can therefore hand the result straight to a control.
 */
#include "editors/TaxEditorPrompts.h"

#include "foundation/DataArchive.h"
#include "foundation/TraceLog.h"
#include "foundation/UserPrompt.h"
#include "settings/ConfigWLM.h"
#include "widgets/MainWindowLink.h"

#include <wx/image.h>
#include <wx/intl.h>

void ShowTaxWarning(const wxString &caption, const wxString &message)
{
    UserPrompt::Get().Ask(caption, "\n" + message, UserPrompt::OkOnly);
}

bool AskTaxQuestion(const wxString &message)
{
    return UserPrompt::Get().Ask(_("Warning"), "\n" + message, UserPrompt::YesNo) == UserPrompt::Yes;
}

void ShowTaxHelp(const wxString &caption, const wxString &message)
{
    UserPrompt::Get().AskWithLink(caption, message, _("Click here for more information"),
                                  ConfigWLM::GetInstance()->GetTaxHelpUrl(), UserPrompt::OkOnly);
}

wxBitmap TaxHelpPicture()
{
    wxImage image;
    if (LoadImageFromArchive(GetDataArchivePath(), "StaticImages/help_16.png", wxBITMAP_TYPE_PNG, image))
        return wxBitmap(image);
    WL_TRACE_WRITE(TS_WARNING, "Error loading image: help_16.png");
    return wxBitmap(16, 16);
}

wxBitmap SkinPictureOrBlank(const wxString &name, int size)
{
    wxBitmap picture;
    // Being found is not enough: the bitmap must also be valid, or the blank one of the asked size
    // takes its place.
    if (!MainWindowLink::GetSkinBitmap(name, picture) || !picture.IsOk())
        picture = wxBitmap(size, size);
    return picture;
}
