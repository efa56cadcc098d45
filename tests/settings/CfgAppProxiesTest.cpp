#include "TableOnFile.h"

#include "settings/CfgAppProxies.h"

#include <gtest/gtest.h>

namespace {
ProxyRecord Proxy(const wxString &name, const wxString &url, const wxString &user, const wxString &pass, int port)
{
    ProxyRecord p;
    p.ProxyName = name;
    p.ProxyUrl = url;
    p.ProxyUser = user;
    p.ProxyPass = pass;
    p.ProxyPort = port;
    return p;
}

using ProxiesFile = TableOnFile<CfgAppProxies>;
}

TEST(CfgAppProxies, SavedProxiesReadBackWithEncipheredCredentials)
{
    ProxiesFile f;
    // Another program's proxy holds the highest id so far.
    f.file.Exec("INSERT INTO TProxies (IDProxy, ProxyName, ProxyUrl, ProxyPort, IDApp) VALUES (7, 'theirs', 'u', 1, 4)");
    ProxyRecord mine = Proxy(wxString::FromUTF8("B\xC3\xBCro"), "proxy.example", wxString::FromUTF8("\xC3\xA9mile"),
                             "p'w\"d", 3128);
    EXPECT_EQ(f.table.saveProxy(mine), 8);
    EXPECT_EQ(mine.IDProxy, 8);
    // The user name and password are not stored as given; the other columns are.
    EXPECT_NE(f.file.Value("SELECT ProxyUser FROM TProxies WHERE IDProxy=8"), "\xC3\xA9mile");
    EXPECT_NE(f.file.Value("SELECT ProxyPass FROM TProxies WHERE IDProxy=8"), "p'w\"d");
    EXPECT_EQ(f.file.Value("SELECT ProxyName || ProxyUrl || ProxyPort FROM TProxies WHERE IDProxy=8"),
              "B\xC3\xBCroproxy.example3128");

    const std::vector<ProxyRecord> listed = f.table.getProxies();
    ASSERT_EQ(listed.size(), 1u); // the other program's proxy is not ours
    EXPECT_EQ(listed[0].ProxyName, mine.ProxyName);
    EXPECT_EQ(listed[0].ProxyUser, mine.ProxyUser);
    EXPECT_EQ(listed[0].ProxyPass, mine.ProxyPass);
    EXPECT_EQ(listed[0].ProxyPort, 3128);

    // A changed proxy updates its own row only.
    mine.ProxyUrl = "other.example";
    EXPECT_EQ(f.table.saveProxy(mine), 8);
    EXPECT_EQ(f.table.getProxyUrlById(8), "other.example");
    EXPECT_EQ(f.file.Value("SELECT ProxyUrl FROM TProxies WHERE IDProxy=7"), "u");
    EXPECT_EQ(f.file.Value("SELECT count(*) FROM TProxies"), "2");
    EXPECT_TRUE(f.db.reports.empty());
}

TEST(CfgAppProxies, LookupsAndDeletion)
{
    ProxiesFile f;
    f.file.Exec("INSERT INTO TProxies (IDProxy, ProxyName, ProxyUrl, ProxyPort, IDApp) VALUES (3, 'theirs', 'u', 1, 4)");
    ProxyRecord office = Proxy("Office", "office.example", "", "", 8080);
    const int id = f.table.saveProxy(office);
    EXPECT_EQ(f.table.getProxyIdByName("Office"), id);
    EXPECT_EQ(f.table.getProxyIdByName("office"), -1);
    EXPECT_EQ(f.table.getProxyById(id).ProxyPort, 8080);
    const ProxyRecord none = f.table.getProxyById(3);
    EXPECT_TRUE(none.ProxyName.empty() && none.ProxyUrl.empty());
    EXPECT_EQ(none.IDProxy, -1);
    EXPECT_EQ(f.table.getProxyUrlById(-1), "");

    // Another application's proxy is not removed.
    EXPECT_TRUE(f.table.deleteProxy(3));
    EXPECT_EQ(f.file.Value("SELECT count(*) FROM TProxies WHERE IDProxy=3"), "1");
    EXPECT_TRUE(f.table.deleteProxy(id));
    EXPECT_EQ(f.table.getProxyUrlById(id), "");
    EXPECT_TRUE(f.table.deleteProxy(id));

    // A profile may still name the removed proxy: its id is never given to a new one.
    ProxyRecord next = Proxy("Next", "n", "", "", 1);
    EXPECT_GT(f.table.saveProxy(next), id);
}

TEST(CfgAppProxies, FailedWritesAnswerMinusOne)
{
    ProxiesFile f;
    ProxyRecord kept = Proxy("Kept", "k", "", "", 1);
    const int id = f.table.saveProxy(kept);
    f.file.Exec("CREATE TRIGGER no_insert BEFORE INSERT ON TProxies BEGIN SELECT RAISE(ABORT, 'no'); END;"
                "CREATE TRIGGER no_update BEFORE UPDATE ON TProxies BEGIN SELECT RAISE(ABORT, 'no'); END;"
                "CREATE TRIGGER no_delete BEFORE DELETE ON TProxies BEGIN SELECT RAISE(ABORT, 'no'); END;");
    ProxyRecord fresh = Proxy("New", "n", "", "", 1);
    EXPECT_EQ(f.table.saveProxy(fresh), -1);
    EXPECT_EQ(fresh.IDProxy, -1);
    kept.ProxyUrl = "changed";
    EXPECT_EQ(f.table.saveProxy(kept), -1);
    EXPECT_FALSE(f.table.deleteProxy(id));
    EXPECT_EQ(f.table.getProxyUrlById(id), "k");
}
