#include "widgets/DialogUserPrompt.h"

#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

UserPrompt::Answer DialogUserPrompt::Ask(const wxString &caption, const wxString &message, Buttons buttons)
{
    WarningDialog box(m_parent, wxID_ANY, caption);
    const bool question = buttons == YesNo || buttons == YesNoCancel;
    box.SetYesNo(question);
    box.ShowCancelButton(buttons == YesNoCancel || buttons == OkCancel);
    wxBitmap picture;
    if (MainWindowLink::GetSkinBitmap(question ? "info_32.png" : "alert_32.png", picture))
        box.SetBitmap(picture);
    box.SetMessage(message);

    const Answer safe = buttons == OkOnly ? Ok : buttons == YesNo ? No : Cancel;
    switch (box.ShowModal()) {
    case wxYES: return question ? Yes : Ok;
    case wxNO: return question ? No : safe;
    case wxCANCEL: return buttons == YesNoCancel || buttons == OkCancel ? Cancel : safe;
    default: return safe;
    }
}
