#pragma once
// The proxies of the shared settings file: a list, the fields of one proxy, and New, Add, Update
// and Remove. Every change is written to the table at once; OK and Cancel only close. Entries are
// found by the IDProxy each one carries, so proxies of the same name stay apart.
#include "settings/ProxyRecord.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxSpinCtrl;
class wxTextCtrl;
class CfgAppProxies;
class vtPasswordCtrl;

class CWLMProxyDialog : public wxDialog
{
public:
    CWLMProxyDialog() = default;
    // Works on proxies (not owned).
    CWLMProxyDialog(wxWindow *parent, CfgAppProxies *proxies, const wxString &caption,
                    const wxSize &size = wxSize(400, 300));
    bool Create(wxWindow *parent, CfgAppProxies *proxies, const wxString &caption, const wxSize &size);

    // Refills the list from the table, in the table's order.
    void fillProxyList();
    // The IDProxy of the selected entry; false without a selection.
    bool getProxyIdSelected(int &id);
    // The stored proxy of the selected entry; false without a selection or such proxy.
    bool getProxyItemSelected(ProxyRecord &record);

    wxListBox *list = nullptr;
    wxButton *newButton = nullptr;
    wxButton *removeButton = nullptr;
    wxTextCtrl *nameField = nullptr;
    wxTextCtrl *urlField = nullptr;
    wxTextCtrl *userField = nullptr;
    vtPasswordCtrl *passwordField = nullptr;
    wxSpinCtrl *portField = nullptr;
    wxButton *addButton = nullptr;
    wxButton *updateButton = nullptr;

private:
    void CreateControls();
    // The fields' proxy, with that id.
    ProxyRecord FromFields(int id) const;
    void OnButtonnewClick(wxCommandEvent &event);
    void OnButtonaddproxyClick(wxCommandEvent &event);
    void OnButtonupdateproxyClick(wxCommandEvent &event);
    void OnButtonremoveClick(wxCommandEvent &event);
    void OnListboxproxySelected(wxCommandEvent &event);

    CfgAppProxies *m_proxies = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CWLMProxyDialog);
    wxDECLARE_EVENT_TABLE();
};
