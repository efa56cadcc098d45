#pragma once
// The FTP server profiles of the shared settings file: a list on the left, the chosen profile's
// fields on the right, in a short and an expanded form. Edits go to the configuration's list of
// profiles; OK writes that list, Cancel drops what the dialog changed, and a confirmed deletion
// is written at once on its own. Entries are found by the IDServer they carry, never by name.
#include "settings/ServerRecord.h"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxControlWithItems;
class wxFlexGridSizer;
class wxListBox;
class wxSizer;
class wxSpinCtrl;
class wxStaticLine;
class wxStaticText;
class CCustomTextCtrlThreeClick;
class CWLMProxyDialog;
class ConfigWLM;
class vtPasswordCtrl;

class FTPSettingsDlg : public wxDialog
{
public:
    FTPSettingsDlg() = default;
    // Pictures come from the data archive at archivePath.
    FTPSettingsDlg(wxWindow *parent, const wxString &caption, const wxString &archivePath = wxString());
    ~FTPSettingsDlg() override;
    bool Create(wxWindow *parent, const wxString &caption, const wxString &archivePath = wxString());

    // Fills a list or choice with the named profiles (no hosting service), each carrying its
    // IDServer, and selects the one with idServer.
    static void FillServerList(ConfigWLM *config, wxControlWithItems *control, int idServer);
    // The dialog's icon: "Icons/Server16.png" beside the program; empty for other names.
    static wxIcon GetIconResource(const wxString &name);
    // The button pictures "add.png", "delete.png" and "folder_explore.png" of "StaticImages/";
    // stops at the first missing one.
    bool LoadBitmapResources(const wxString &archivePath);

    void EnableControls(bool enable);
    void ClearFields();
    // Selects a list entry and shows its profile as a click on it would.
    void SelectServer(int index);
    // Loads the configuration's profiles when needed and refills the list.
    bool Show(bool show = true) override;

    bool IsExpanded() const;
    int GetCurrentServerId() const { return m_currentId; }

    wxListBox *serverList = nullptr;
    wxButton *addButton = nullptr;
    wxButton *deleteButton = nullptr;
    CCustomTextCtrlThreeClick *nicknameField = nullptr;
    wxStaticText *serverLabel = nullptr;
    CCustomTextCtrlThreeClick *serverField = nullptr;
    CCustomTextCtrlThreeClick *userField = nullptr;
    vtPasswordCtrl *passwordField = nullptr;
    wxCheckBox *showPasswordBox = nullptr;
    wxCheckBox *rememberBox = nullptr;
    wxCheckBox *passiveBox = nullptr;
    wxButton *moreButton = nullptr;
    wxButton *connectButton = nullptr;
    wxStaticText *messageLine = nullptr;
    wxStaticLine *optionsLine = nullptr;
    wxComboBox *protocolChoice = nullptr;
    wxSpinCtrl *portField = nullptr;
    wxStaticText *connectionsLabel = nullptr;
    wxSpinCtrl *connectionsField = nullptr;
    wxStaticText *localLabel = nullptr;
    CCustomTextCtrlThreeClick *localField = nullptr;
    wxButton *folderButton = nullptr;
    wxStaticText *remoteLabel = nullptr;
    CCustomTextCtrlThreeClick *remoteField = nullptr;
    wxComboBox *proxyChoice = nullptr;
    wxButton *editProxyButton = nullptr;
    CCustomTextCtrlThreeClick *commentField = nullptr;
    wxCheckBox *downloadBox = nullptr;
    wxCheckBox *uploadBox = nullptr;
    wxButton *applyButton = nullptr;
    CWLMProxyDialog *proxyDialog = nullptr;

private:
    void CreateControls();
    wxSizer *CreateBasicGrid();
    wxSizer *CreateOptionsGrid();
    wxSizer *CreateModificationTimeBox();
    void ShowOptions(bool show);

    void FillFields(const ServerRecord &record);
    ServerRecord GetFields() const;
    // Whether the profile shown differs from what it was when shown; it then counts as unchanged.
    bool TakeModified();
    bool IsModified() const;
    wxString Nickname() const;
    bool ValidateNickname();
    bool SaveCurrentServer();
    void NewServer();
    void FillProxyList();
    // Refills the list and selects the entry carrying that id (none for 0).
    void RefillServerList(int idServer);
    void SetMessage(const wxString &text);
    // The server field's address without its scheme, which chooses the protocol, as leaving the
    // field makes it; an address that cannot be one shows in red.
    void TakeServerAddress();

    void OnServerListSelected(wxCommandEvent &event);
    void OnAddServerClick(wxCommandEvent &event);
    void OnDeleteServerClick(wxCommandEvent &event);
    void OnMoreOptionsClick(wxCommandEvent &event);
    void OnProtocolSelected(wxCommandEvent &event);
    void OnEditProxyClick(wxCommandEvent &event);
    void OnShowPasswordClick(wxCommandEvent &event);
    void OnRememberPasswordClick(wxCommandEvent &event);
    void OnBrowseFolderClick(wxCommandEvent &event);
    void OnServerKillFocus(wxFocusEvent &event);
    void OnOkClick(wxCommandEvent &event);
    void OnCancelClick(wxCommandEvent &event);
    void OnApplyClick(wxCommandEvent &event);
    void OnCharHook(wxKeyEvent &event);

    wxString m_moreLabel;
    wxString m_fewerLabel;
    // The profile in the fields: its id (negative while unwritten, 0 for none) and how it was shown.
    int m_currentId = 0;
    ServerRecord m_shown;
    int m_newCounter = 0;
    wxFlexGridSizer *m_optionsGrid = nullptr;
    wxSizer *m_modificationBox = nullptr;
    ConfigWLM *m_config = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FTPSettingsDlg);
    wxDECLARE_EVENT_TABLE();
};
