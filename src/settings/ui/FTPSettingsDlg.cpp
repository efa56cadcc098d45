/*
 * Builds the FTP profile dialog, switches it between its short and expanded forms and loads its
 * pictures. Create drives the setup: it fetches the shared configuration, has CreateControls make
 * the widgets, then puts images on the buttons, so each step relies on the one before. The options
 * are made once and afterwards hidden or shown, with the protocol box's own visibility serving as
 * the record of the current form. FillServerList and GetIconResource are static and need no dialog
 * instance. User actions reach their handlers through the event table, plus two handlers bound at
 * run time.
 */
#include "settings/ui/FTPSettingsDlg.h"

#include "foundation/DataArchive.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"
#include "settings/ui/CWLMProxyDialog.h"
#include "settings/ui/FTPSettingsIds.h"
#include "settings/ui/ItemData.h"
#include "settings/ui/vtPasswordCtrl.h"
#include "transfer/FtpWorkerEngine.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

using namespace FTPSettingsIds;

wxIMPLEMENT_DYNAMIC_CLASS(FTPSettingsDlg, wxDialog);

// Button, list and check box events are command events, which travel up from the control to the
// dialog, so they can be caught here. Focus events do not travel up; the server field's handler is
// therefore bound on the field itself in CreateBasicGrid.
wxBEGIN_EVENT_TABLE(FTPSettingsDlg, wxDialog)
    EVT_LISTBOX(ID_SERVER_LIST, FTPSettingsDlg::OnServerListSelected)
    EVT_BUTTON(ID_ADD_SERVER, FTPSettingsDlg::OnAddServerClick)
    EVT_BUTTON(ID_DELETE_SERVER, FTPSettingsDlg::OnDeleteServerClick)
    EVT_BUTTON(ID_MORE_OPTIONS, FTPSettingsDlg::OnMoreOptionsClick)
    EVT_COMBOBOX(ID_PROTOCOL, FTPSettingsDlg::OnProtocolSelected)
    EVT_BUTTON(ID_EDIT_PROXY, FTPSettingsDlg::OnEditProxyClick)
    EVT_CHECKBOX(ID_SHOW_PASSWORD, FTPSettingsDlg::OnShowPasswordClick)
    EVT_CHECKBOX(ID_REMEMBER_PASSWORD, FTPSettingsDlg::OnRememberPasswordClick)
    EVT_BUTTON(ID_BROWSE_FOLDER, FTPSettingsDlg::OnBrowseFolderClick)
    EVT_BUTTON(wxID_OK, FTPSettingsDlg::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, FTPSettingsDlg::OnCancelClick)
    EVT_BUTTON(wxID_APPLY, FTPSettingsDlg::OnApplyClick)
wxEND_EVENT_TABLE()

FTPSettingsDlg::FTPSettingsDlg(wxWindow *parent, const wxString &caption, const wxString &archivePath)
{
    Create(parent, caption, archivePath);
}

FTPSettingsDlg::~FTPSettingsDlg() = default;

bool FTPSettingsDlg::Create(wxWindow *parent, const wxString &caption, const wxString &archivePath)
{
    // Must come before CreateControls, which fills the proxy choice from m_config and hands it to
    // the proxy dialog.
    m_config = ConfigWLM::GetInstance();
    // Keeps command events of these controls from travelling on to the parent window, where equal
    // ids could trigger foreign handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, ID_DIALOG, caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL))
        return false;
    CreateControls();
    // Needs the buttons CreateControls made. The result is not checked: with a picture missing the
    // dialog still opens, just without that image.
    LoadBitmapResources(archivePath.empty() ? GetDataArchivePath() : archivePath);
    const wxIcon icon = GetIconResource("Icons/Server16.png");
    if (icon.IsOk())
        SetIcon(icon);
    // Fits the window to its visible items and makes that the minimum size. CreateControls has
    // already hidden the options, so the dialog opens at the size of the short form.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

wxSizer *FTPSettingsDlg::CreateBasicGrid()
{
    // Zero rows means as many as needed. Cells fill from left to right, so every row has to add
    // exactly two items; one item too few would shift all later labels into the field column.
    auto *grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableCol(1);
    const auto row = [&](wxStaticText *label, wxWindow *field) {
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(field, 1, wxGROW | wxALL, 5);
    };
    nicknameField = new CCustomTextCtrlThreeClick(this, ID_NICKNAME);
    serverLabel = new wxStaticText(this, wxID_STATIC, _("Server:"));
    serverField = new CCustomTextCtrlThreeClick(this, ID_SERVER);
    userField = new CCustomTextCtrlThreeClick(this, ID_USER);
    passwordField = new vtPasswordCtrl(this, ID_PASSWORD);
    row(new wxStaticText(this, wxID_STATIC, _("Nickname:")), nicknameField);
    row(serverLabel, serverField);
    row(new wxStaticText(this, wxID_STATIC, _("Username:")), userField);
    row(new wxStaticText(this, wxID_STATIC, _("Password:")), passwordField);
    showPasswordBox = new wxCheckBox(this, ID_SHOW_PASSWORD, _("Show password"));
    rememberBox = new wxCheckBox(this, ID_REMEMBER_PASSWORD, _("Remember password"));
    passiveBox = new wxCheckBox(this, ID_PASSIVE, _("Passive mode"));
    // The spacer takes the label cell, which puts each box under the fields.
    for (wxCheckBox *box : {showPasswordBox, rememberBox, passiveBox}) {
        grid->Add(5, 5);
        grid->Add(box, 0, wxALL, 5);
    }
    grid->Add(5, 5);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    moreButton = new wxButton(this, ID_MORE_OPTIONS, m_moreLabel);
    connectButton = new wxButton(this, ID_CONNECT, _("Connect"));
    buttons->Add(moreButton, 0, wxALL, 5);
    buttons->Add(connectButton, 0, wxALL, 5);
    grid->Add(buttons);
    // A last row one pixel high holds the columns at 80 and 180 pixels or more. The options grid
    // ends with the same pair, so the columns of both grids start from the same minimum widths.
    grid->Add(80, 1);
    grid->Add(180, 1);
    serverField->Bind(wxEVT_KILL_FOCUS, &FTPSettingsDlg::OnServerKillFocus, this);
    return grid;
}

wxSizer *FTPSettingsDlg::CreateOptionsGrid()
{
    m_optionsGrid = new wxFlexGridSizer(0, 2, 0, 0);
    m_optionsGrid->AddGrowableCol(1);
    // The field may be a window or a sizer, whose nearest common base is wxObject; anything else
    // would make the static_cast invalid. A nested sizer gets no border because its own items
    // already have one.
    const auto row = [&](wxWindow *label, wxObject *field) {
        m_optionsGrid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        if (auto *sizer = dynamic_cast<wxSizer *>(field))
            m_optionsGrid->Add(sizer, 1, wxGROW);
        else
            m_optionsGrid->Add(static_cast<wxWindow *>(field), 1, wxGROW | wxALL, 5);
    };
    protocolChoice = new wxComboBox(this, ID_PROTOCOL, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_READONLY);
    // Entries are added in protocol order, so the selected index is the protocol number itself.
    // FillFields, GetFields and OnProtocolSelected depend on this; sorting the box or leaving out
    // an entry would store wrong protocols.
    for (int protocol = 0; protocol <= 7; ++protocol)
        protocolChoice->Append(FtpWorkerEngine::GetProtocolDescription(protocol));
    protocolChoice->SetSelection(0);
    // The control holds the port within 1 to 65535, so GetFields needs no range check of its own.
    portField = new wxSpinCtrl(this, ID_PORT, wxEmptyString, wxDefaultPosition, wxSize(65, -1), 0, 1, 65535, 21);
    connectionsLabel = new wxStaticText(this, ID_CONNECTIONS_LABEL, _("Connections:"));
    connectionsField = new wxSpinCtrl(this, ID_CONNECTIONS, wxEmptyString, wxDefaultPosition, wxSize(65, -1),
                                      wxSP_ARROW_KEYS, 1, 5, 1);
    localLabel = new wxStaticText(this, wxID_STATIC, _("Local Folder:"));
    localField = new CCustomTextCtrlThreeClick(this, ID_LOCAL_FOLDER);
    folderButton = new wxButton(this, ID_BROWSE_FOLDER, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    remoteLabel = new wxStaticText(this, ID_REMOTE_LABEL, _("Remote Folder:"));
    remoteField = new CCustomTextCtrlThreeClick(this, ID_REMOTE_FOLDER);
    proxyChoice = new wxComboBox(this, ID_PROXY, wxString(), wxDefaultPosition, wxSize(180, -1), 0, nullptr,
                                 wxCB_READONLY);
    editProxyButton = new wxButton(this, ID_EDIT_PROXY, _("Edit"));
    commentField = new CCustomTextCtrlThreeClick(this, ID_COMMENT, wxString(), wxSize(-1, 50), wxTE_MULTILINE);

    auto *localRow = new wxBoxSizer(wxHORIZONTAL);
    localRow->Add(localField, 1, wxALL, 5);
    localRow->Add(folderButton, 0, wxALL, 5);
    auto *proxyRow = new wxBoxSizer(wxHORIZONTAL);
    proxyRow->Add(proxyChoice, 1, wxALL, 5);
    proxyRow->Add(editProxyButton, 0, wxALL, 5);
    row(new wxStaticText(this, wxID_STATIC, _("Protocol:")), protocolChoice);
    row(new wxStaticText(this, wxID_STATIC, _("Port:")), portField);
    row(connectionsLabel, connectionsField);
    row(localLabel, localRow);
    row(remoteLabel, remoteField);
    row(new wxStaticText(this, wxID_STATIC, _("Proxy:")), proxyRow);
    row(new wxStaticText(this, wxID_STATIC, _("Comments:")), commentField);
    m_optionsGrid->Add(80, 1);
    m_optionsGrid->Add(180, 1);
    return m_optionsGrid;
}

wxSizer *FTPSettingsDlg::CreateModificationTimeBox()
{
    // Kept as a member so that ShowOptions can hide the line, the text and both boxes in one call.
    m_modificationBox = new wxBoxSizer(wxVERTICAL);
    m_modificationBox->Add(new wxStaticLine(this, ID_MODIFICATION_LINE), 0, wxGROW | wxALL, 5);
    auto *text = new wxStaticText(this, wxID_STATIC,
                                  _("Transferring the file modification time slows down file transfers. Servers may "
                                    "not allow setting the modification times of files."));
    // A static text does not break lines by itself; unwrapped, this sentence would set the width
    // of the whole column.
    text->Wrap(350);
    m_modificationBox->Add(text, 0, wxALL, 5);
    auto *row = new wxFlexGridSizer(0, 2, 0, 0);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Modification Time:")), 0, wxALL, 5);
    auto *boxes = new wxBoxSizer(wxHORIZONTAL);
    downloadBox = new wxCheckBox(this, ID_DOWNLOAD, _("Download"));
    uploadBox = new wxCheckBox(this, ID_UPLOAD, _("Upload"));
    boxes->Add(5, 5);
    boxes->Add(downloadBox);
    boxes->Add(20, 5);
    boxes->Add(uploadBox);
    row->Add(boxes, 0, wxALL, 5);
    m_modificationBox->Add(row);
    return m_modificationBox;
}

void FTPSettingsDlg::CreateControls()
{
    // Set before CreateBasicGrid runs, since that uses m_moreLabel as the button's first caption.
    m_moreLabel = _("More Options");
    m_fewerLabel = _("Fewer Options");
    // Two by two cells: the list and the fields above, a spacer and the closing buttons below.
    // Only the upper row grows, so extra height goes to the list and not to the buttons.
    auto *top = new wxFlexGridSizer(2, 2, 0, 0);
    top->AddGrowableRow(0);

    auto *left = new wxBoxSizer(wxVERTICAL);
    serverList = new wxListBox(this, ID_SERVER_LIST, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                               wxLB_SINGLE | wxLB_NEEDED_SB);
    left->Add(serverList, 1, wxGROW | wxALL, 5);
    auto *listButtons = new wxBoxSizer(wxHORIZONTAL);
    addButton = new wxButton(this, ID_ADD_SERVER, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    addButton->SetToolTip(_("Add Server"));
    deleteButton = new wxButton(this, ID_DELETE_SERVER, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    deleteButton->SetToolTip(_("Delete Server"));
    listButtons->Add(addButton, 0, wxALL, 5);
    listButtons->Add(deleteButton, 0, wxALL, 5);
    left->Add(listButtons);
    top->Add(left, 1, wxGROW);

    auto *right = new wxBoxSizer(wxVERTICAL);
    right->Add(CreateBasicGrid(), 0, wxGROW);
    messageLine = new wxStaticText(this, ID_MESSAGE, wxString());
    messageLine->SetForegroundColour(wxColour(255, 0, 0));
    right->Add(messageLine, 0, wxGROW | wxALL, 5);
    optionsLine = new wxStaticLine(this, ID_OPTIONS_LINE);
    right->Add(optionsLine, 0, wxGROW | wxALL, 5);
    right->Add(CreateOptionsGrid(), 0, wxGROW);
    right->Add(CreateModificationTimeBox(), 0, wxGROW);
    top->Add(right, 1, wxGROW);

    top->Add(5, 5);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxSize(65, -1)), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxSize(65, -1)), 0, wxALL, 5);
    applyButton = new wxButton(this, wxID_APPLY, _("&Apply"), wxDefaultPosition, wxSize(65, -1));
    buttons->Add(applyButton, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(top);

    // Start in the short form. ShowItems also reaches the nested rows, so this has to follow the
    // creation of all of them.
    m_optionsGrid->ShowItems(false);
    optionsLine->Hide();
    m_modificationBox->ShowItems(false);
    // Must precede EnableControls(false), which clears the fields and selects proxy entry 0; that
    // entry exists only once the list is filled.
    FillProxyList();
    EnableControls(false);
    connectButton->Disable();
    deleteButton->Disable();
    applyButton->Hide();
    applyButton->Disable();
    // ShowOptions hides the folder and connection controls again each time it shows the grid. The
    // connect button lies outside that grid, so hiding it once is enough.
    for (wxWindow *never : {static_cast<wxWindow *>(connectButton), static_cast<wxWindow *>(localField),
                            static_cast<wxWindow *>(remoteField), static_cast<wxWindow *>(connectionsField),
                            static_cast<wxWindow *>(connectionsLabel)})
        never->Hide();
    rememberBox->SetValue(false);
    showPasswordBox->SetValue(false);
    passiveBox->SetValue(true);
    proxyDialog = new CWLMProxyDialog(this, m_config, _("Proxy Settings"), wxSize(400, 300));
    // This event reaches the dialog before the focused control handles the key, so Return can be
    // caught ahead of the text fields and the default button.
    Bind(wxEVT_CHAR_HOOK, &FTPSettingsDlg::OnCharHook, this);
}

void FTPSettingsDlg::OnCharHook(wxKeyEvent &event)
{
    // Return in one of the profile's fields presses OK, as in the program's other dialogs; in a
    // list it takes the entry chosen, and the dialog stays open.
    const int key = event.GetKeyCode();
    // The comment field is left out on purpose of the test below: it has several lines, and Return
    // there has to start a new one.
    wxWindow *focus = FindFocus();
    const bool field = focus && (focus == nicknameField || focus == serverField || focus == userField ||
                                 focus == passwordField || focus == portField);
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() && field) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(FindWindow(wxID_OK));
        ProcessWindowEvent(ok);
        // Leaving without Skip uses the key up; otherwise the usual handling of Return would
        // follow and could press a button as well.
        return;
    }
    // Without this no key would get through to the controls, and typing in the dialog would stop
    // working.
    event.Skip();
}

// Reads the form from a control that is shown and hidden with the options grid and is not among
// those ShowOptions keeps hidden. IsShown looks at the control's own flag, so the answer also
// holds while the dialog is not on screen.
bool FTPSettingsDlg::IsExpanded() const
{
    return protocolChoice->IsShown();
}

// Switches the visibility only; the caller must then lay out or resize the dialog, as
// OnMoreOptionsClick and FillFields do.
void FTPSettingsDlg::ShowOptions(bool show)
{
    m_optionsGrid->ShowItems(show);
    optionsLine->Show(show);
    // ShowItems(true) has just revealed everything in the grid, so these controls have to be
    // hidden after it, not before.
    if (show)
        for (wxWindow *never : {static_cast<wxWindow *>(localField), static_cast<wxWindow *>(remoteField),
                                static_cast<wxWindow *>(folderButton), static_cast<wxWindow *>(localLabel),
                                static_cast<wxWindow *>(remoteLabel), static_cast<wxWindow *>(connectionsField),
                                static_cast<wxWindow *>(connectionsLabel)})
            never->Hide();
    // Hidden in both forms. The two boxes still carry the profile's values from FillFields to
    // GetFields, so the settings survive a save unseen.
    m_modificationBox->ShowItems(false);
}

void FTPSettingsDlg::OnMoreOptionsClick(wxCommandEvent &event)
{
    SetMessage(wxString());
    if (IsExpanded()) {
        moreButton->SetLabel(m_moreLabel);
        ShowOptions(false);
        GetSizer()->SetSizeHints(this);
        // Folding up also leaves the list without a selection. The fields and m_currentId are
        // untouched, so an edit in progress is kept and still belongs to its profile.
        RefillServerList(0);
    } else {
        moreButton->SetLabel(m_fewerLabel);
        ShowOptions(true);
        GetSizer()->SetSizeHints(this);
    }
    event.Skip();
}

// Each entry takes its id along as client data, so callers can find the profile whatever its
// position or text. An id that matches no entry selects nothing.
void FTPSettingsDlg::FillServerList(ConfigWLM *config, wxControlWithItems *control, int idServer)
{
    std::vector<ServerRecord> servers;
    config->GetFtpServerList(servers);
    // Drawing is held back while the list is rebuilt, to avoid flicker. Freeze and Thaw must stay
    // paired: a return added between them would leave the control frozen.
    control->Freeze();
    control->Clear();
    for (const ServerRecord &server : servers) {
        const int index = control->Append(server.ServerName, IdData(server.IDServer));
        if (server.IDServer == idServer)
            control->SetSelection(index);
    }
    control->Thaw();
}

// An unknown name or a missing file gives an empty icon, which the caller detects with IsOk.
wxIcon FTPSettingsDlg::GetIconResource(const wxString &name)
{
    wxIcon icon;
    if (name != "Icons/Server16.png")
        return icon;
    // Nothing is put between the two parts, so the program folder has to end with a separator.
    const wxString path = GetProgramFolder() + name;
    if (wxFileName::FileExists(path))
        icon.LoadFile(path, wxBITMAP_TYPE_PNG);
    return icon;
}

// Pictures are set in table order, and those set before a failure stay: if delete.png cannot be
// loaded, the add button has its image while the delete and folder buttons have none. The buttons
// must exist before the call.
bool FTPSettingsDlg::LoadBitmapResources(const wxString &archivePath)
{
    WL_TRACE_ENTRY();
    struct Picture
    {
        const char *entry;
        wxButton *button;
        const char *failure;
    };
    const Picture pictures[] = {
        {"StaticImages/add.png", addButton, "FTPSettingsDlg::LoadBitmapResources()-> Error loading image: add.png"},
        {"StaticImages/delete.png", deleteButton,
         "FTPSettingsDlg::LoadBitmapResources() -> Error loading image: delete.png"},
        {"StaticImages/folder_explore.png", folderButton,
         "FTPSettingsDlg::LoadBitmapResources() -> Error loading image: folder_explore.png"},
    };
    for (const Picture &picture : pictures) {
        wxImage image;
        if (!LoadImageFromArchive(archivePath, picture.entry, wxBITMAP_TYPE_PNG, image)) {
            WL_TRACE_RETURN(0, picture.failure);
            return false;
        }
        picture.button->SetBitmap(wxBitmap(image));
    }
    WL_TRACE_RETURN(1, "");
    return true;
}
