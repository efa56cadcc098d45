// Where a publication's jobs go and what the user is shown of those places.
#include "publish/PublishAddress.h"
#include "publish/WLMNetManager.h"
#include "settings/ServerRecord.h"
#include "settings/TransferProtocol.h"
#include "support/FakeCatalogueWindow.h"

#include <gtest/gtest.h>

namespace
{
struct AddressCase
{
    const char *name;
    int protocol;
    const char *remoteDir;
    const char *baseFolder;
    const char *baseUrl;
    const char *display;
};

const AddressCase kAddresses[] = {
    {"FtpLeadingSlashGoes", TP_FTP, "/shop/", "shop/", "ftp://me:p%40ss@example.org:21/shop/", "ftp://example.org/shop/"},
    {"FtpFolderGetsItsSlash", TP_FTP, "shop", "shop/", "ftp://me:p%40ss@example.org:21/shop/", "ftp://example.org/shop/"},
    {"FtpWithoutFolder", TP_FTP, "", "", "ftp://me:p%40ss@example.org:21/", "ftp://example.org/"},
    {"SftpHomeStaysHome", TP_SFTP, "", "~/", "sftp://me:p%40ss@example.org:22/~/", "sftp://example.org/~/"},
    {"SftpAbsoluteFolder", TP_SFTP, "/var/www", "var/www/", "sftp://me:p%40ss@example.org:22/var/www/",
     "sftp://example.org/var/www/"},
};

class PublishAddressCases : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(PublishAddressCases, BaseFolderAndShownAddress)
{
    const AddressCase &c = GetParam();
    ServerRecord server;
    server.SetData(1, "s", "example.org", "me", "p@ss", c.protocol, true, wxString(), c.remoteDir, -1, wxString());
    PublishAddress address;
    ASSERT_TRUE(address.Set(server));
    EXPECT_EQ(address.BaseFolder(), c.baseFolder);
    EXPECT_EQ(address.BaseUrl(), c.baseUrl);
    EXPECT_EQ(address.Display("a b/c.html"), wxString(c.display) + "a b/c.html");
    EXPECT_EQ(address.FolderUrl("a b/c.html"), wxString(c.baseUrl) + "a%20b/");
    EXPECT_EQ(address.FolderUrl("c.html"), c.baseUrl);
}

INSTANTIATE_TEST_SUITE_P(Cases, PublishAddressCases, ::testing::ValuesIn(kAddresses),
                         [](const ::testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

TEST(WLMNetManager, ProfileWithoutAnAddressEndsTheRunAtOnceAndSaysWhy)
{
    FakeCatalogueWindow window;
    WLMNetManager *manager = WLMNetManager::GetInstance();
    ASSERT_TRUE(manager->Init());
    ServerRecord server;
    server.SetData(1, "no host", "", "me", "secret", TP_FTP, true, wxString(), "shop/", -1, wxString());
    manager->StartSynchronization({"/nonexistent", server, false, wxString(), false, {"sync.xml"}});
    EXPECT_EQ(manager->GetPhase(), WLMNetManager::Finished);
    EXPECT_EQ(manager->CountUnfinishedJobs(), 0);
    ASSERT_FALSE(window.Calls("SetGaugeMainMessage ").empty());
    EXPECT_EQ(window.Calls("SetGaugeMainMessage ").back(), "SetGaugeMainMessage Failed while trying to connect");
    const std::vector<wxString> steps = window.Calls("StepGaugeBy 20 Could not connect to the server: ");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0].Contains("no address")) << steps[0];
    EXPECT_EQ(window.Calls("EnableGaugeButtons ").back(), "EnableGaugeButtons 1 0");
    delete manager;
}
} // namespace
