// The hosting-service client's own rules, without a service: addresses with credentials, the
// account a path names, the refusals of Connect, the inactivity watch and what is kept secret.
#include "publish/HostingSafety.h"
#include "publish/InactivityWatch.h"
#include "publish/Netlocker.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
void Ignore(int, int, const wxString &, void *)
{
}
} // namespace

struct UrlCase
{
    const char *what;
    const char *user;
    const char *password;
    const char *address;
    const char *extra;
    const char *url;
};

class ClientUrl : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(ClientUrl, CarriesEscapedCredentialsOverHttpsOnly)
{
    Netlocker client;
    client.SetCredentials(wxString::FromUTF8(GetParam().user), wxString::FromUTF8(GetParam().password));
    EXPECT_EQ(client.BuildUrl(wxString::FromUTF8(GetParam().address), GetParam().extra), wxString::FromUTF8(GetParam().url));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientUrl,
    ::testing::Values(
        UrlCase{"escaped", "me@example.test", "a:b", "https://api.test/api/nimbrel/", "",
                "https://me%40example.test:a%3Ab@api.test/api/nimbrel/"},
        UrlCase{"no password", "me", "", "https://api.test/api/", "", "https://me@api.test/api/"},
        UrlCase{"no user", "", "pw", "https://api.test/api/", "", "https://api.test/api/"},
        UrlCase{"no scheme", "me", "pw", "api.test/api/", "x", "api.test/api/"},
        UrlCase{"plain http gets none", "me", "pw", "http://api.test/api/", "", "http://api.test/api/"},
        UrlCase{"port and extra path", "me", "pw", "https://127.0.0.1:8443/api", "index.json",
                "https://me:pw@127.0.0.1:8443/api/index.json"},
        UrlCase{"path escaped once, query kept", "", "", "https://h/up load/%C3%A9?x=1 2", "",
                "https://h/up%20load/%C3%A9?x=1 2"},
        UrlCase{"credentials replaced", "me", "pw", "https://old:secret@h/a/", "", "https://me:pw@h/a/"},
        UrlCase{"password kept with its blanks", " me ", " p w ", "https://h/", "", "https://me:%20p%20w%20@h/"}),
    NameFromField<&UrlCase::what>());

TEST(Netlocker, ConnectRefusesWithoutCallbacksDuringATransactionAndWithoutAddress)
{
    Netlocker client;
    EXPECT_EQ(client.Connect("https://127.0.0.1:1/api/"), -1);
    client.SetCallbacks(nullptr, Ignore, Ignore, Ignore, nullptr, nullptr);
    EXPECT_EQ(client.Connect(""), -3);
    client.SetState(NLK_READY);
    EXPECT_EQ(client.Connect("https://127.0.0.1:1/api/"), -2);
    EXPECT_EQ(client.GetState(), NLK_READY);
    EXPECT_EQ(Netlocker::ErrorText(-11), "Action can not complete because there is no valid slug id.");
    EXPECT_EQ(Netlocker::ErrorText(-14), "No error description available.");
}

struct AccountCase
{
    const char *what;
    const char *path;
    int accountId;
    int result;
    const char *rest;
};

class AccountOfPath : public ::testing::TestWithParam<AccountCase>
{
};

TEST_P(AccountOfPath, IsNamedByTheFirstFolderUnlessGiven)
{
    Netlocker client;
    client.SetCredentials("me", "pw");
    client.SetCallbacks(nullptr, Ignore, Ignore, Ignore, nullptr, nullptr);
    // Accounts are taken on the service's origin only.
    client.Connect("https://127.0.0.1:1/api/");
    client.SetAccount(7, "shop", "https://shop.test/", "https://127.0.0.1:1/api/shop/");
    client.SetAccount(9, "other", "https://other.test/", "https://elsewhere.test/api/");
    wxString path = GetParam().path;
    EXPECT_EQ(client.ResolveAccount(path, GetParam().accountId), GetParam().result);
    EXPECT_EQ(path, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(Cases, AccountOfPath,
                         ::testing::Values(AccountCase{"slug chosen", "/shop/last", -1, 7, "/last"},
                                           AccountCase{"unknown slug", "/nobody/last", -1, -11, "/nobody/last"},
                                           AccountCase{"given id wins", "/shop/last", 3, 3, "/last"},
                                           AccountCase{"root", "/", -1, -11, "/"},
                                           AccountCase{"other origin left out", "/other/x", -1, -11, "/other/x"}),
                         NameFromField<&AccountCase::what>());

TEST(InactivityWatch, FiresAfterMoreThanTheLimitWithoutProgress)
{
    InactivityWatch watch;
    watch.Note(4, 100, 1000);
    watch.Note(4, 100, 20000);
    EXPECT_EQ(watch.Expired(31000), 0);
    EXPECT_EQ(watch.Expired(32000), 31);
    watch.Note(4, 150, 32000);
    EXPECT_EQ(watch.Expired(33000), 0);
    watch.SetLimit(2);
    watch.Restart(5, 40000);
    EXPECT_EQ(watch.Expired(42000), 0);
    EXPECT_EQ(watch.Expired(42001), 2);
    EXPECT_EQ(watch.LastJob(), 5u);
}

TEST(HostingSafety, SecretsAreBlankedAndOriginsCompared)
{
    EXPECT_EQ(RedactSecrets(R"({"session_id":"abc\"d","user_account":{"password" : "p:w","email_address":"e"}})"),
              R"({"session_id":"***","user_account":{"password" : "***","email_address":"e"}})");
    EXPECT_EQ(RedactSecrets("<html>no secrets</html>"), "<html>no secrets</html>");
    EXPECT_TRUE(SameOrigin("https://u:p@API.test/a", "https://api.test:443/b"));
    EXPECT_FALSE(SameOrigin("http://api.test/a", "https://api.test/a"));
    EXPECT_FALSE(SameOrigin("https://api.test:8443/a", "https://api.test/a"));
    EXPECT_FALSE(SameOrigin("https://evil.test/a", "https://api.test/a"));
}
