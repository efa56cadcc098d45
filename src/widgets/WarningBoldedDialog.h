#pragma once
// The box that reports a problem with a theme: a picture, a bold headline, a body and up to four
// buttons: Cancel, Get Help (opens a help page, the box stays), Edit This Theme (closes with OK,
// then hands the theme to the edit action) and OK.
#include "widgets/ProgramDialog.h"

class wxBitmap;
class wxButton;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;

class WarningBoldedDialog : public ProgramDialog
{
public:
    enum { ID_GET_HELP = 10002, ID_EDIT_THEME = 10003 };
    // The style manager's edit entry: (theme text, number, flag, style manager).
    using EditAction = int (*)(const wxString &text, int number, bool flag, void *object);

    WarningBoldedDialog(wxWindow *parent, const wxString &caption, const wxSize &size = wxDefaultSize);

    bool SetContents(const wxString &title, const wxString &headline, const wxString &body,
                     const wxString &helpUrl, const wxBitmap &bitmap);
    bool ShowButtons(bool cancel, bool getHelp, bool editTheme, bool ok);
    bool SetButtonLabels(const wxString &cancel, const wxString &getHelp, const wxString &edit, const wxString &ok);
    // Arms the edit action; Edit This Theme shows only with an object.
    bool SetEditThemeAction(EditAction action, void *object, const wxString &text, int number, bool flag);
    bool SetBackgroundColour(const wxColour &colour) override;

    wxStaticText *headline = nullptr;
    wxStaticText *body = nullptr;
    wxStaticBitmap *picture = nullptr;
    wxPanel *buttonStrip = nullptr;
    wxButton *getHelpButton = nullptr;
    wxButton *editButton = nullptr;
    wxButton *okButton = nullptr;
    wxButton *cancelButton = nullptr;

private:
    void CreateControls();
    void Refit();
    void OnGetHelp(wxCommandEvent &event);
    void OnEditTheme(wxCommandEvent &event);

    wxString m_helpUrl;
    EditAction m_action = nullptr;
    void *m_object = nullptr;
    wxString m_editText;
    int m_editNumber = 0;
    bool m_editFlag = false;
};
