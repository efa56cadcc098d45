#pragma once
// Warnings that the user can silence for good: each writes its own show flag of the program
// settings, inverted, the moment its box is clicked (a ticked box stores "do not show"), whatever
// the user answers afterwards. The code that opens one reads the same flag first.
#include "settings/ConfigWLM.h"

#include "widgets/ProgramDialog.h"

class wxCheckBox;
class wxStaticBitmap;
class wxStaticText;

class ShowFlagWarning : public ProgramDialog
{
public:
    using FlagSetter = void (ConfigWLM::*)(bool show);

    wxStaticBitmap *picture = nullptr;
    wxStaticText *message = nullptr;
    wxCheckBox *check = nullptr;

protected:
    ShowFlagWarning(wxWindow *parent, const wxString &caption, const wxSize &size, FlagSetter setter);
    // The usual layout: picture and message, the buttons at the right, the box below. Tight puts
    // the buttons and the box closer together.
    void BuildStandard(const wxString &text, const wxString &boxLabel, bool withCancel, bool tight);
    wxCheckBox *MakeCheck(wxWindow *parent, const wxString &label);
    wxSizer *MakeButtons(bool withCancel);

private:
    void OnCheck(wxCommandEvent &event);

    FlagSetter m_setter;
};

// "Don’t show this message again", with the typographic apostrophe translated as part of the text.
wxString DontShowThisMessageAgain();

class PublishWarning : public ShowFlagWarning
{
public:
    PublishWarning(wxWindow *parent, const wxString &caption, const wxSize &size = wxDefaultSize);
};

class PreviewWarningDlg : public ShowFlagWarning
{
public:
    PreviewWarningDlg(wxWindow *parent, const wxString &caption, const wxSize &size = wxDefaultSize);
};

class PriceWarning : public ShowFlagWarning
{
public:
    PriceWarning(wxWindow *parent, const wxString &caption, const wxSize &size = wxDefaultSize);
};

class OtherHostingWarning : public ShowFlagWarning
{
public:
    OtherHostingWarning(wxWindow *parent, const wxString &caption, const wxSize &size = wxDefaultSize);
};

class HeaderContentWarningDlg : public ShowFlagWarning
{
public:
    HeaderContentWarningDlg(wxWindow *parent, const wxString &caption, const wxSize &size = wxDefaultSize);
};
