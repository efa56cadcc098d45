// An upload to a server whose disk is full (a small file system of its own mounted under the
// user's home for the test) says that the server's disk or quota is full.
// A small file is sent whole before the server fails to write it, and the server answers on the
// control connection; a large one meets a reset data connection first.
#include "transfer/servers/ServerJobs.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

namespace
{
// Uploads a file of the size into a folder of its own on a 64 KiB file system, once straight and
// once under a temporary name; what the engine said of each (empty when the folder was not made).
std::vector<wxString> UploadToFullDisk(int protocol, const std::string &folder, size_t size, unsigned seed)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    const std::string remote = RemoteFolder(folder);
    std::vector<wxString> said;
    if (mount("tmpfs", remote.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
        ADD_FAILURE() << strerror(errno);
        return said;
    }
    struct Unmount
    {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{remote};
    ServerSuite::Get().GiveToUser(remote);
    const wxString file = local.Write("big.bin", RandomBytes(size, seed));
    for (const int flags : {int(FLAG_PASSIVE), FLAG_PASSIVE | FLAG_TEMP_NAME}) {
        ftpWorkerMsg *job = PutJob(engine, &recorder, protocol, folder, file, "big.bin", flags);
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        said.push_back(ResultOf(engine, number));
    }
    return said;
}

struct FullUpload
{
    const char *what;
    int protocol;
    size_t size;
};

class ServerDiskFullUpload : public ::testing::TestWithParam<FullUpload>
{
};
} // namespace

TEST(ServerDiskFull, AnFtpUploadSaysTheServersDiskIsFull)
{
    const std::vector<wxString> said = UploadToFullDisk(TP_FTP, "serverfull", 96 << 10, 51);
    ASSERT_EQ(said.size(), 2u);
    for (const wxString &text : said)
        EXPECT_TRUE(text.Contains("disk or the account's quota")) << text;
}

// However far the upload got before the server failed to write it: a large file meets a reset data
// connection while it is still being sent, and libcurl leaves the server's refusal unread on the
// control connection.
TEST_P(ServerDiskFullUpload, SaysTheServersDiskIsFull)
{
    const FullUpload &upload = GetParam();
    const std::vector<wxString> said =
        UploadToFullDisk(upload.protocol, std::string("serverfull") + upload.what, upload.size, 52);
    ASSERT_EQ(said.size(), 2u);
    for (const wxString &text : said)
        EXPECT_TRUE(text.Contains("disk or the account's quota")) << text;
}

INSTANTIATE_TEST_SUITE_P(Uploads, ServerDiskFullUpload,
                         ::testing::Values(FullUpload{"FtpSmall", TP_FTP, 96 << 10},
                                           FullUpload{"FtpMedium", TP_FTP, 1 << 20},
                                           FullUpload{"FtpLarge", TP_FTP, 16 << 20}),
                         [](const auto &info) { return std::string(info.param.what); });
