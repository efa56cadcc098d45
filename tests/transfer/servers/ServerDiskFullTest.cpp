// An upload to a server whose disk is full (a small file system of its own mounted under the
// user's home for the test) says that the server's disk or quota is full.
// A small file is sent whole before the server fails to write it, and the server answers on the
// control connection; a large one meets a reset data connection first.
#include "transfer/servers/ServerJobs.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

TEST(ServerDiskFull, AnFtpUploadSaysTheServersDiskIsFull)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    const std::string remote = RemoteFolder("serverfull");
    ASSERT_EQ(mount("tmpfs", remote.c_str(), "tmpfs", 0, "size=64k,mode=0755"), 0) << strerror(errno);
    struct Unmount
    {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{remote};
    ServerSuite::Get().GiveToUser(remote);
    const wxString file = local.Write("big.bin", RandomBytes(96 << 10, 51));
    for (const int flags : {int(FLAG_PASSIVE), FLAG_PASSIVE | FLAG_TEMP_NAME}) {
        ftpWorkerMsg *job = PutJob(engine, &recorder, TP_FTP, "serverfull", file, "big.bin", flags);
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        const wxString said = ResultOf(engine, number);
        EXPECT_TRUE(said.Contains("disk or the account's quota")) << said;
    }
}

namespace
{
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

// However far the upload got before the server failed to write it: a large file meets a reset data
// connection while it is still being sent, and libcurl leaves the server's refusal unread on the
// control connection.
TEST_P(ServerDiskFullUpload, SaysTheServersDiskIsFull)
{
    const FullUpload &upload = GetParam();
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    const std::string folder = std::string("serverfull") + upload.what;
    const std::string remote = RemoteFolder(folder);
    ASSERT_EQ(mount("tmpfs", remote.c_str(), "tmpfs", 0, "size=64k,mode=0755"), 0) << strerror(errno);
    struct Unmount
    {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{remote};
    ServerSuite::Get().GiveToUser(remote);
    const wxString file = local.Write("big.bin", RandomBytes(upload.size, 52));
    for (const int flags : {int(FLAG_PASSIVE), FLAG_PASSIVE | FLAG_TEMP_NAME}) {
        ftpWorkerMsg *job = PutJob(engine, &recorder, upload.protocol, folder, file, "big.bin", flags);
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        const wxString said = ResultOf(engine, number);
        EXPECT_TRUE(said.Contains("disk or the account's quota")) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Uploads, ServerDiskFullUpload,
                         ::testing::Values(FullUpload{"FtpSmall", TP_FTP, 96 << 10},
                                           FullUpload{"FtpMedium", TP_FTP, 1 << 20},
                                           FullUpload{"FtpLarge", TP_FTP, 16 << 20}),
                         [](const auto &info) { return std::string(info.param.what); });

// OpenSSH's SFTP server answers a write to a full disk with a bare failure, the only status its
// protocol version has for it: the message must not blame the line, which stayed up.
TEST(ServerDiskFull, AnSftpUploadIsNotToldAsALostConnection)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    const std::string remote = RemoteFolder("serverfullsftp");
    ASSERT_EQ(mount("tmpfs", remote.c_str(), "tmpfs", 0, "size=64k,mode=0755"), 0) << strerror(errno);
    struct Unmount
    {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{remote};
    ServerSuite::Get().GiveToUser(remote);
    const wxString file = local.Write("big.bin", RandomBytes(1 << 20, 53));
    for (const int flags : {int(FLAG_PASSIVE), FLAG_PASSIVE | FLAG_TEMP_NAME}) {
        ftpWorkerMsg *job = PutJob(engine, &recorder, TP_SFTP, "serverfullsftp", file, "big.bin", flags);
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        const wxString said = ResultOf(engine, number);
        EXPECT_FALSE(said.Contains("connection to the server was lost")) << said;
    }
}
