/*
 * Shows the stored proxies in a list and edits one at a time through the fields beside it. Each
 * list entry carries its proxy's id as client data; the handlers turn the selection into that id
 * and fetch the record from CfgAppProxies again, so the list itself holds only names and ids. A
 * handler changes the list only after the store has accepted the change, which keeps the two in
 * step.
 */
#include "settings/ui/CWLMProxyDialog.h"

#include "foundation/TraceLog.h"
#include "settings/CfgAppProxies.h"
#include "settings/ui/ItemData.h"
#include "settings/ui/vtPasswordCtrl.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
// The event table finds the handlers by these ids, so a button and its table entry must use the
// same one.
enum
{
    ID_DIALOG = 10000,
    ID_LIST = 10001,
    ID_NAME = 10002,
    ID_URL = 10003,
    ID_USER = 10004,
    ID_PASSWORD = 10005,
    ID_PORT = 10006,
    ID_ADD = 10007,
    ID_UPDATE = 10008,
    ID_NEW = 10009,
    ID_REMOVE = 10010,
};

}

// Creation by class name uses the default constructor, after which Create has to be called to
// build the window.
wxIMPLEMENT_DYNAMIC_CLASS(CWLMProxyDialog, wxDialog);

wxBEGIN_EVENT_TABLE(CWLMProxyDialog, wxDialog)
    EVT_BUTTON(ID_NEW, CWLMProxyDialog::OnButtonnewClick)
    EVT_BUTTON(ID_ADD, CWLMProxyDialog::OnButtonaddproxyClick)
    EVT_BUTTON(ID_UPDATE, CWLMProxyDialog::OnButtonupdateproxyClick)
    EVT_BUTTON(ID_REMOVE, CWLMProxyDialog::OnButtonremoveClick)
    EVT_LISTBOX(ID_LIST, CWLMProxyDialog::OnListboxproxySelected)
wxEND_EVENT_TABLE()

CWLMProxyDialog::CWLMProxyDialog(wxWindow *parent, CfgAppProxies *proxies, const wxString &caption,
                                 const wxSize &size)
{
    Create(parent, proxies, caption, size);
}

bool CWLMProxyDialog::Create(wxWindow *parent, CfgAppProxies *proxies, const wxString &caption, const wxSize &size)
{
    // Set before CreateControls, which fills the list from it.
    m_proxies = proxies;
    // Keeps the controls' command events from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, ID_DIALOG, caption, wxDefaultPosition, size,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL))
        return false;
    CreateControls();
    // Needs the sizer that CreateControls sets; it fits the dialog to its content and makes that
    // the smallest size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CWLMProxyDialog::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *grid = new wxFlexGridSizer(2, 3, 0, 0);
    top->Add(grid, 1, wxGROW | wxALL, 5);

    auto *left = new wxBoxSizer(wxVERTICAL);
    list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(175, -1), 0, nullptr, wxLB_SINGLE);
    left->Add(list, 1, wxGROW | wxALL, 5);
    auto *listButtons = new wxBoxSizer(wxHORIZONTAL);
    newButton = new wxButton(this, ID_NEW, _("New"));
    removeButton = new wxButton(this, ID_REMOVE, _("Remove"));
    listButtons->Add(newButton, 0, wxALL, 5);
    listButtons->Add(removeButton, 0, wxALL, 5);
    left->Add(listButtons, 0, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(left, 1, wxGROW);

    auto *fields = new wxFlexGridSizer(0, 2, 0, 0);
    // Only the column of the fields takes up extra width; the labels keep theirs.
    fields->AddGrowableCol(1);
    // Adds two cells, label and field, which fill one row of the two-column grid.
    const auto row = [&](const wxString &label, wxWindow *field) {
        fields->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        fields->Add(field, 1, wxGROW | wxALL, 5);
    };
    nameField = new wxTextCtrl(this, ID_NAME);
    urlField = new wxTextCtrl(this, ID_URL);
    userField = new wxTextCtrl(this, ID_USER);
    passwordField = new vtPasswordCtrl(this, ID_PASSWORD);
    portField = new wxSpinCtrl(this, ID_PORT, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, 0, 65535, 0);
    row(_("Proxy Name:"), nameField);
    row(_("Proxy URL:"), urlField);
    row(_("Username:"), userField);
    row(_("Password:"), passwordField);
    row(_("Proxy Port:"), portField);
    fields->Add(5, 1);
    // The two spacers form a last row, and this one holds the field column at 200 pixels or more.
    fields->Add(200, 1);
    grid->Add(fields, 1, wxGROW);

    auto *actions = new wxBoxSizer(wxVERTICAL);
    addButton = new wxButton(this, ID_ADD, _("Add"));
    updateButton = new wxButton(this, ID_UPDATE, _("Update"));
    actions->Add(addButton, 0, wxALL, 5);
    actions->Add(updateButton, 0, wxALL, 5);
    grid->Add(actions, 0, wxALIGN_TOP);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("&OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(top);

    // Nothing is selected yet; choosing or adding an entry enables the button.
    removeButton->Disable();
    fillProxyList();
}

void CWLMProxyDialog::fillProxyList()
{
    list->Clear();
    if (!m_proxies)
        return;
    // The id goes in as client data and getProxyIdSelected reads it back, so an entry does not
    // depend on its name or position.
    for (const ProxyRecord &proxy : m_proxies->getProxies())
        list->Append(proxy.ProxyName, IdData(proxy.IDProxy));
}

bool CWLMProxyDialog::getProxyIdSelected(int &id)
{
    WL_TRACE_ENTRY();
    const int selection = list->GetSelection();
    if (selection == wxNOT_FOUND || selection >= static_cast<int>(list->GetCount())) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::getProxyIdSelected() --> The selection of the list is not valid ");
        return false;
    }
    id = DataId(list->GetClientData(selection));
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CWLMProxyDialog::getProxyItemSelected(ProxyRecord &record)
{
    WL_TRACE_ENTRY();
    int id = -1;
    // Success also proves that m_proxies is set, which the Update and Remove handlers rely on when
    // they use it without a test of their own.
    if (!m_proxies || !getProxyIdSelected(id)) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::getProxyItemSelected() --> Couldn't get the id of the proxy selected ");
        return false;
    }
    ProxyRecord found = m_proxies->getProxyById(id);
    // A negative id marks a proxy that was not found, for instance one gone from the table while
    // the list still shows it; record is then left alone.
    if (found.IDProxy < 0) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::getProxyItemSelected() --> proxySelected doesn't have a valid id (-1)");
        return false;
    }
    record = found;
    WL_TRACE_RETURN(1, "");
    return true;
}

// Add passes -1 for a proxy that has no id yet, Update passes the id of the stored one.
ProxyRecord CWLMProxyDialog::FromFields(int id) const
{
    ProxyRecord record;
    record.ProxyName = nameField->GetValue();
    record.ProxyUrl = urlField->GetValue();
    record.ProxyUser = userField->GetValue();
    record.ProxyPass = passwordField->GetPassword();
    record.ProxyPort = portField->GetValue();
    record.IDProxy = id;
    return record;
}

void CWLMProxyDialog::OnButtonnewClick(wxCommandEvent &)
{
    // Only the fields are emptied. The list keeps its selection, so Update would still write to
    // the selected proxy; Add is what makes a new one.
    nameField->Clear();
    urlField->Clear();
    userField->Clear();
    passwordField->ChangeValue(wxString());
    portField->SetValue(0);
}

void CWLMProxyDialog::OnButtonaddproxyClick(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    if (nameField->IsEmpty() || urlField->IsEmpty()) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::OnButtonaddClick() --> Proxy name or Proxy Url is empty!!! ");
        return;
    }
    ProxyRecord record = FromFields(-1);
    // Without a store the id stays -1 and takes the same way out as a failed save.
    const int id = m_proxies ? m_proxies->saveProxy(record) : -1;
    if (id < 0) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::OnButtonaddClick() --> Couldn't save the proxy because its id is not valid ");
        return;
    }
    // Append answers the index of the new entry, which is then selected. SetSelection sends no
    // event, so OnListboxproxySelected does not run and Remove is enabled by hand.
    list->SetSelection(list->Append(record.ProxyName, IdData(id)));
    removeButton->Enable();
    WL_TRACE_RETURN(1, "");
}

void CWLMProxyDialog::OnButtonupdateproxyClick(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    // A proxy without a name could not be told apart in any list, so Update refuses it as Add does.
    if (nameField->IsEmpty() || urlField->IsEmpty()) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::OnButtonupdateClick() --> The name and the URL couldn't be empty ");
        return;
    }
    ProxyRecord selected;
    if (!getProxyItemSelected(selected)) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::OnButtonupdateClick() --> Couldn't get the proxy selected ");
        return;
    }
    // The id comes from the stored proxy and all other values from the fields, so a changed name
    // still reaches the same row.
    ProxyRecord record = FromFields(selected.IDProxy);
    if (m_proxies->saveProxy(record) < 0) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::OnButtonupdateClick() --> Couldn't save the proxy because its id is not valid ");
        return;
    }
    // Changes only the shown name; the entry keeps its client data and with it the id.
    list->SetString(list->GetSelection(), record.ProxyName);
    WL_TRACE_RETURN(1, "");
}

void CWLMProxyDialog::OnButtonremoveClick(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    // Kept for the Delete below, which needs the entry's index and not the proxy's id.
    const int selection = list->GetSelection();
    if (selection == wxNOT_FOUND) {
        WL_TRACE_RETURN(0, "");
        return;
    }
    ProxyRecord selected;
    if (!getProxyItemSelected(selected)) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::OnButtonremoveClick() --> Failed when getting the proxy seleted in the dialog ");
        return;
    }
    // The table goes first: when it refuses, the entry stays in the list and can be tried again.
    if (!m_proxies->deleteProxy(selected.IDProxy)) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::OnButtonremoveClick() --> Failed when deleting the proxy selected ");
        return;
    }
    list->Delete(selection);
    passwordField->ChangeValue(wxString());
    urlField->Clear();
    userField->Clear();
    portField->SetValue(0);
    // The selected entry is gone, so there is nothing to remove until another is chosen.
    removeButton->Disable();
    WL_TRACE_RETURN(1, "");
}

void CWLMProxyDialog::OnListboxproxySelected(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    ProxyRecord selected;
    if (!getProxyItemSelected(selected)) {
        WL_TRACE_RETURN(0, "CWLMProxyDialog::OnListboxproxySelected() --> Failed when getting the proxy selected");
        return;
    }
    // ChangeValue sets the text without sending the event that SetValue would.
    nameField->ChangeValue(selected.ProxyName);
    urlField->ChangeValue(selected.ProxyUrl);
    userField->ChangeValue(selected.ProxyUser);
    // The stored password is loaded too, because Update writes back whatever the field holds.
    passwordField->ChangeValue(selected.ProxyPass);
    portField->SetValue(selected.ProxyPort);
    removeButton->Enable();
    WL_TRACE_RETURN(1, "");
}
