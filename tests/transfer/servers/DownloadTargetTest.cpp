// What a download does to the local file it replaces: its permissions and a link to it stay, and a
// disk that fills up is named as such and keeps no partial file.
#include "support/EnvVar.h"
#include "transfer/servers/ServerJobs.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
ftpWorkerMsg *GetJob(TestEngine &engine, JobRecorder &recorder, int protocol, const std::string &folder,
                     const wxString &name, const wxString &target)
{
    ftpWorkerMsg *job = new ftpWorkerMsg(engine.NextJobNumber(), &recorder, FLAG_PASSIVE);
    job->type = JobGet;
    job->protocol = protocol;
    job->SetRemotePath(FolderUrl(protocol, folder));
    job->fileName = name;
    job->localPath = target;
    return job;
}

mode_t ModeOf(const wxString &path)
{
    struct stat s;
    return stat(path.utf8_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}
} // namespace

TEST_P(EveryServer, ADownloadKeepsTheLocalFilesModeAndWritesThroughALink)
{
    const std::string folder = Folder("modes");
    const std::string remote = RemoteFolder(folder);
    WriteFile(remote + "/secret.txt", "from the server", true);

    const wxString secret = local.Write("secret.txt", "local");
    ASSERT_EQ(chmod(secret.utf8_str(), 0600), 0);
    ASSERT_EQ(RunJob(engine, recorder, GetJob(engine, recorder, Protocol(), folder, "secret.txt", secret)), StateDone);
    EXPECT_EQ(TempDir::Read(secret), "from the server");
    EXPECT_EQ(ModeOf(secret), 0600u);

    // The link stays a link; the file it points to gets the bytes.
    const wxString real = local.Write("real/kept.txt", "local");
    const wxString link = local.File("link.txt");
    ASSERT_EQ(symlink("real/kept.txt", link.utf8_str()), 0);
    ASSERT_EQ(RunJob(engine, recorder, GetJob(engine, recorder, Protocol(), folder, "secret.txt", link)), StateDone);
    struct stat s;
    ASSERT_EQ(lstat(link.utf8_str(), &s), 0);
    EXPECT_TRUE(S_ISLNK(s.st_mode));
    EXPECT_EQ(TempDir::Read(real), "from the server");
    EXPECT_FALSE(wxFileExists(local.File(".#vt#link.txt")));
    EXPECT_FALSE(wxFileExists(local.File("real/.#vt#kept.txt")));
}

// A small file system of its own, mounted for the test (root, as every server test).
TEST(DownloadTarget, AFullDiskIsNamedAndKeepsNoPartialFile)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    const std::string remote = RemoteFolder("full");
    WriteFile(remote + "/big.bin", RandomBytes(2 << 20, 41), true);
    const std::string small = local.File("small").utf8_string();
    ASSERT_EQ(mkdir(small.c_str(), 0700), 0);
    ASSERT_EQ(mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k"), 0) << strerror(errno);
    struct Unmount
    {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{small};
    for (int protocol : {TP_FTP, TP_SFTP}) {
        const wxString target = wxString::FromUTF8(small + "/big.bin");
        ftpWorkerMsg *job = GetJob(engine, recorder, protocol, "full", "big.bin", target);
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        EXPECT_TRUE(ResultOf(engine, number).Contains("disk is full")) << ResultOf(engine, number);
        EXPECT_FALSE(wxFileExists(wxString::FromUTF8(small + "/.#vt#big.bin")));
        EXPECT_FALSE(wxFileExists(target));
    }
}

// A folder where nothing can be made (a read-only file system), holding a writable file (one bound
// from elsewhere): the download is written over the file once complete, and a failed one leaves it.
TEST(DownloadTarget, AWritableFileInAReadOnlyFolderTakesTheDownload)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    const std::string remote = RemoteFolder("readonly");
    WriteFile(remote + "/page.txt", "from the server", true);
    const std::string folder = local.File("ro").utf8_string();
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k"), 0) << strerror(errno);
    const std::string target = folder + "/page.txt";
    struct Unmount
    {
        std::string file, folder;
        ~Unmount()
        {
            umount2(file.c_str(), MNT_DETACH);
            umount2(folder.c_str(), MNT_DETACH);
        }
    } unmount{target, folder};
    WriteFile(target, "");
    const wxString real = local.Write("real.txt", "the local copy");
    ASSERT_EQ(mount(real.utf8_str(), target.c_str(), nullptr, MS_BIND, nullptr), 0) << strerror(errno);
    ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0) << strerror(errno);
    ASSERT_NE(access(target.c_str(), W_OK), -1);
    for (int protocol : {TP_FTP, TP_SFTP}) {
        WriteFile(real.utf8_string(), "the local copy");
        ftpWorkerMsg *missing = GetJob(engine, recorder, protocol, "readonly", "missing.txt", wxString::FromUTF8(target));
        EXPECT_EQ(RunJob(engine, recorder, missing), StateFailed);
        EXPECT_EQ(TempDir::Read(real), "the local copy");
        ftpWorkerMsg *job = GetJob(engine, recorder, protocol, "readonly", "page.txt", wxString::FromUTF8(target));
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateDone) << ResultOf(engine, number);
        EXPECT_EQ(TempDir::Read(real), "from the server");
    }
}

namespace
{
// A tmpfs of the size mounted at path for the test's lifetime; filled leaves only `room` bytes free.
struct SmallDisk
{
    SmallDisk(const std::string &at, const char *size) : path(at)
    {
        mkdir(path.c_str(), 0755);
        mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, size) == 0;
        EXPECT_TRUE(mounted) << strerror(errno);
    }
    ~SmallDisk()
    {
        if (mounted)
            umount2(path.c_str(), MNT_DETACH);
    }
    // Takes all the room but about `room` bytes.
    void Fill(size_t room)
    {
        struct statvfs info;
        ASSERT_EQ(statvfs(path.c_str(), &info), 0);
        const size_t total = size_t(info.f_bavail) * info.f_bsize;
        WriteFile(path + "/filler", std::string(total > room ? total - room : 0, 'f'));
    }
    std::string path;
    bool mounted = false;
};
} // namespace

// The engine, its listener and a local folder of one download test.
class Download : public ::testing::Test
{
protected:
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
};

// The writable file in a read-only folder lies on a disk without room for the download: it keeps
// its bytes, and the message says so. When the program's own folder is the full one, that folder
// is named.
TEST_F(Download, AFullDiskUnderAWritableFileInAReadOnlyFolderKeepsTheFile)
{
    const std::string remote = RemoteFolder("readonlyfull");
    const std::string fresh = RandomBytes(200 << 10, 43);
    WriteFile(remote + "/page.txt", fresh, true);
    SmallDisk disk(local.File("disk").utf8_string(), "size=128k");
    const std::string folder = local.File("ro").utf8_string();
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k"), 0) << strerror(errno);
    const std::string target = folder + "/page.txt";
    struct Unmount
    {
        std::string file, folder;
        ~Unmount()
        {
            umount2(file.c_str(), MNT_DETACH);
            umount2(folder.c_str(), MNT_DETACH);
        }
    } unmount{target, folder};
    WriteFile(target, "");
    const std::string real = disk.path + "/real.txt";
    const std::string original = RandomBytes(40 << 10, 44);
    WriteFile(real, original);
    ASSERT_EQ(mount(real.c_str(), target.c_str(), nullptr, MS_BIND, nullptr), 0) << strerror(errno);
    ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0) << strerror(errno);
    disk.Fill(16 << 10);
    for (int protocol : {TP_FTP, TP_SFTP}) {
        ftpWorkerMsg *job = GetJob(engine, recorder, protocol, "readonlyfull", "page.txt", wxString::FromUTF8(target));
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        EXPECT_EQ(ReadFile(real), original) << protocol;
        const wxString said = ResultOf(engine, number);
        EXPECT_TRUE(said.Contains("disk is full")) << said;
        EXPECT_TRUE(said.Contains("stays as it was")) << said;
    }

    // Now the program's own folder is on the full disk, and the target's has room.
    SmallDisk privateDisk(local.File("private").utf8_string(), "size=64k");
    privateDisk.Fill(8 << 10);
    truncate((disk.path + "/filler").c_str(), 0);
    EnvVar tmp("TMPDIR", wxString::FromUTF8(privateDisk.path));
    for (int protocol : {TP_FTP, TP_SFTP}) {
        ftpWorkerMsg *job = GetJob(engine, recorder, protocol, "readonlyfull", "page.txt", wxString::FromUTF8(target));
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        EXPECT_EQ(ReadFile(real), original) << protocol;
        const wxString said = ResultOf(engine, number);
        EXPECT_TRUE(said.Contains("disk is full: " + wxString::FromUTF8(privateDisk.path))) << said;
        EXPECT_FALSE(said.Contains(wxString::FromUTF8(target))) << said;
    }
}

// A folder opens like a file over SFTP, and an FTP server refuses it as missing: its download
// fails, saying that the name is a folder.
TEST(DownloadTarget, AFolderIsNamedAsSuch)
{
    JobRecorder recorder;
    TestEngine engine;
    TempDir local;
    const std::string remote = RemoteFolder("afolder");
    S().FreshFolder("afolder/sub");
    for (int protocol : {TP_SFTP, TP_FTP}) {
        ftpWorkerMsg *job = GetJob(engine, recorder, protocol, "afolder", "sub", local.File("sub"));
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        EXPECT_EQ(ResultOf(engine, number),
                  "sub is a folder on the server, not a file: it cannot be downloaded as a file.");
        EXPECT_FALSE(wxFileExists(local.File("sub")));
        EXPECT_FALSE(wxFileExists(local.File(".#vt#sub")));
    }
}

// A path longer than the server reads in one command is said to be so.
TEST_F(Download, APathTooLongForTheServerIsNamedAsSuch)
{
    ftpWorkerMsg *job = GetJob(engine, recorder, TP_FTP, std::string(4200, 'd'), "page.html", local.File("page.html"));
    const unsigned number = job->jobNum;
    EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
    EXPECT_TRUE(ResultOf(engine, number).StartsWith("The path is too long for the server.")) << ResultOf(engine, number);
}

// The SSH line drops in the middle of a download: the message says that the connection was lost.
TEST_F(Download, AnSftpLineThatDropsIsToldAsALostConnection)
{
    TempDir keys;
    const std::string remote = RemoteFolder("lostline");
    WriteFile(remote + "/big.bin", RandomBytes(4 << 20, 61), true);
    for (const int64_t after : {int64_t(64) << 10, int64_t(1) << 20}) {
        LineCutter cutter(S().Sftp().Port(), LineCutter::Cut, after);
        ftpWorkerMsg *job = GetJob(engine, recorder, TP_SFTP, "lostline", "big.bin", local.File("big.bin"));
        ThroughRelay(engine, job, cutter, keys);
        const unsigned number = job->jobNum;
        EXPECT_EQ(RunJob(engine, recorder, job), StateFailed);
        EXPECT_TRUE(ResultOf(engine, number).StartsWith("The connection to the server was lost.")) << ResultOf(engine, number);
    }
}
