/*
 * Builds a dialog of check boxes from one table that ties each box to its id, its text and a
 * getter and setter of the configuration. CreateControls, FillData, SaveData and ChangeLanguage
 * all walk that table by index, so the position in it, not the id, links a box to its flag. The
 * configuration changes only in SaveData; until then the ticks live in the boxes alone. The boxes
 * exist only after Create, which therefore has to come before the other calls.
 */
#include "mainwindow/HelpDialogs.h"

#include "mainwindow/LayoutHelpers.h"
#include "settings/ConfigWLM.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {
// The text is kept untranslated and looked up when a label is set, so the table can be constant
// and still follow a change of language.
struct Flag
{
    int id;
    const char *text;
    bool (ConfigWLM::*get)();
    void (ConfigWLM::*set)(bool);
};

// In the order of the boxes.
const Flag kFlags[] = {
    {10001, wxTRANSLATE("Show daily tips at startup."), &ConfigWLM::GetShowDailyTips, &ConfigWLM::SetShowDailyTips},
    {10002, wxTRANSLATE("Show warning for exiting current shop without saving."), &ConfigWLM::GetShowSaveProject,
     &ConfigWLM::SetShowSaveProject},
    {10003, wxTRANSLATE("Show warning for limited shop functionality in preview mode."), &ConfigWLM::GetShowPreviewWarnings,
     &ConfigWLM::SetShowPreviewWarnings},
    {10004, wxTRANSLATE("Show warning for saving the shop when publishing."), &ConfigWLM::GetShowPublishWarnings,
     &ConfigWLM::SetShowPublishWarnings},
    {10005, wxTRANSLATE("Show warning for \"Other Hosting Provider.\""), &ConfigWLM::GetShowHostingWarnings,
     &ConfigWLM::SetShowHostingWarnings},
    {10007, wxTRANSLATE("Show warning for adding new products."), &ConfigWLM::GetAddItemWarning, &ConfigWLM::SetAddItemWarning},
    {10006, wxTRANSLATE("Show warning for prices over 9,999.99 in any currency"), &ConfigWLM::GetShowPriceWarning,
     &ConfigWLM::SetShowPriceWarning},
    {10008, wxTRANSLATE("Show warning for editing header contents"), &ConfigWLM::GetShowHeaderWarning,
     &ConfigWLM::SetShowHeaderWarning},
};
// Positions in the table, not ids: index 6 is the box with id 10006, because 10007 stands before
// it.
const size_t kPrice = 6;
const size_t kHeader = 7;
// The order in which SaveData stores the flags (indexes into kFlags).
const size_t kSaveOrder[] = {1, 0, 2, 3, 4, 5, 6, 7};
}

wxIMPLEMENT_DYNAMIC_CLASS(HelpDialogs, wxDialog);

HelpDialogs::HelpDialogs(wxWindow *parent, const wxString &caption)
{
    Create(parent, caption);
}

bool HelpDialogs::Create(wxWindow *parent, const wxString &caption)
{
    // Command events from the boxes and buttons stop at this dialog instead of travelling on to
    // the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, 10000, caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL))
        return false;
    CreateControls();
    // Needs the sizer that CreateControls has set. It fits the dialog to its contents and makes
    // that the smallest size, so centring comes after it.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void HelpDialogs::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *titleRow = new wxBoxSizer(wxHORIZONTAL);
    title = new wxStaticText(this, wxID_STATIC, wxGetTranslation("Show Dialogs"));
    title->SetFont(LayoutHelpers::Tahoma(8, true));
    titleRow->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    titleRow->Add(new wxStaticLine(this, wxID_STATIC), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(titleRow, 0, wxGROW);
    // The table and the array must keep the same length, eight; a new flag also needs its index in
    // kSaveOrder or it would never be stored.
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = new wxCheckBox(this, kFlags[i].id, wxGetTranslation(kFlags[i].text));
        top->Add(boxes[i], 0, wxALL, 5);
    }
    auto *buttons = new wxStdDialogButtonSizer;
    m_ok = new wxButton(this, wxID_OK, wxGetTranslation("&OK"));
    m_cancel = new wxButton(this, wxID_CANCEL, wxGetTranslation("&Cancel"));
    buttons->AddButton(m_ok);
    buttons->AddButton(m_cancel);
    // The button sizer places its buttons only here, in the platform's usual order, so both must
    // have been added before.
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(top);
}

bool HelpDialogs::FillData()
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->SetValue((config->*kFlags[i].get)());
    return true;
}

bool HelpDialogs::SaveData()
{
    ConfigWLM *config = ConfigWLM::GetInstance();
    // Index 1 comes first, so the flag of box 10002 is stored before that of box 10001.
    for (const size_t i : kSaveOrder)
        (config->*kFlags[i].set)(boxes[i]->GetValue());
    return true;
}

bool HelpDialogs::ChangeLanguage()
{
    SetTitle(wxGetTranslation("Help and Warning Dialogs"));
    title->SetLabel(wxGetTranslation("Show Dialogs"));
    for (size_t i = 0; i < boxes.size(); ++i)
        if (i != kHeader)
            boxes[i]->SetLabel(wxGetTranslation(i == kPrice ? "Show warning for prices over $9,999.99." : kFlags[i].text));
    m_ok->SetLabel(wxGetTranslation("&OK"));
    m_cancel->SetLabel(wxGetTranslation("&Cancel"));
    // Translated labels differ in length, so the dialog is sized anew around them.
    Fit();
    return true;
}
