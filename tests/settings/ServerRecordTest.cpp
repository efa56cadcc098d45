#include "settings/ServerRecord.h"

#include "support/ScriptedCredentials.h"

#include <gtest/gtest.h>

namespace {
ServerRecord Profile(const wxString &url, const wxString &user, const wxString &pass, bool remember,
                     int protocol = 0)
{
    ServerRecord r;
    r.SetData(3, "Shop", url, user, pass, protocol, remember, "/local", "/shop/", -1, "note");
    return r;
}
}

TEST(ServerRecord, NegativePortTakesTheProtocolsDefault)
{
    const int expected[] = {21, 22, 990, 21, 21, 80, 443, 443, 443};
    for (int protocol = 0; protocol <= 8; ++protocol)
        EXPECT_EQ(Profile("h", "", "", true, protocol).port, expected[protocol]) << protocol;
    ServerRecord r;
    r.SetData(1, "n", "h", "", "", 1, true, "", "", 0, "");
    EXPECT_EQ(r.port, 0);
}

TEST(ServerRecord, EmptyRecordAndHomePath)
{
    const ServerRecord empty;
    EXPECT_EQ(empty.IDServer, 0);
    EXPECT_TRUE(empty.ServerName.empty());
    EXPECT_EQ(empty.connections, 1);
    EXPECT_EQ(empty.IDProxy, -1);
    EXPECT_EQ(Profile("h", "", "", true, 1).GetHomePath(), "~/");
    EXPECT_EQ(Profile("h", "", "", true, 0).GetHomePath(), "");
}

TEST(ServerRecord, GetUrlWithKnownCredentials)
{
    const struct
    {
        const char *host;
        const char *user;
        const char *pass;
        int protocol;
        const char *path;
        const char *url;
    } cases[] = {
        {"example.com", "joe", "pw", 0, "shop/", "ftp://joe:pw@example.com:21/shop/"},
        {"example.com/", "joe", "pw", 0, "", "ftp://joe:pw@example.com:21/"},
        {"example.com//", "joe", "pw", 0, "", "ftp://joe:pw@example.com/:21/"},
        {"example.com", "a@b:c", "p:w", 1, "~/", "sftp://a%40b%3Ac:p%3Aw@example.com:22/~/"},
        {"example.com", "", "", 6, "", "https://example.com:443/"},
        {"example.com", "joe", "", 2, "", "ftps://joe:@example.com:990/"},
        {"example.com", "joe", "pw", 7, "", "://joe:pw@example.com:443/"},
        {"example.com", "joe", "pw", 0, "my shop/#1?", "ftp://joe:pw@example.com:21/my%20shop/%231%3F"},
    };
    ScriptedCredentials prompt;
    for (const auto &c : cases) {
        ServerRecord r = Profile(c.host, c.user, c.pass, true, c.protocol);
        int protocol = -5;
        EXPECT_EQ(r.GetUrl(protocol, c.path), c.url) << c.host << " " << c.user;
        EXPECT_EQ(protocol, c.protocol);
    }
    EXPECT_TRUE(prompt.asked.empty());
}

TEST(ServerRecord, GetUrlAsksForMissingCredentialsUnlessRemembered)
{
    ScriptedCredentials prompt({{true, "joe", "new pw"}});
    ServerRecord r = Profile("example.com", "joe", "", false);
    int protocol = -1;
    EXPECT_EQ(r.GetUrl(protocol, "a"), "ftp://joe:new%20pw@example.com:21/a");
    EXPECT_EQ(prompt.asked, std::vector<wxString>{"Shop"});
    EXPECT_EQ(r.ServerPass, "new pw");
    EXPECT_FALSE(r.RememberPassword);

    // Both present: no question even though the password is not remembered.
    EXPECT_EQ(r.GetUrl(protocol, "a"), "ftp://joe:new%20pw@example.com:21/a");
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST(ServerRecord, CancelStopsTheConnection)
{
    ScriptedCredentials prompt({{false, "", ""}});
    ServerRecord r = Profile("example.com", "joe", "", false, 3);
    int protocol = -1;
    EXPECT_EQ(r.GetUrl(protocol, "a"), "");
    EXPECT_EQ(protocol, -1);
    EXPECT_EQ(r.ServerUser, "joe");
    EXPECT_EQ(r.ServerPass, "");
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST(ServerRecord, NoHostGivesNoAddressAndNoQuestion)
{
    ScriptedCredentials prompt;
    ServerRecord r = Profile("", "joe", "", false);
    int protocol = -1;
    EXPECT_EQ(r.GetUrl(protocol, "a"), "");
    EXPECT_EQ(protocol, -1);
    EXPECT_TRUE(prompt.asked.empty());
}
