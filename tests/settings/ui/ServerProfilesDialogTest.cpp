/*
 * Works the server profile dialog through its controls and compares the result with the TServers
 * table, read over a second connection. A table of typed addresses first checks how they split
 * into protocol and host. The fixture builds the dialog without showing it; tests with stored
 * profiles insert the rows, show the dialog to fill its list, select and edit, and press OK or
 * Cancel in a modal run. Edits and additions wait for OK, while a confirmed deletion is written at
 * once. New profiles have negative ids until they are stored.
 */
#include "ProfileDialogs.h"

#include "foundation/TraceLog.h"
#include "settings/ui/CWLMProxyDialog.h"
#include "settings/ui/FTPServerAddress.h"
#include "settings/ui/FTPSettingsDlg.h"
#include "settings/ui/ItemData.h"
#include "settings/ui/vtPasswordCtrl.h"
#include "support/CaseName.h"
#include "support/ScreenShot.h"
#include "support/TestZip.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <fstream>
#include <memory>

namespace {
struct AddressCase
{
    const char *what;
    const char *typed;
    bool matched;
    int protocol; // -1: unchanged
    bool unsupported;
    const char *host;
};

// The protocol numbers are positions in the dialog's protocol choice. The scheme is compared
// without regard to case and cut off, while a path stays part of the host, as in host.example/x.
// An unknown scheme still matches and yields its host, but sets the unsupported flag; an address
// with no scheme leaves the protocol at -1 without that flag. Only the blank inside fails to
// match, and then the host is empty.
const AddressCase kAddresses[] = {
    {"ftp scheme", "ftp://h", true, 0, false, "h"},
    {"upper case ftp", "FTP://h", true, 0, false, "h"},
    {"sftp", "SFTP://h", true, 1, false, "h"},
    {"https", "https://h", true, 6, false, "h"},
    {"http", "http://host.example/x", true, 5, false, "host.example/x"},
    {"unknown scheme", "gopher://h", true, -1, true, "h"},
    {"blanks around", " h ", true, -1, false, "h"},
    {"blank inside", "h x", false, -1, false, ""},
};

class ServerAddressParse : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(ServerAddressParse, GivesSchemeProtocolAndHost)
{
    const AddressCase &c = GetParam();
    const FTPServerAddress parsed = FTPServerAddress::Parse(c.typed);
    EXPECT_EQ(parsed.matched, c.matched);
    EXPECT_EQ(parsed.protocol, c.protocol);
    EXPECT_EQ(parsed.unsupportedScheme, c.unsupported);
    EXPECT_EQ(parsed.host, c.host);
}

INSTANTIATE_TEST_SUITE_P(Addresses, ServerAddressParse, ::testing::ValuesIn(kAddresses),
                         [](const auto &info) { return CaseName(info.param.what); });

class ServerProfiles : public ProfileDialogs
{
protected:
    void SetUp() override { dlg = std::make_unique<FTPSettingsDlg>(nullptr, "My Servers"); }
    // The dialog works on the shared configuration, which the base destructor deletes, so the
    // dialog must be gone by then.
    void TearDown() override { dlg.reset(); }

    // Types into the server field and leaves it.
    void TypeServer(const wxString &text)
    {
        dlg->serverField->ChangeValue(text);
        // The address is taken apart when the field loses the focus. Sending that event by hand
        // works even though the dialog is not on the screen.
        wxFocusEvent left(wxEVT_KILL_FOCUS, dlg->serverField->GetId());
        left.SetEventObject(dlg->serverField);
        dlg->serverField->GetEventHandler()->ProcessEvent(left);
    }
    wxString Message() const { return dlg->messageLine->GetLabel(); }
    // Two profiles of this program and one of another, stored before the dialog opens.
    void StoreProfiles()
    {
        // With ids up to 22 taken, the next profile written gets 23, which the tests that add one
        // count on.
        db.execDML("INSERT INTO TServers (IDServer, IDApp, ServerName, Url, ServerUser, ServerPass, Protocol, port, "
                   "connections, comment, IDProxy, PassiveMode) VALUES "
                   "(20, 1, 'Alpha', 'alpha.example', '', '', 0, 21, 1, '', -1, 1),"
                   "(21, 1, 'Beta', 'beta.example', '', '', 1, 22, 1, '', -1, 1),"
                   "(22, 9, 'Theirs', 'theirs.example', '', '', 0, 21, 1, '', -1, 1)");
    }
    // Compares with case, and gives the first entry of that name or wxNOT_FOUND; entries of equal
    // names have to be picked by index.
    int IndexOf(const wxString &name) const { return dlg->serverList->FindString(name, true); }
    void Select(const wxString &name) { Pick(dlg->serverList, IndexOf(name)); }
    int DataIdOf(int index) const
    {
        return DataId(dlg->serverList->GetClientData(index));
    }

    std::unique_ptr<FTPSettingsDlg> dlg;
};

TEST_F(ServerProfiles, OpensInTheShortFormWithEverythingEmptyAndDisabled)
{
    EXPECT_EQ(dlg->GetId(), 10103);
    EXPECT_EQ(dlg->GetTitle(), "My Servers");
    EXPECT_TRUE(FTPSettingsDlg::GetIconResource("Icons/Server16.png").IsOk()) << "beside the program";
    EXPECT_EQ(dlg->GetIcons().GetIconCount(), 1u);
    EXPECT_FALSE(FTPSettingsDlg::GetIconResource("Icons/Other.png").IsOk());
    EXPECT_TRUE(dlg->serverList->IsEmpty());
    for (wxTextCtrl *field : std::initializer_list<wxTextCtrl *>{dlg->nicknameField, dlg->serverField,
                                                                 dlg->userField, dlg->passwordField}) {
        EXPECT_TRUE(field->IsEmpty()) << field->GetId();
        EXPECT_FALSE(field->IsEnabled()) << field->GetId();
    }
    EXPECT_FALSE(dlg->deleteButton->IsEnabled());
    // The expanded form's note on modification times, spelt right.
    wxString note;
    for (wxWindow *child : dlg->GetChildren())
        if (child->GetLabel().StartsWith("Transfer"))
            note = child->GetLabel();
    note.Replace("\n", " ");
    EXPECT_TRUE(note.StartsWith("Transferring the file modification time slows down file transfers.")) << note;
    EXPECT_FALSE(dlg->applyButton->IsShown());
    EXPECT_FALSE(dlg->connectButton->IsShown());
    EXPECT_FALSE(dlg->IsExpanded());
    EXPECT_EQ(dlg->protocolChoice->GetCount(), 8u);
    EXPECT_EQ(dlg->proxyChoice->GetString(0), "None");
    // The program's data archive has the three button pictures.
    for (wxButton *button : {dlg->addButton, dlg->deleteButton, dlg->folderButton})
        EXPECT_TRUE(button->GetBitmap().IsOk()) << button->GetId();

    // These controls stay hidden in both forms, so expanding must not simply show every child of
    // the dialog.
    const std::initializer_list<wxWindow *> never{dlg->localField,  dlg->folderButton,     dlg->remoteField,
                                                  dlg->connectionsField, dlg->connectionsLabel, dlg->downloadBox,
                                                  dlg->uploadBox,   dlg->remoteLabel,      dlg->localLabel};
    // The second round shows that folding back restores the first state and that expanding again
    // brings up no hidden control.
    for (int round = 0; round < 2; ++round) {
        Click(dlg->moreButton);
        EXPECT_TRUE(dlg->IsExpanded());
        EXPECT_TRUE(dlg->optionsLine->IsShown());
        EXPECT_TRUE(dlg->portField->IsShown());
        EXPECT_EQ(dlg->moreButton->GetLabel(), "Fewer Options");
        for (wxWindow *w : never)
            EXPECT_FALSE(w->IsShown()) << w->GetId();
        Click(dlg->moreButton);
        EXPECT_FALSE(dlg->IsExpanded());
        EXPECT_FALSE(dlg->portField->IsShown());
        EXPECT_EQ(dlg->moreButton->GetLabel(), "More Options");
        for (wxWindow *w : never)
            EXPECT_FALSE(w->IsShown()) << w->GetId();
    }
}

// What a person sees of the two forms: the options grid (the port field's row and below) lies
// inside the dialog only once it is expanded.
TEST_F(ServerProfiles, ScreenshotsShowTheOptionsGridOnlyInTheExpandedForm)
{
    dlg->Show();
    const wxImage shortForm = GrabScreen(dlg.get());
    Click(dlg->moreButton);
    const wxImage expanded = GrabScreen(dlg.get());
    // Measured after expanding, when the port row has its place, and from the top of the dialog,
    // so the values compare with heights in the screenshots.
    const int portTop = dlg->portField->GetScreenPosition().y - dlg->GetScreenPosition().y;
    const int portBottom = portTop + dlg->portField->GetSize().y;
    // The short picture must end above the port field and the expanded one reach its lower edge.
    // With the field from 300 to 325, say, heights of 290 and 420 pass, while a short form of 310
    // would show part of the row.
    const bool seen = shortForm.IsOk() && expanded.IsOk() && shortForm.GetHeight() <= portTop &&
                      expanded.GetHeight() >= portBottom;
    const wxString shortSaved = KeepScreenshot(shortForm, "server_profiles_short.png", !seen);
    const wxString expandedSaved = KeepScreenshot(expanded, "server_profiles_expanded.png", !seen);
    EXPECT_TRUE(seen) << "short form " << shortForm.GetHeight() << " high, port field from " << portTop << " to "
                      << portBottom << ", expanded form " << expanded.GetHeight() << " high; screenshots in "
                      << shortSaved << " and " << expandedSaved;
}

TEST_F(ServerProfiles, AnArchiveWithoutTheDeletePictureLeavesTwoButtonsBareAndSaysSo)
{
    const wxString archive = folders.Root().File("pictures.zip");
    const std::string png = EncodedPicture(16, 16, wxBITMAP_TYPE_PNG);
    std::ofstream(archive.ToStdString(), std::ios::binary)
        << MakeTestZip({{"StaticImages/add.png", png}, {"StaticImages/folder_explore.png", png}});
    const wxString log = folders.Root().File("trace.txt");
    // The log has to run before the dialog is built, because the constructor loads the pictures
    // and reports the failure.
    ASSERT_EQ(TraceLog::Get()->Start("Wareloom", log, true, true), 0);
    FTPSettingsDlg bare(nullptr, "My Servers", archive);
    TraceLog::Get()->Stop();
    TraceLog::Destroy();
    EXPECT_TRUE(bare.addButton->GetBitmap().IsOk());
    EXPECT_FALSE(bare.deleteButton->GetBitmap().IsOk());
    // The folder picture is in the archive, yet its button stays bare too: the failed delete
    // picture keeps it from being set.
    EXPECT_FALSE(bare.folderButton->GetBitmap().IsOk());
    EXPECT_NE(TempDir::Read(log).find("Error loading image: delete.png"), std::string::npos);
}

struct PortCase
{
    int protocol;
    int port;
};

class ProtocolPorts : public ServerProfiles, public ::testing::WithParamInterface<PortCase>
{
};

TEST_P(ProtocolPorts, ChoosingAProtocolSetsItsPort)
{
    Click(dlg->addButton);
    // No protocol uses 4000 here, so an unchanged port shows. Starting from 21 would hide a choice
    // that does nothing for protocols 0, 3, 4 and 7.
    dlg->portField->SetValue(4000);
    Choose(dlg->protocolChoice, GetParam().protocol);
    EXPECT_EQ(dlg->portField->GetValue(), GetParam().port);
    EXPECT_EQ(dlg->uploadBox->IsEnabled(), GetParam().protocol == 0);
}

INSTANTIATE_TEST_SUITE_P(Protocols, ProtocolPorts,
                         ::testing::Values(PortCase{0, 21}, PortCase{1, 22}, PortCase{2, 990}, PortCase{3, 21},
                                           PortCase{4, 21}, PortCase{5, 80}, PortCase{6, 443}, PortCase{7, 21}),
                         [](const auto &info) { return "Protocol" + std::to_string(info.param.protocol); });

TEST_F(ServerProfiles, TheServerFieldTakesTheSchemeAndKeepsThePort)
{
    Click(dlg->addButton);
    TypeServer("SFTP://files.example ");
    EXPECT_EQ(dlg->serverField->GetValue(), "files.example");
    EXPECT_EQ(dlg->protocolChoice->GetSelection(), 1);
    // The scheme selects protocol 1 but leaves the port alone; choosing that protocol by hand
    // would have set 22.
    EXPECT_EQ(dlg->portField->GetValue(), 21);
    // An unknown scheme is cut off and the protocol stays as it was. The message depends on the
    // form: the short one points to More Options, the expanded one to the list that is then
    // visible.
    TypeServer("gopher://h");
    EXPECT_EQ(Message(), "Click \"More Options\" for protocol configuration.");
    EXPECT_EQ(dlg->protocolChoice->GetSelection(), 1);
    EXPECT_EQ(dlg->serverField->GetValue(), "h");
    Click(dlg->moreButton);
    TypeServer("gopher://h");
    EXPECT_EQ(Message(), "Only the protocols listed below are supported.");
    // An address that does not parse is left as typed, in red, and the message of the previous
    // attempt goes away.
    TypeServer("h x");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(dlg->serverField->GetForegroundColour(), *wxRED);
    EXPECT_EQ(dlg->serverField->GetValue(), "h x");
}

TEST_F(ServerProfiles, AddGivesTheDefaultsAndTwoUnrenamedProfilesKeepOkFromClosing)
{
    Click(dlg->addButton);
    EXPECT_EQ(dlg->GetCurrentServerId(), -1);
    EXPECT_EQ(dlg->serverList->GetStringSelection(), "New server...");
    EXPECT_EQ(dlg->nicknameField->GetValue(), "Enter a nickname for this server.");
    EXPECT_EQ(dlg->userField->GetValue(), "anonymous");
    EXPECT_EQ(dlg->passwordField->GetPassword(), "anonymous");
    EXPECT_EQ(dlg->portField->GetValue(), 21);
    EXPECT_TRUE(dlg->rememberBox->GetValue());
    EXPECT_EQ(dlg->commentField->GetValue(), "Insert a comment about the server here.");
    EXPECT_TRUE(dlg->nicknameField->IsEnabled());
    Click(dlg->addButton);
    // Unsaved profiles count downwards from -1, which keeps them apart from the positive ids of
    // stored rows.
    EXPECT_EQ(dlg->GetCurrentServerId(), -2);

    wxString message;
    // Both profiles still have the default nickname, so OK leaves the dialog open. The steps read
    // the message then, and the Cancel click is needed to end the modal loop.
    const int result = RunModal(*dlg, [&] {
        Click(dlg->FindWindow(wxID_OK));
        message = Message();
        Click(dlg->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(message, "Nickname must be unique.");
    EXPECT_EQ(StoredServers(), "");
}

TEST_F(ServerProfiles, OkWritesTheProfilesAndLeavesOtherProgramsRows)
{
    StoreProfiles();
    // Showing the dialog fills the list from the table; the rows were stored after it was built.
    dlg->Show();
    ASSERT_NE(IndexOf("Alpha"), wxNOT_FOUND);
    Select("Alpha");
    dlg->serverField->ChangeValue("alpha2.example");
    // Moving to another profile is what takes over the fields of the one being left: ChangeValue
    // sends no text event, so Alpha's new address is picked up here.
    Select("Beta");
    Click(dlg->addButton);
    dlg->nicknameField->ChangeValue("  Gamma ");
    dlg->serverField->ChangeValue("gamma.example");
    // ShowModal is to show the dialog itself, so it is hidden first; the edits outlast the hiding.
    dlg->Hide();
    EXPECT_EQ(RunModal(*dlg, [&] { Click(dlg->FindWindow(wxID_OK)); }), wxID_OK);
    EXPECT_EQ(StoredServers(), "20:Alpha:alpha2.example,21:Beta:beta.example,22:Theirs:theirs.example,"
                               "23:Gamma:gamma.example");
}

TEST_F(ServerProfiles, AProfileAddedAndConfirmedStaysTheCurrentOneUnderItsStoredId)
{
    StoreProfiles();
    dlg->Show();
    Click(dlg->addButton);
    dlg->nicknameField->ChangeValue("Gamma");
    dlg->serverField->ChangeValue("gamma.example");
    dlg->Hide();
    EXPECT_EQ(RunModal(*dlg, [&] { Click(dlg->FindWindow(wxID_OK)); }), wxID_OK);
    // The profile had -1 while unsaved. OK must move the dialog on to the stored id, or it would
    // name a profile that no longer exists.
    EXPECT_EQ(dlg->GetCurrentServerId(), 23);
}

TEST_F(ServerProfiles, CancelDropsAdditionsAndEditsAndADeletionWritesOnlyItself)
{
    StoreProfiles();
    dlg->Show();
    Select("Alpha");
    dlg->serverField->ChangeValue("edited.example");
    Select("Beta");
    Click(dlg->addButton);
    dlg->nicknameField->ChangeValue("Added");
    // Leaving the new profile takes its fields over, so the deletion below runs with an edit and
    // an addition both pending.
    Select("Beta");
    wxTEST_DIALOG(Click(dlg->deleteButton),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Confirm Delete"));
    EXPECT_EQ(StoredServers(), "20:Alpha:alpha.example,22:Theirs:theirs.example");
    dlg->Hide();
    EXPECT_EQ(RunModal(*dlg, [&] { Click(dlg->FindWindow(wxID_CANCEL)); }), wxID_CANCEL);
    EXPECT_EQ(StoredServers(), "20:Alpha:alpha.example,22:Theirs:theirs.example");

    // The next user of the list sees the table, not what was cancelled.
    std::vector<ServerRecord> servers;
    config.GetFtpServerList(servers);
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].Url, "alpha.example");
    // Writing again with a record from the list would also store a cancelled edit or addition that
    // was still held in config.
    config.SaveServer(servers[0]);
    ASSERT_TRUE(config.WriteServers());
    EXPECT_EQ(StoredServers(), "20:Alpha:alpha.example,22:Theirs:theirs.example");
}

TEST_F(ServerProfiles, DeletingTheLastProfileDisablesTheFields)
{
    db.execDML("INSERT INTO TServers (IDServer, IDApp, ServerName, Url, Protocol, port, connections, IDProxy) "
               "VALUES (30, 1, 'Only', 'only.example', 0, 21, 1, -1)");
    dlg->Show();
    Select("Only");
    EXPECT_TRUE(dlg->deleteButton->IsEnabled());
    wxTEST_DIALOG(Click(dlg->deleteButton), wxExpectModal<wxMessageDialog>(wxID_NO).Describe("kept"));
    EXPECT_EQ(StoredServers(), "30:Only:only.example");
    wxTEST_DIALOG(Click(dlg->deleteButton), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("deleted"));
    EXPECT_EQ(StoredServers(), "");
    EXPECT_TRUE(dlg->serverList->IsEmpty());
    EXPECT_FALSE(dlg->deleteButton->IsEnabled());
    EXPECT_FALSE(dlg->nicknameField->IsEnabled());
    EXPECT_TRUE(dlg->nicknameField->IsEmpty());
}

TEST_F(ServerProfiles, ProfilesAreFoundByIdAndNicknamesComparedTrimmed)
{
    // Another program stored two profiles of one name.
    db.execDML("INSERT INTO TServers (IDServer, IDApp, ServerName, Url, Protocol, port, connections, IDProxy) "
               "VALUES (40, 9, 'Shop', 'first.example', 0, 21, 1, -1), (41, 9, 'Shop', 'second.example', 0, 21, 1, -1)");
    dlg->Show();
    ASSERT_EQ(dlg->serverList->GetCount(), 2u);
    // Entries of equal names may come in either order, so the expected address follows from the id
    // found at index 1.
    const int second = DataIdOf(1);
    Pick(dlg->serverList, 1);
    EXPECT_EQ(dlg->GetCurrentServerId(), second);
    EXPECT_EQ(dlg->serverField->GetValue(), second == 41 ? "second.example" : "first.example");

    db.execDML("DELETE FROM TServers WHERE IDServer=41");
    // The row was deleted behind the configuration's back. Its held list is discarded so that the
    // next Show reads the table again.
    config.DiscardServers();
    dlg->Hide();
    dlg->Show();
    Click(dlg->addButton);
    dlg->nicknameField->ChangeValue("Shop ");
    // Leaving the new profile checks its nickname: Shop with a trailing blank equals the stored
    // Shop once trimmed.
    Select("Shop");
    EXPECT_EQ(Message(), "Nickname must be unique.");
    EXPECT_EQ(dlg->nicknameField->GetForegroundColour(), *wxRED);
}

TEST_F(ServerProfiles, ShowsAnUnrememberedPasswordDisabledAndHidesAddressControlsOfTheHostingService)
{
    ServerRecord secret;
    secret.SetData(-1, "Secret", "s.example", "joe", "", 0, false, "", "", 21, "");
    ServerRecord hosted;
    hosted.SetData(-2, "Hosted", "", "joe", "pw", 7, true, "", "", 443, "");
    config.SaveServer(secret);
    config.SaveServer(hosted);
    ASSERT_TRUE(config.WriteServers());
    dlg->Show();
    Select("Secret");
    EXPECT_TRUE(dlg->passwordField->GetPassword().empty());
    EXPECT_FALSE(dlg->passwordField->IsEnabled());
    EXPECT_FALSE(dlg->rememberBox->GetValue());
    EXPECT_TRUE(dlg->rememberBox->IsEnabled());
    Tick(dlg->rememberBox, true);
    EXPECT_TRUE(dlg->passwordField->IsEnabled());

    // The hosting service's profiles are not listed; shown, they hide the address controls.
    EXPECT_EQ(IndexOf("Hosted"), wxNOT_FOUND);
    std::vector<ServerRecord> all;
    // GetServers also returns the hosted profile, whose stored id is needed to add it to the list
    // by hand.
    config.GetServers(all);
    for (const ServerRecord &r : all)
        if (r.ServerName == "Hosted")
            dlg->serverList->Append("Hosted", IdData(r.IDServer));
    Select("Hosted");
    for (wxWindow *w : std::initializer_list<wxWindow *>{dlg->moreButton, dlg->passiveBox, dlg->serverField,
                                                         dlg->serverLabel})
        EXPECT_FALSE(w->IsShown()) << w->GetId();
    Select("Secret");
    EXPECT_TRUE(dlg->serverField->IsShown());
}

// Stands in for the user in the proxy dialog: wxTEST_DIALOG runs OnInvoked instead of a modal
// loop, and its return value is what ShowModal gives the caller.
class ProxyAnswer : public wxExpectModalBase<CWLMProxyDialog, ProxyAnswer>
{
protected:
    int OnInvoked(CWLMProxyDialog *proxies) const override
    {
        proxies->nameField->ChangeValue("Office");
        proxies->urlField->ChangeValue("proxy.example");
        proxies->portField->SetValue(3128);
        ProfileDialogs::Click(proxies->addButton);
        return wxID_OK;
    }
};

TEST_F(ServerProfiles, EditingProxiesRefillsTheChoiceWithTheOneSelected)
{
    Click(dlg->addButton);
    wxTEST_DIALOG(Click(dlg->editProxyButton), ProxyAnswer());
    EXPECT_EQ(StoredProxies(), "Office@proxy.example:3128");
    // None and the new proxy: the choice is refilled after the dialog closes, with the added one
    // selected.
    EXPECT_EQ(dlg->proxyChoice->GetCount(), 2u);
    EXPECT_EQ(dlg->proxyChoice->GetStringSelection(), "Office");
}
}
