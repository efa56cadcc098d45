#pragma once
// The modal dialog of a product CSV import or export. It only collects choices: the file, the field
// separator, the operating system whose line ends the file has, and (export only) the product-field
// set to write. In import mode the separator and line ends are detected from the chosen file and
// stay behind "More Options", where the user can correct them.
#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

class ExportCSVDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ExportCSVDlg);

public:
    enum
    {
        ID_DIALOG = 10000,
        ID_HELP = 10001,
        ID_FILE = 10002,
        ID_BROWSE = 10003,
        ID_SEPARATOR = 10004,
        ID_SYSTEM = 10005,
        ID_INFORMATION = 10006,
        ID_MORE = 10007,
        ID_ACTION = wxID_OK,
    };
    // The operating-system choice by position: its texts are translated, the line ends are not.
    enum System { Windows = 0, Mac = 1 };

    ExportCSVDlg() = default;
    ExportCSVDlg(wxWindow *parent, const wxString &caption, const wxSize &size);

    // Texts and shown rows of either mode; false before the controls exist.
    bool SetMode(bool import);
    bool IsImport() const { return m_import; }
    // Puts the path into the box, enables the action and, in import mode, detects the format;
    // an empty path clears the box and disables the action.
    void ChooseFile(const wxString &path);

    wxString GetFileName() const;
    char GetFieldSeparator() const;
    // The shown text of the operating-system choice, as translated.
    wxString GetOperatingSystem() const;
    // The line end of the chosen system: 1 (CR LF) for Windows, 2 (LF) otherwise, and its text.
    int GetLineEndKind() const;
    wxString GetLineEnd() const;
    wxString GetInformationToExport() const;
    // The help button's picture from the data archive; false (logged) when it is missing.
    bool InitBitmaps();

    wxButton *MoreOptionsButton() const { return m_more; }
    wxButton *ActionButton() const { return m_action; }
    wxChoice *SeparatorChoice() const { return m_separator; }
    wxChoice *SystemChoice() const { return m_system; }
    wxChoice *InformationChoice() const { return m_information; }

private:
    void CreateControls();
    // Shows or hides the separator and operating-system rows.
    void ShowFormatRows(bool show);
    void Refit();
    void AutoDetectFormat();
    void OnMoreOptions(wxCommandEvent &event);
    void OnBrowse(wxCommandEvent &event);
    void OnHelp(wxCommandEvent &event);

    wxBoxSizer *m_mainSizer = nullptr;
    wxStaticText *m_title = nullptr;
    wxButton *m_help = nullptr;
    wxStaticText *m_fileLabel = nullptr;
    wxTextCtrl *m_file = nullptr;
    wxButton *m_browse = nullptr;
    wxStaticText *m_separatorLabel = nullptr;
    wxChoice *m_separator = nullptr;
    wxStaticText *m_systemLabel = nullptr;
    wxChoice *m_system = nullptr;
    wxStaticText *m_informationLabel = nullptr;
    wxChoice *m_information = nullptr;
    wxButton *m_more = nullptr;
    wxButton *m_action = nullptr;
    wxButton *m_cancel = nullptr;
    bool m_created = false;
    bool m_import = false;
    bool m_moreOptions = false;
};
