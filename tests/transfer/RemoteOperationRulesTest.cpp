#include "transfer/FtpWorkerCmdChmod.h"
#include "transfer/FtpWorkerCmdMkd.h"

#include <gtest/gtest.h>

TEST(ftpWorkerCmdMkd, JudgesTheServersAnswer)
{
    using V = ftpWorkerCmdMkd::Verdict;
    const struct
    {
        int result;
        ReplyMap replies;
        const char *listing;
        V verdict;
    } cases[] = {
        {CURLE_OK, {}, "", V::MkdCreated},
        // 550 may mean "exists" or "no parent": only the server's folder decides.
        {CURLE_QUOTE_ERROR, {{550, "Create directory operation failed.\r\n"}}, "", V::MkdConfirm},
        {CURLE_QUOTE_ERROR, {{550, "PERMISSION denied.\r\n"}}, "", V::MkdFailed},
        {CURLE_QUOTE_ERROR, {}, "a\r\nnew\r\nb\r\n", V::MkdExists},
        {CURLE_QUOTE_ERROR, {}, "new\n", V::MkdExists},
        {CURLE_QUOTE_ERROR, {}, "newer\nold new\n", V::MkdFailed},
        {CURLE_FTP_COULDNT_RETR_FILE, {{226, "Directory send OK.\r\n"}}, "", V::MkdRetryWithoutListing},
        {CURLE_FTP_COULDNT_RETR_FILE, {}, "", V::MkdFailed},
        {CURLE_COULDNT_CONNECT, {}, "new\n", V::MkdFailed},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ftpWorkerCmdMkd::Judge(c.result, c.replies, c.listing, "new"), c.verdict)
            << c.result << " " << c.listing;
}

TEST(ftpWorkerCmdChmod, PermissionTextIsThreeOrFourOctalDigits)
{
    for (const char *good : {"644", "0755", "7777"})
        EXPECT_TRUE(ftpWorkerCmdChmod::IsPermissionText(good)) << good;
    for (const char *bad : {"", "64", "00644", "648", "0x44", "644 x", "64\n"})
        EXPECT_FALSE(ftpWorkerCmdChmod::IsPermissionText(bad)) << bad;
}
