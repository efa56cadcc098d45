// What the server profiles dialog does with the profiles: showing, reading back, validating,
// adding, deleting, and how OK and Cancel end the work.
#include "settings/ConfigWLM.h"
#include "settings/ui/CWLMProxyDialog.h"
#include "settings/ui/FTPServerAddress.h"
#include "settings/ui/FTPSettingsDlg.h"
#include "settings/ui/ItemData.h"
#include "settings/ui/vtPasswordCtrl.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {
// Works on a copy, so blanks around the text stay visible in the field and are dropped only from
// the value read. GetFields does not use it for the password or the comment, where blanks may be
// meant.
wxString Trimmed(const wxTextCtrl *field)
{
    return field->GetValue().Strip(wxString::both);
}
// Decides whether there is anything to save. A new profile setting must be added here as well as
// in FillFields and GetFields, or a change to it alone would count as no change and be lost.
bool SameProfile(const ServerRecord &a, const ServerRecord &b)
{
    return a.ServerName == b.ServerName && a.Url == b.Url && a.port == b.port && a.ServerUser == b.ServerUser &&
           a.ServerPass == b.ServerPass && a.Protocol == b.Protocol && a.localDir == b.localDir &&
           a.remoteDir == b.remoteDir && a.connections == b.connections && a.comment == b.comment &&
           a.ModDateSet == b.ModDateSet && a.ModDateGet == b.ModDateGet && a.IDProxy == b.IDProxy &&
           a.PassiveMode == b.PassiveMode && a.RememberPassword == b.RememberPassword && a.IDServer == b.IDServer;
}
void Colour(wxWindow *window, const wxColour &colour)
{
    window->SetForegroundColour(colour);
    window->Refresh();
}
}

// Disabling also empties the fields. The server list and the add button are not touched, so a
// profile can still be picked or added.
void FTPSettingsDlg::EnableControls(bool enable)
{
    if (!enable)
        ClearFields();
    for (wxWindow *control : std::initializer_list<wxWindow *>{
             nicknameField, serverField, userField, passwordField, portField, connectionsField, rememberBox,
             protocolChoice, proxyChoice, commentField, passiveBox, showPasswordBox, folderButton, editProxyButton})
        control->Enable(enable);
    // The loop has just treated the password like the other fields. Without this step a profile
    // that does not remember its password would end up with an editable password field.
    if (!rememberBox->GetValue()) {
        passwordField->Disable();
        showPasswordBox->Disable();
    }
}

// ChangeValue sends no text event, unlike SetValue. Only the texts and the proxy are reset;
// m_currentId stays, so a caller that ends work on a profile has to zero it itself.
void FTPSettingsDlg::ClearFields()
{
    for (wxTextCtrl *field : std::initializer_list<wxTextCtrl *>{nicknameField, serverField, userField, passwordField,
                                                                 commentField, localField, remoteField})
        field->ChangeValue(wxString());
    proxyChoice->SetSelection(0);
}

// Setting the selection from code sends no event, so one is made by hand and handled before this
// returns. OnServerListSelected takes the index from the event, and it may refuse the change if
// the current nickname is a duplicate.
void FTPSettingsDlg::SelectServer(int index)
{
    serverList->SetSelection(index);
    wxCommandEvent select(wxEVT_LISTBOX, serverList->GetId());
    select.SetEventObject(serverList);
    select.SetInt(index);
    GetEventHandler()->ProcessEvent(select);
}

// wxDialog::Show returns false if the dialog was already in the wanted state, so the list is
// reloaded only when it really appears, not on a repeated call.
bool FTPSettingsDlg::Show(bool show)
{
    const bool done = wxDialog::Show(show);
    if (show && done) {
        m_config->LoadServers();
        RefillServerList(0);
    }
    return done;
}

void FTPSettingsDlg::RefillServerList(int idServer)
{
    FillServerList(m_config, serverList, idServer);
    // Clears the selection explicitly, even if an entry should carry the id 0.
    if (idServer == 0)
        serverList->SetSelection(wxNOT_FOUND);
}

void FTPSettingsDlg::SetMessage(const wxString &text)
{
    messageLine->SetLabel(text);
}

void FTPSettingsDlg::FillFields(const ServerRecord &record)
{
    // Set first, because GetFields at the end puts this id into the reference copy.
    m_currentId = record.IDServer;
    nicknameField->ChangeValue(record.ServerName);
    serverField->ChangeValue(record.Url);
    userField->ChangeValue(record.ServerUser);
    showPasswordBox->SetValue(false);
    passwordField->ShowPassword(false);
    rememberBox->SetValue(record.RememberPassword);
    passwordField->ChangeValue(record.RememberPassword ? record.ServerPass : wxString());
    passwordField->Enable(record.RememberPassword);
    showPasswordBox->Enable(record.RememberPassword);
    remoteField->ChangeValue(record.remoteDir);
    localField->ChangeValue(record.localDir);
    passiveBox->SetValue(record.PassiveMode);
    // A protocol outside 0 to 7 has no entry in the box and is shown as the first one; 9, for
    // example, selects index 0.
    protocolChoice->SetSelection(record.Protocol >= 0 && record.Protocol <= 7 ? record.Protocol : 0);
    portField->SetValue(record.port);
    connectionsField->SetValue(record.connections);
    commentField->ChangeValue(record.comment);
    downloadBox->Enable(record.Protocol == 0);
    uploadBox->Enable(record.Protocol == 0);
    downloadBox->SetValue(record.ModDateGet);
    uploadBox->SetValue(record.ModDateSet);
    // Entry 0 is "None" and the search starts behind it, so a profile whose proxy is no longer in
    // the list falls back to no proxy.
    proxyChoice->SetSelection(0);
    for (unsigned i = 1; i < proxyChoice->GetCount(); ++i)
        if (DataId(proxyChoice->GetClientData(i)) == record.IDProxy)
            proxyChoice->SetSelection(i);

    // The hosting service needs none of the address and transfer settings.
    const bool hosting = record.Protocol == 7;
    for (wxWindow *control : std::initializer_list<wxWindow *>{moreButton, passiveBox, serverField, serverLabel})
        control->Show(!hosting);
    // The button for folding up has just been hidden, so an expanded form has to be folded here or
    // the user could not close it.
    if (hosting) {
        moreButton->SetLabel(m_moreLabel);
        ShowOptions(false);
    }
    Layout();
    // Must be last, and must be read from the controls, not copied from the record. The controls
    // may alter a value, such as protocol 9 shown as 0 or trimmed blanks, and a comparison with
    // the record would then report an edit nobody made.
    m_shown = GetFields();
}

ServerRecord FTPSettingsDlg::GetFields() const
{
    ServerRecord record;
    record.SetData(m_currentId, Nickname(), Trimmed(serverField), Trimmed(userField), passwordField->GetPassword(),
                   protocolChoice->GetSelection(), rememberBox->GetValue(), Trimmed(localField), Trimmed(remoteField),
                   portField->GetValue(), commentField->GetValue());
    record.PassiveMode = passiveBox->GetValue();
    record.connections = connectionsField->GetValue();
    record.ModDateSet = uploadBox->GetValue();
    record.ModDateGet = downloadBox->GetValue();
    record.IDServer = m_currentId;
    const int proxy = proxyChoice->GetSelection();
    // Both "None" at index 0 and no selection at -1 give the id -1; a real proxy starts at index
    // 1.
    record.IDProxy = proxy > 0 ? DataId(proxyChoice->GetClientData(proxy)) : -1;
    return record;
}

// With id 0 no profile is shown, and whatever the fields contain must not be taken for an edit.
bool FTPSettingsDlg::IsModified() const
{
    return m_currentId != 0 && !SameProfile(GetFields(), m_shown);
}

// Answers true once for each edit: the reference copy moves on with the call, so a second call
// straight after it gives false. Use IsModified to ask without this effect.
bool FTPSettingsDlg::TakeModified()
{
    const bool modified = IsModified();
    m_shown = GetFields();
    return modified;
}

wxString FTPSettingsDlg::Nickname() const
{
    return Trimmed(nicknameField);
}

// An empty name passes, and the comparison respects case. The profile's own entry is skipped by
// id: with "Shop" stored under 3, profile 3 may keep the name, but profile 5 may not take it. Each
// call also replaces the message line and the nickname's colour.
bool FTPSettingsDlg::ValidateNickname()
{
    // The name as it will be stored, so that "Shop " cannot stand beside "Shop".
    const wxString name = Nickname();
    bool unique = true;
    if (!name.empty()) {
        std::vector<ServerRecord> servers;
        m_config->GetServers(servers);
        for (const ServerRecord &server : servers)
            if (server.ServerName == name && server.IDServer != 0 && server.IDServer != m_currentId)
                unique = false;
    }
    SetMessage(unique ? wxString() : _("Nickname must be unique."));
    Colour(nicknameField, unique ? *wxBLACK : *wxRED);
    return unique;
}

// True means that a changed profile went to the configuration and the list may show an old name.
// False covers a duplicate name, an empty name and no change alike, so it cannot serve as an error
// sign; OnOkClick validates separately for that reason.
bool FTPSettingsDlg::SaveCurrentServer()
{
    if (!ValidateNickname())
        return false;
    if (!TakeModified() || Nickname().empty())
        return false;
    m_config->SaveServer(GetFields());
    return true;
}

void FTPSettingsDlg::OnServerListSelected(wxCommandEvent &event)
{
    if (!ValidateNickname()) {
        // The click has already moved the selection; this puts it back on the profile whose
        // duplicate name still has to be corrected.
        RefillServerList(m_currentId);
        return;
    }
    const int index = event.GetInt();
    if (index < 0 || index >= static_cast<int>(serverList->GetCount()))
        return;
    // The id is read before saving, because the refill below rebuilds the list and the index could
    // then stand for another entry.
    const int chosen = DataId(serverList->GetClientData(index));
    if (SaveCurrentServer())
        RefillServerList(chosen);
    FillFields(m_config->GetServerById(chosen));
    // Follows FillFields, since it reads the remember box to decide whether the password may be
    // edited.
    EnableControls(true);
    deleteButton->Enable();
}

void FTPSettingsDlg::NewServer()
{
    // Provisional ids run -1, -2, -3 through the life of the dialog, so several unwritten profiles
    // stay distinct.
    m_currentId = --m_newCounter;
    nicknameField->ChangeValue(_("Enter a nickname for this server."));
    serverField->ChangeValue(wxString());
    userField->ChangeValue("anonymous");
    rememberBox->SetValue(true);
    showPasswordBox->SetValue(false);
    passwordField->ShowPassword(false);
    passwordField->ChangeValue("anonymous");
    portField->SetValue(21);
    connectionsField->SetValue(1);
    protocolChoice->SetSelection(0);
    proxyChoice->SetSelection(0);
    commentField->ChangeValue(_("Insert a comment about the server here."));
    localField->ChangeValue(wxString());
    remoteField->ChangeValue(wxString());
    // These are hidden if the profile shown before was of the hosting service.
    for (wxWindow *control : std::initializer_list<wxWindow *>{moreButton, passiveBox, serverField, serverLabel})
        control->Show();
    Layout();
}

void FTPSettingsDlg::OnAddServerClick(wxCommandEvent &)
{
    if (IsModified()) {
        wxMessageDialog ask(this, _("Choose OK to save the modified data or Cancel to discard the changes."),
                            _("Save modified data."), wxOK | wxCANCEL | wxICON_QUESTION);
        // Cancel needs no action: the configuration was not changed yet, and NewServer overwrites
        // the fields.
        if (ask.ShowModal() == wxID_OK)
            SaveCurrentServer();
    }
    NewServer();
    // Handed over at once, so that a later click on the new entry finds a profile under its
    // provisional id. The list shows the placeholder text until the next refill.
    m_config->SaveServer(GetFields());
    serverList->SetSelection(serverList->Append(_("New server..."), IdData(m_currentId)));
    EnableControls(true);
    deleteButton->Enable();
    // Makes the preset values the reference, so a new profile left as it is does not count as
    // modified.
    m_shown = GetFields();
    nicknameField->SetFocus();
    nicknameField->SelectAll();
}

void FTPSettingsDlg::OnDeleteServerClick(wxCommandEvent &)
{
    if (m_currentId == 0)
        return;
    wxMessageDialog ask(this, _("Are you sure you want to delete this server profile?"), _("Confirm Delete"),
                        wxYES_NO | wxCENTRE);
    if (ask.ShowModal() != wxID_YES)
        return;
    // Keeps the id for both deletion calls, independent of m_currentId.
    const int id = m_currentId;
    // Only the deletion is written: the dialog's other changes wait for OK.
    if (!m_config->DeleteStoredServer(id))
        SetMessage(_("The server profile could not be deleted."));
    m_config->OnDeleteServer(id);
    // Must be zero before SelectServer. The fields still hold the deleted profile, and with its id
    // in place an unsaved edit would be saved on the way to the next one, bringing the profile
    // back.
    m_currentId = 0;
    RefillServerList(0);
    if (serverList->IsEmpty()) {
        EnableControls(false);
        deleteButton->Disable();
    } else {
        SelectServer(0);
    }
}

void FTPSettingsDlg::OnServerKillFocus(wxFocusEvent &event)
{
    // The native control needs this event too, to finish losing the focus properly.
    event.Skip();
    TakeServerAddress();
}

// Repeating it is harmless: once the scheme is removed, Parse gives protocol -1 and the chosen
// protocol stays. OnOkClick can therefore call it even if the field has already lost the focus.
void FTPSettingsDlg::TakeServerAddress()
{
    SetMessage(wxString());
    const wxString text = serverField->GetValue();
    if (text.empty())
        return;
    const FTPServerAddress address = FTPServerAddress::Parse(text);
    if (!address.matched) {
        Colour(serverField, *wxRED);
        return;
    }
    Colour(serverField, *wxBLACK);
    if (address.protocol >= 0)
        protocolChoice->SetSelection(address.protocol);
    else if (address.unsupportedScheme)
        SetMessage(IsExpanded() ? _("Only the protocols listed below are supported.")
                                : _("Click \"More Options\" for protocol configuration."));
    if (!address.host.empty())
        serverField->ChangeValue(address.host);
}

// Runs only for a choice made by the user. It replaces the port, even one typed by hand, with the
// protocol's default, and allows the modification time boxes for protocol 0 alone.
void FTPSettingsDlg::OnProtocolSelected(wxCommandEvent &)
{
    const int protocol = protocolChoice->GetSelection();
    portField->SetValue(FTPServerAddress::DefaultPort(protocol));
    downloadBox->Enable(protocol == 0);
    uploadBox->Enable(protocol == 0);
}

// "None" has to stay at index 0, which other methods select as the neutral choice. Entries are
// appended without clearing, so a refill must call Clear first.
void FTPSettingsDlg::FillProxyList()
{
    proxyChoice->Append(_("None"), IdData(-1));
    for (const ProxyRecord &proxy : m_config->getProxies())
        proxyChoice->Append(proxy.ProxyName, IdData(proxy.IDProxy));
}

void FTPSettingsDlg::OnEditProxyClick(wxCommandEvent &)
{
    proxyDialog->fillProxyList();
    proxyDialog->Fit();
    proxyDialog->ShowModal();
    // The proxies may have been edited, so the list is rebuilt. The choice afterwards follows the
    // selection in the proxy dialog, or "None" without one, not what was chosen before.
    proxyChoice->Clear();
    FillProxyList();
    ProxyRecord selected;
    proxyChoice->SetSelection(0);
    if (proxyDialog->getProxyItemSelected(selected))
        for (unsigned i = 1; i < proxyChoice->GetCount(); ++i)
            if (DataId(proxyChoice->GetClientData(i)) == selected.IDProxy)
                proxyChoice->SetSelection(i);
}

void FTPSettingsDlg::OnShowPasswordClick(wxCommandEvent &)
{
    passwordField->ShowPassword(showPasswordBox->GetValue());
}

// The text stays in the disabled field, so ticking the box again brings back what was typed.
void FTPSettingsDlg::OnRememberPasswordClick(wxCommandEvent &)
{
    const bool remember = rememberBox->GetValue();
    passwordField->Enable(remember);
    showPasswordBox->Enable(remember);
}

void FTPSettingsDlg::OnBrowseFolderClick(wxCommandEvent &)
{
    wxDirDialog chooser(this, _("Choose a folder"), localField->GetValue());
    if (chooser.ShowModal() == wxID_OK)
        localField->ChangeValue(chooser.GetPath());
}

void FTPSettingsDlg::OnOkClick(wxCommandEvent &)
{
    // Return in the server field presses OK without leaving it.
    TakeServerAddress();
    if (!ValidateNickname())
        return;
    SaveCurrentServer();
    const wxString shown = Nickname();
    // On failure the dialog stays open with the edits still in it, so the user can try again or
    // cancel.
    if (!m_config->WriteServers()) {
        SetMessage(_("The server profiles could not be saved."));
        return;
    }
    // A profile added here carried a provisional id until it was written; the caller goes on
    // with the profile shown last, now under the id the store gave it.
    if (m_currentId < 0)
        m_currentId = m_config->GetServerByName(shown).IDServer;
    EndModal(wxID_OK);
}

// The close box and Escape come here as well, since wxDialog turns both into a press of Cancel.
void FTPSettingsDlg::OnCancelClick(wxCommandEvent &)
{
    m_config->DiscardServers();
    EndModal(wxID_CANCEL);
}

void FTPSettingsDlg::OnApplyClick(wxCommandEvent &)
{
    SaveCurrentServer();
}
