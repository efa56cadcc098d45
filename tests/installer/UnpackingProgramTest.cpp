// The real program `unpacking`, run with the test's user folders, and its configuration file.
#include "installer/UnPackerCore.h"
#include "installer/UnpackingConfig.h"
#include "registry/RegistryFile.h"
#include "themes/StyleManager.h"

#include "InstallerFixture.h"
#include "support/TempDir.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Handing it to the child passes on the HOME that
// the fixture has set.
extern char **environ;

namespace {
struct ProgramRun
{
    // The exit status, or -1 if the program could not be started or was ended by a signal.
    int status;
    std::string errors;
};

// Runs the program (argv, no shell) in the test's environment, standard error to a file.
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args, const TempDir &dir)
{
    const std::string log = dir.File("stderr.txt").utf8_string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is standard error. O_TRUNC empties the file, so a second run in the same folder
    // does not show the messages of the first.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The first argument is by convention the program's own path. The casts are needed because
    // posix_spawn takes pointers to non-const char; the strings belong to the caller and outlive
    // the call.
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    // The argument list has no count and ends at this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn takes the path as given, without a search through PATH, and returns an error
    // number instead of setting errno.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: waitpid is reached only if a child exists, and status is examined only
    // once waitpid has filled it. Waiting also ensures that the child has finished writing before
    // its error file is read.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return {-1, "did not run or did not exit"};
    return {WEXITSTATUS(status), TempDir::Read(dir.File("stderr.txt"))};
}
}

struct CommandLineCase
{
    const char *name;
    std::vector<std::string> args;  // "PKG" stands for the package's path
    int status;
    // Whether the usual package's files must be on disk afterwards; if false, they must be absent.
    bool installs;
};

class CommandLines : public InstallerFixture, public ::testing::WithParamInterface<CommandLineCase>
{
};

TEST_P(CommandLines, InstallOrExplainTheirUse)
{
    const CommandLineCase &c = GetParam();
    const std::string package = Package(PackDescriptor(UsualPack())).utf8_string();
    std::vector<std::string> args;
    // The package's path is known only once the fixture has its temporary folder, so the table
    // uses a placeholder.
    for (const std::string &arg : c.args)
        args.push_back(arg == "PKG" ? package : arg);
    const ProgramRun run = RunProgram(UNPACKING_PROGRAM, args, folders.Root());
    EXPECT_EQ(run.status, c.status) << run.errors;
    // One file from the themes and one from the image files are enough to tell a full installation
    // from none.
    EXPECT_EQ(wxFileName::FileExists(themes + "/Pro Themes - 1024px/Autumn/Blue.wlt"), c.installs);
    EXPECT_EQ(wxFileName::FileExists(imageFolder + "/more/bark.pxf"), c.installs);
    // Status 2 is the one for wrong arguments, and the user must then be told the usage on
    // standard error. For "-h", which ends with 0, the output is not examined.
    if (c.status == 2) {
        EXPECT_NE(run.errors.find("Usage:"), std::string::npos) << run.errors;
    }
}

// The silent switch may stand before or after the path. "/s" is not a switch, because a leading
// slash begins an absolute path, so that row ends like the one with two packages. A path that is
// missing or names a folder gives 3, distinct from the usage error 2 and from the statuses of a
// package that was opened and refused.
INSTANTIATE_TEST_SUITE_P(
    Program, CommandLines,
    ::testing::Values(CommandLineCase{"None", {}, 2, false},
                      CommandLineCase{"Help", {"-h"}, 0, false},
                      CommandLineCase{"SilentBeforePath", {"-s", "PKG"}, 0, true},
                      CommandLineCase{"SilentAfterPath", {"PKG", "-s"}, 0, true},
                      CommandLineCase{"LongSilent", {"--silent", "PKG"}, 0, true},
                      CommandLineCase{"SlashIsNoSwitch", {"/s", "PKG"}, 2, false},
                      CommandLineCase{"TwoPackages", {"-s", "PKG", "PKG"}, 2, false},
                      CommandLineCase{"MissingPackage", {"-s", "/no/such/package.wlp"}, 3, false},
                      CommandLineCase{"FolderForPackage", {"-s", "/"}, 3, false}),
    [](const ::testing::TestParamInfo<CommandLineCase> &info) { return std::string(info.param.name); });

class UnpackingProgram : public InstallerFixture
{
};

// The archive has no descriptor, which the core reports as UnpackArchiveInvalid; the program has
// to pass that on as status 27.
TEST_F(UnpackingProgram, ExitStatusIsTheResult)
{
    const wxString package = folders.Root().Write("package.wlp", MakeTestZip(UsualEntries()));
    EXPECT_EQ(RunProgram(UNPACKING_PROGRAM, {"-s", package.utf8_string()}, folders.Root()).status, 27);
}

TEST_F(UnpackingProgram, TheThemeManagerListsANewlyInstalledTheme)
{
    // The usual theme bytes are plain text, which is enough for copying but not for the theme
    // manager. This descriptor goes into a real archive that becomes the content of Blue.wlt.
    const std::string descriptor = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><application><name>Wareloom</name>"
                                   "<version>3.9</version><styler><layoutstyleformatversion>1.20</layoutstyleformatversion>"
                                   "</styler></application><basestyle/></root>";
    std::vector<TestZipEntry> entries = UsualEntries();
    // Index 1 is Blue.wlt in UsualEntries; index 0 is only its folder. "Dark Blue" keeps its plain
    // text.
    entries[1].bytes = MakeTestZip({{"descriptor.xml", descriptor}});
    const wxString package = Package(PackDescriptor(UsualPack()), entries);
    ASSERT_EQ(RunProgram(UNPACKING_PROGRAM, {"-s", package.utf8_string()}, folders.Root()).status, 0);

    // The manager runs in the test process and has to find the themes that the separate program
    // has just installed, so it is set up only after that run has succeeded.
    StyleManager *manager = StyleManager::GetInstance();
    ASSERT_EQ(manager->Init(), 0);
    std::vector<StyleEntry> listed;
    EXPECT_EQ(manager->GetStyleVector("Pro Themes - 1024px", listed), 0);
    // Deleted before the next assertion, which could leave the test early. The entries in listed
    // are checked afterwards.
    delete manager;
    // Must stop the test on failure, since the lines below index both entries.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].themeName, "Blue");
    EXPECT_EQ(listed[0].subFolder, "Autumn");
    // Checked only for "Blue", the one theme with a real descriptor; the other one only has to be
    // listed.
    EXPECT_EQ(listed[0].status, StyleUsable);
    EXPECT_EQ(listed[1].themeName, "Dark Blue");
}

TEST_F(UnpackingProgram, RefusedConfigurationHasItsOwnStatus)
{
    // The program is copied to a folder of its own so that it can have a different vtunpack.cfg
    // beside it without touching the built one.
    TempDir copy;
    const wxString program = copy.File("unpacking");
    ASSERT_TRUE(wxCopyFile(UNPACKING_PROGRAM, program));
    ::chmod(program.fn_str(), 0700);
    // The fourth value is empty, which makes the configuration invalid. The package itself is
    // good, so status 4 can come only from the configuration.
    copy.Write("vtunpack.cfg", "Wareloom;Wareloom Themes;Wareloom Themes;\n");
    const wxString package = Package(PackDescriptor(UsualPack()));
    EXPECT_EQ(RunProgram(program.utf8_string(), {"-s", package.utf8_string()}, folders.Root()).status, 4);
    EXPECT_FALSE(wxFileName::DirExists(themes + "/Pro Themes - 1024px"));
}

struct ConfigCase
{
    const char *name;
    std::string bytes;
    bool accepted;
};

class ConfigFiles : public ::testing::TestWithParam<ConfigCase>
{
};

TEST_P(ConfigFiles, AreReadOrRefused)
{
    TempDir dir;
    UnpackingConfig config;
    EXPECT_EQ(config.Read(dir.Write("vtunpack.cfg", GetParam().bytes)), GetParam().accepted);
    // A refused file leaves nothing to compare. The accepted rows all end in the same four values,
    // so one set of expectations serves them; the spaces around " Version Key " must be kept.
    if (GetParam().accepted) {
        EXPECT_EQ(config.firstValue, "first");
        EXPECT_EQ(config.themesKey, "Wareloom Themes");
        EXPECT_EQ(config.versionKey, " Version Key ");
        EXPECT_EQ(config.applicationName, "Wareloom");
    }
}

// The last line with data decides, even when it is incomplete and an earlier one was good:
// "first;x" after a full line is refused. Blank lines, comment lines, a byte order mark and
// carriage returns do not count as data. Four values must be present and none may be empty, while
// a fifth is ignored. The byte order mark is a separate literal because its last hex escape would
// otherwise take in the "f" of "first".
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigFiles,
    ::testing::Values(ConfigCase{"Plain", "first;Wareloom Themes; Version Key ;Wareloom", true},
                      ConfigCase{"TrailingEmptyLine", "first;Wareloom Themes; Version Key ;Wareloom\n\n", true},
                      ConfigCase{"TrailingBlankLine", "first;Wareloom Themes; Version Key ;Wareloom\n  \n", true},
                      ConfigCase{"ByteOrderMark", "\xEF\xBB\xBF" "first;Wareloom Themes; Version Key ;Wareloom\n", true},
                      ConfigCase{"CrLf", "# values\r\nfirst;Wareloom Themes; Version Key ;Wareloom\r\n", true},
                      ConfigCase{"LastLineCounts", "a;b;c;d\nfirst;Wareloom Themes; Version Key ;Wareloom\n", true},
                      ConfigCase{"FifthValueIgnored", "first;Wareloom Themes; Version Key ;Wareloom;more\n", true},
                      ConfigCase{"CommentAlone", "# first;Wareloom Themes;Version;Wareloom\n", false},
                      ConfigCase{"ThreeValuesAndSemicolon", "first;Wareloom Themes;Version;\n", false},
                      ConfigCase{"EmptyValueInTheMiddle", "first;;Version;Wareloom\n", false},
                      ConfigCase{"LastDataLineIncomplete", "first;Wareloom Themes;Version;Wareloom\nfirst;x\n", false},
                      ConfigCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<ConfigCase> &info) { return std::string(info.param.name); });

// A plain test can share this suite name because the parameterized tests are registered under
// "Lines/ConfigFiles".
TEST(ConfigFiles, MissingFileIsRefused)
{
    UnpackingConfig config;
    EXPECT_FALSE(config.Read("/no/such/vtunpack.cfg"));
}

// A FIFO in place of the registry file is refused at once: the silent run ends with the status of
// a missing themes key instead of waiting for a writer, and the FIFO stays.
TEST_F(UnpackingProgram, ARegistryFileThatIsAFifoEndsTheSilentRun)
{
    const wxString package = Package(PackDescriptor(UsualPack()));
    const wxString registry = RegistryFile::DefaultPath();
    // The fixture has already written a regular file at this path, and mkfifo fails if the name
    // exists.
    ASSERT_EQ(::unlink(registry.fn_str()), 0);
    ASSERT_EQ(::mkfifo(registry.fn_str(), 0600), 0);
    // The exit status is the negated result code, here 29.
    EXPECT_EQ(RunProgram(UNPACKING_PROGRAM, {"-s", package.utf8_string()}, folders.Root()).status,
              -UnpackThemesKeyMissing);
    struct stat info;
    // lstat reads only the entry's type and does not open the FIFO, so the check itself cannot
    // block.
    ASSERT_EQ(::lstat(registry.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
