#include "settings/ServerRecord.h"
#include "settings/ui/DialogCredentialsPrompt.h"
#include "settings/ui/UsernamePasswordDlg.h"
#include "settings/ui/vtPasswordCtrl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace {
// Answers the credentials dialog the way a user would: checks what it shows, types, and closes.
class AnswerCredentials : public wxExpectModalBase<UsernamePasswordDlg, AnswerCredentials>
{
public:
    AnswerCredentials(const wxString &user, const wxString &password, int button)
        : m_user(user), m_password(password), m_button(button)
    {
    }

protected:
    int OnInvoked(UsernamePasswordDlg *dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Username and Password");
        EXPECT_EQ(dlg->serverLabel->GetLabel(), "My shop");
        EXPECT_EQ(dlg->userField->GetValue(), "joe");
        EXPECT_TRUE(dlg->passwordField->GetValue().empty());
        dlg->userField->SetValue(m_user);
        dlg->passwordField->SetValue(m_password);
        return m_button;
    }

private:
    wxString m_user;
    wxString m_password;
    int m_button;
};

void ClickBox(wxCheckBox *box, bool checked)
{
    box->SetValue(checked);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(checked);
    box->GetEventHandler()->ProcessEvent(click);
}

class CredentialsDialog : public ::testing::Test
{
protected:
    CredentialsDialog() { m_old = CredentialsPrompt::Set(&m_prompt); }
    ~CredentialsDialog() override { CredentialsPrompt::Set(m_old); }

    ServerRecord Profile()
    {
        ServerRecord r;
        r.SetData(4, "My shop", "example.com", "joe", "", 0, false, "", "", -1, "");
        return r;
    }

    DialogCredentialsPrompt m_prompt;
    CredentialsPrompt *m_old = nullptr;
};
}

TEST_F(CredentialsDialog, OkGivesTheTypedCredentialsToTheAddress)
{
    ServerRecord r = Profile();
    int protocol = -1;
    wxString url;
    wxTEST_DIALOG(url = r.GetUrl(protocol, "shop/"), AnswerCredentials(" ann ", "p@ss  ", wxID_OK));
    // Blanks belong to the password as much as to the user name.
    EXPECT_EQ(url, "ftp://%20ann%20:p%40ss%20%20@example.com:21/shop/");
    EXPECT_EQ(r.ServerUser, " ann ");
    EXPECT_EQ(r.ServerPass, "p@ss  ");
}

TEST_F(CredentialsDialog, CancelLeavesTheProfileAndGivesNoAddress)
{
    ServerRecord r = Profile();
    int protocol = -1;
    wxString url = "unset";
    wxTEST_DIALOG(url = r.GetUrl(protocol, "shop/"), AnswerCredentials("ann", "pw", wxID_CANCEL));
    EXPECT_EQ(url, "");
    EXPECT_EQ(r.ServerUser, "joe");
    EXPECT_EQ(r.ServerPass, "");
}

TEST_F(CredentialsDialog, EnterInThePasswordFieldAcceptsAndShowingKeepsThePassword)
{
    auto *dlg = new UsernamePasswordDlg("Username and Password");
    dlg->CallAfter([dlg] {
        dlg->userField->SetValue("joe");
        dlg->passwordField->SetValue("abc");
        EXPECT_EQ(dlg->passwordField->GetValue(), "***");
        ClickBox(dlg->showPasswordBox, true);
        EXPECT_TRUE(dlg->passwordField->IsPlain());
        EXPECT_EQ(dlg->passwordField->GetValue(), "abc");
        dlg->passwordField->AppendText("d ");
        ClickBox(dlg->showPasswordBox, false);
        EXPECT_EQ(dlg->passwordField->GetValue(), "*****");
        wxCommandEvent enter(wxEVT_TEXT_ENTER, dlg->passwordField->GetId());
        enter.SetEventObject(dlg->passwordField);
        dlg->passwordField->GetEventHandler()->ProcessEvent(enter);
        if (dlg->IsModal())
            dlg->EndModal(wxID_ABORT); // Enter did not close it: fail instead of waiting.
    });
    EXPECT_EQ(dlg->ShowModal(), wxID_OK);
    wxString user, password;
    dlg->GetUserAndPassword(user, password);
    EXPECT_EQ(user, "joe");
    EXPECT_EQ(password, "abcd "); // a password keeps its blanks
    dlg->Destroy();
}
