// The commands with the real generator and publishing: Publish puts a two-product store on vsftpd
// on this machine, and a preview hands a page to the browser in which headless Chromium finds a
// product's title.
#include "CommandsFixture.h"

#include "publish/WLMNetManager.h"
#include "settings/TransferProtocol.h"
#include "support/HeadlessChromium.h"
#include "support/RunUntil.h"
#include "support/ServerSuite.h"

#include <wx/filename.h>

using EndToEnd = CommandsWindow;

// Takes one store through publishing to a local FTP server and then through a preview in a
// browser. The shop settings name the server by its id, so the server is saved before the shop is
// changed, and the project gets a file before Publish so that no chooser opens.
TEST_F(EndToEnd, PublishPutsTheStoreOnTheServerAndAPreviewShowsAProductInABrowser)
{
    ServerSuite &servers = ServerSuite::Get();
    WLMNetManager *manager = WLMNetManager::GetInstance();
    ASSERT_TRUE(manager->Init());
    const std::string remote = servers.FreshFolder("window-shop");
    ServerRecord record;
    record.SetData(-1, "Local vsftpd", "127.0.0.1", wxString::FromUTF8(servers.User().Name()),
                   wxString::FromUTF8(servers.User().Password()), TP_FTP, true, wxString(), wxString(),
                   servers.Ftp().Port(), wxString());
    record.PassiveMode = true;
    ConfigWLM *config = ConfigWLM::GetInstance();
    config->SaveServer(record);
    ASSERT_TRUE(config->WriteServers());
    // The record went in with the id -1, so the id to select is read back by name.
    const int server = config->GetServerByName("Local vsftpd").IDServer;
    ChangeShop([server](ShopSettingsRecord &s) {
        s.name = "Window Shop";
        s.is_nimbrel = false;
        s.serverselected = server;
        s.serverpath = "window-shop/";
        s.paypalwpsenable = true;
        s.paypalwpsaccount = "me@example.com";
        s.paypalwpsidentity = "token";
    });
    const std::vector<int> ids = AddProducts(2);
    SaveAs("WindowShop.wlm");

    Command(19);
    const wxString index = wxString::FromUTF8(remote) + "/index.php";
    // The index file can appear while other files are still being sent, so the manager must also
    // have finished.
    EXPECT_TRUE(RunUntil([&] { return wxFileExists(index) && manager->GetPhase() == WLMNetManager::Finished; },
                         120000));
    EXPECT_TRUE(dialogs.shown.empty());
    // Detaches the close handler first, so that ending the gauge calls nothing back.
    window().SetGaugeCloseHandler(nullptr, nullptr);
    window().FinishGauge();
    delete manager;

    RecordingLauncher launcher;
    // The ids start with the category, so ids[2] is the second product, "Product 2".
    ASSERT_EQ(pm()->AddSelectedProduct(ids[0], ids[2]), WL_OK);
    Command(86);
    ASSERT_EQ(launcher.started.size(), 1u);
    const wxString page = launcher.started[0].back();
    ASSERT_TRUE(wxFileExists(page)) << page;
    wxString shown;
    ASSERT_TRUE(ShownByChromium(page, shown)) << "chromium is needed";
    EXPECT_TRUE(shown.Contains("Product 2")) << shown;
}
