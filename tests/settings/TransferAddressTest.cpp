#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"

#include <gtest/gtest.h>

TEST(TransferProtocol, SchemesAndDefaultPorts)
{
    const struct
    {
        int protocol;
        const char *scheme;
        int port;
    } cases[] = {
        {0, "ftp", 21},  {1, "sftp", 22}, {2, "ftps", 990}, {3, "ftp", 21}, {4, "ftp", 21},
        {5, "http", 80}, {6, "https", 443}, {7, "", 443},  {8, "", 443},  {-1, "", 443},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetProtocolScheme(c.protocol), c.scheme) << c.protocol;
        EXPECT_EQ(GetProtocolDefaultPort(c.protocol), c.port) << c.protocol;
    }
}

TEST(UrlEscape, EncodesEverythingButUnreservedOverUtf8)
{
    const struct
    {
        const char *text;
        const char *credential;
        const char *path;
    } cases[] = {
        {"plain-Name_1.x~", "plain-Name_1.x~", "plain-Name_1.x~"},
        {"a@b:c", "a%40b%3Ac", "a%40b%3Ac"},
        {"#%/?", "%23%25%2F%3F", "%23%25/%3F"},
        {"my shop/new #1?x", "my%20shop%2Fnew%20%231%3Fx", "my%20shop/new%20%231%3Fx"},
        {"caf\xc3\xa9", "caf%C3%A9", "caf%C3%A9"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const wxString text = wxString::FromUTF8(c.text);
        EXPECT_EQ(EscapeUrlCredential(text), c.credential) << c.text;
        EXPECT_EQ(EscapeUrlPath(text), c.path) << c.text;
    }
}

TEST(UrlEscape, MaskHidesTheUserInformationAndAQueryKey)
{
    const struct
    {
        const char *url;
        const char *shown;
    } cases[] = {
        {"ftp://joe:s%40cret@example.com:21/shop/", "ftp://***@example.com:21/shop/"},
        {"sftp://joe:pw@host:22/~/a@b", "sftp://***@host:22/~/a@b"},
        {"https://host:443/", "https://host:443/"},
        {"ftp://host:21/a@b", "ftp://host:21/a@b"},
        {"://u:p@host:443/", "://***@host:443/"},
        {"http://u:k@host/s.php?get&key=abc", "http://***@host/s.php?get&key=***"},
        {"http://host/s.php?key=abc&get", "http://host/s.php?key=***&get"},
        {"http://host/s.php?get&monkey=abc", "http://host/s.php?get&monkey=abc"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskUrlCredentials(c.url), c.shown) << c.url;
}
