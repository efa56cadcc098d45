#include "support/CaseName.h"
#include "transfer/TransferUrl.h"

#include <gtest/gtest.h>

namespace
{
struct UrlCase
{
    const char *what;
    const char *url;
    const char *host;
    const char *port;
    const char *withoutCredentials;
    // As known-hosts files (and libssh2's look-up) name the server.
    const char *knownHostsName;
};

const UrlCase kCases[] = {
    {"name and port", "sftp://ann:pw@shop.example:2222/~/www/", "shop.example", "2222",
     "sftp://shop.example:2222/~/www/", "[shop.example]:2222"},
    {"default port", "sftp://shop.example/www", "shop.example", "", "sftp://shop.example/www", "shop.example"},
    {"port 22", "sftp://shop.example:22/", "shop.example", "22", "sftp://shop.example:22/", "shop.example"},
    {"ipv6 with port", "sftp://ann@[::1]:2222/~/", "::1", "2222", "sftp://[::1]:2222/~/", "[::1]:2222"},
    {"ipv6 without port", "sftp://[fe80::1]/x", "fe80::1", "", "sftp://[fe80::1]/x", "fe80::1"},
    {"no scheme", "ann:pw@127.0.0.1:2121/shop/", "127.0.0.1", "2121", "127.0.0.1:2121/shop/", "[127.0.0.1]:2121"},
};

class TransferUrlParse : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(TransferUrlParse, TakesTheAddressApart)
{
    const UrlCase &c = GetParam();
    const TransferUrl url = TransferUrl::Parse(c.url);
    EXPECT_EQ(url.host, c.host);
    EXPECT_EQ(url.port, c.port);
    EXPECT_EQ(url.WithoutCredentials(), c.withoutCredentials);
    EXPECT_EQ(url.KnownHostsName(), c.knownHostsName);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransferUrlParse, ::testing::ValuesIn(kCases), NameFromField<&UrlCase::what>());
} // namespace

TEST(TransferUrl, CredentialsAreDecodedAndKeptApart)
{
    const TransferUrl url = TransferUrl::Parse("ftp://a%40b:p%3Aw%2F@host:21/f%20g/");
    EXPECT_TRUE(url.hasCredentials);
    EXPECT_EQ(url.user, "a@b");
    EXPECT_EQ(url.password, "p:w/");
    EXPECT_EQ(url.WithoutCredentials(), "ftp://host:21/f%20g/");
    EXPECT_EQ(url.DecodedPath(), "/f g/");
}
