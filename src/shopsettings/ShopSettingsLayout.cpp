/*
 * Gives the dialog's pages the same heading fonts, heading rows and message boxes, so that a
 * change here shows on every page that calls these functions.
 */
#include "shopsettings/ShopSettingsLayout.h"

#include "shopsettings/CShopSettings.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxFont HeadingFont()
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma");
}

wxFont SmallFont()
{
    return wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma");
}

wxSizer *MakeHeading(wxWindow *parent, const wxString &title, wxBitmapButton **help, CShopSettings &dialog,
                     std::vector<std::pair<wxStaticText *, const char *>> &relabels, const char *text)
{
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    auto *heading = new wxStaticText(parent, wxID_ANY, title);
    heading->SetFont(HeadingFont());
    // Only the pointer to the text is kept, so it must outlive the list, and it must be the
    // untranslated string because relabelling looks it up again.
    relabels.emplace_back(heading, text);
    row->Add(heading, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(new wxStaticLine(parent, wxID_ANY), 1, wxALIGN_CENTER_VERTICAL);
    if (help) {
        *help = dialog.MakeHelpButton(parent);
        row->Add(*help, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    }
    return row;
}

void SetUpPrompt(WarningDialog &prompt, const wxString &picture, bool yesNo)
{
    wxBitmap bitmap;
    // When the skin has no such picture, the prompt keeps the bitmap it already had.
    if (MainWindowLink::GetSkinBitmap(picture, bitmap))
        prompt.SetBitmap(bitmap);
    prompt.SetYesNo(yesNo);
    prompt.ShowCancelButton(false);
}
