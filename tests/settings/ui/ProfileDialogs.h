#pragma once
// The configuration opened on a settings file of a temporary folder, a second connection to read
// its tables as another program would, and clicks as the user makes them.
#include "foundation/CppSQLite3DB.h"
#include "settings/ConfigWLM.h"
#include "support/ConfigFolders.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>

#include <functional>
#include <string>

class ProfileDialogs : public ::testing::Test
{
protected:
    ProfileDialogs() : config(*ConfigWLM::GetInstance())
    {
        EXPECT_TRUE(config.OpenSettings()) << config.GetLastError();
        db.open(folders.ConfigFile("SharedSettings.vts").utf8_str());
    }
    ~ProfileDialogs() override { ConfigWLM::DeleteInstance(); }

    std::string Value(const std::string &sql)
    {
        CppSQLite3Query q = db.execQuery(sql.c_str());
        return q.eof() ? "<no row>" : (q.fieldValue(0) ? q.fieldValue(0) : "<null>");
    }
    // The named profiles in the table: "id:name:host" in id order.
    std::string StoredServers()
    {
        return Value("SELECT ifnull(group_concat(IDServer || ':' || ServerName || ':' || Url, ','), '') FROM "
                     "(SELECT * FROM TServers WHERE ServerName<>'' ORDER BY IDServer)");
    }
    std::string StoredProxies()
    {
        return Value("SELECT ifnull(group_concat(ProxyName || '@' || ProxyUrl || ':' || ProxyPort, ','), '') FROM "
                     "(SELECT * FROM TProxies ORDER BY IDProxy)");
    }

public:
    static void Click(wxWindow *control)
    {
        wxCommandEvent click(wxEVT_BUTTON, control->GetId());
        click.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(click);
    }
    static void Tick(wxCheckBox *box, bool checked)
    {
        box->SetValue(checked);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(checked);
        box->GetEventHandler()->ProcessEvent(click);
    }
    static void Choose(wxComboBox *choice, int index)
    {
        choice->SetSelection(index);
        wxCommandEvent chosen(wxEVT_COMBOBOX, choice->GetId());
        chosen.SetEventObject(choice);
        chosen.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(chosen);
    }
    static void Pick(wxListBox *list, int index)
    {
        list->SetSelection(index);
        wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(index);
        list->GetEventHandler()->ProcessEvent(chosen);
    }
protected:
    // Runs the dialog modally while the steps act on it; the last step must end it.
    static int RunModal(wxDialog &dialog, std::function<void()> steps)
    {
        wxTheApp->CallAfter(steps);
        return dialog.ShowModal();
    }

    ConfigFolders folders;
    ConfigWLM &config;
    CppSQLite3DB db;
};
