#pragma once
// Eight boxes that switch the program's tips and warnings on and off, one per show flag of the
// configuration. Made once by the main window; FillData, a modal run, SaveData on OK.
#include <wx/dialog.h>

#include <array>

class wxButton;
class wxCheckBox;
class wxStaticText;

class HelpDialogs : public wxDialog
{
public:
    HelpDialogs() = default;
    HelpDialogs(wxWindow *parent, const wxString &caption);
    bool Create(wxWindow *parent, const wxString &caption);

    bool FillData();
    bool SaveData();
    bool ChangeLanguage();

    wxStaticText *title = nullptr;
    // In the order shown: ids 10001 to 10005, 10007, 10006, 10008.
    std::array<wxCheckBox *, 8> boxes{};

private:
    void CreateControls();

    wxButton *m_ok = nullptr;
    wxButton *m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(HelpDialogs);
};
