/*
 * Follows a page from the list of installed browsers to the started program. Desktop entries in
 * temporary folders are turned into a browser list, the command line of an entry is split into
 * arguments with the page put in, and the chosen browser or the default one is started. Most
 * starts are only recorded; the last test runs a real script that notes what it was given.
 */
#include "foundation/BrowserEntry.h"

#include "support/CaseName.h"
#include "support/EnvVar.h"
#include "support/RecordingLauncher.h"
#include "support/TempDir.h"
#include "support/TestTime.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace {
// Holds a blank, quotes and a dollar sign, so a page that went through a shell or was split again
// would come out changed.
const wxString kPage = "/tmp/My \"Shop\" $HOME/shop_files/index.html";

struct ExecCase
{
    const char *what;
    const char *exec;
    std::vector<wxString> argv; // empty: the line cannot be split
};

// A page code is replaced by the page, and a line without one gets the page at its end. %i, %c and
// %k vanish, which leaves "--class=" with nothing behind it, and %% becomes a single percent sign.
// An open quote or a bare semicolon makes the whole line unusable.
const ExecCase kExecCases[] = {
    {"address code", "firefox %u", {"firefox", kPage}},
    {"quoted program and list code", "\"/opt/My Browser/run\" --new-window %U", {"/opt/My Browser/run", "--new-window", kPage}},
    {"no field code appends the page", "chromium --incognito", {"chromium", "--incognito", kPage}},
    {"other codes go", "browser %i --class=%c %k %f", {"browser", "--class=", kPage}},
    {"escapes inside quotes", "b \"say \\\"hi\\\" \\$x \\\\\" %u", {"b", "say \"hi\" $x \\", kPage}},
    {"percent sign", "b --zoom=100%% %u", {"b", "--zoom=100%", kPage}},
    {"unfinished quote", "b \"open %u", {}},
    {"reserved character outside quotes", "b; rm -rf ~ %u", {}},
};

class ExecSplitting : public ::testing::TestWithParam<ExecCase>
{
};
}

TEST_P(ExecSplitting, GivesOneArgumentPerWordAndThePageWhole)
{
    const ExecCase &c = GetParam();
    std::vector<wxString> argv;
    // The function must return true just for the lines that have expected arguments. What it
    // leaves in the list after a failure is not checked.
    EXPECT_EQ(BrowserArguments(c.exec, kPage, argv), !c.argv.empty());
    if (!c.argv.empty()) {
        EXPECT_EQ(argv, c.argv);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ExecSplitting, ::testing::ValuesIn(kExecCases), NameFromField<&ExecCase::what>());

TEST(Browsers, DesktopEntriesOfWebBrowsersInIdOrderTheUsersFirst)
{
    TempDir dir;
    // Both variables point into the temporary folder, so browsers installed on the machine cannot
    // get into the list. The second also names a folder that does not exist, which has to be
    // passed over.
    EnvVar home("XDG_DATA_HOME", dir.File("home"));
    EnvVar dirs("XDG_DATA_DIRS", dir.File("system") + ":" + dir.File("missing"));
    // Adds a comment line before the keys and a second group after them. The "New Window" in that
    // group must not replace the browser's name.
    const auto entry = [&](const wxString &path, const std::string &keys) {
        wxFileName::Mkdir(wxFileName(dir.File(path)).GetPath(), 0700, wxPATH_MKDIR_FULL);
        dir.Write(path, "# a comment\n[Desktop Entry]\nType=Application\n" + keys + "\n[Desktop Action New]\nName=New Window\n");
    };
    // The same file name appears in the user's folder and in the system's. The user's entry wins,
    // and the other must not turn up as a second browser.
    entry("home/applications/zeta.desktop", "Name=Zeta Mine\nExec=zeta %u\nCategories=Network;WebBrowser;");
    entry("system/applications/zeta.desktop", "Name=Zeta System\nExec=zeta %u\nCategories=Network;WebBrowser;");
    // In the file the command contains \s, the desktop entry escape for a blank, so it is read as
    // "alpha --new %U".
    entry("system/applications/alpha.desktop", "Name=Alpha\nExec=alpha\\s--new %U\nIcon=alpha\nCategories=WebBrowser;");
    entry("system/applications/vendor/beta.desktop", "Name=Beta\nExec=beta %u\nCategories=WebBrowser;");
    // The next three entries must be left out: this one is no web browser, the second asks not to
    // be displayed, and the third names a program to try that does not exist.
    entry("system/applications/editor.desktop", "Name=Editor\nExec=edit %f\nCategories=Utility;");
    entry("system/applications/hidden.desktop", "Name=Hidden\nExec=h %u\nCategories=WebBrowser;\nNoDisplay=true");
    entry("system/applications/gone.desktop", "Name=Gone\nExec=g %u\nTryExec=/no/such/program\nCategories=WebBrowser;");

    const std::vector<BrowserEntry> browsers = FindInstalledBrowsers();
    ASSERT_EQ(browsers.size(), 3u);
    EXPECT_EQ(browsers[0].name, "Alpha");
    EXPECT_EQ(browsers[0].command, "alpha --new %U");
    EXPECT_EQ(browsers[0].icon, "alpha");
    EXPECT_EQ(browsers[1].name, "Beta");
    EXPECT_EQ(browsers[2].name, "Zeta Mine");
}

TEST(Browsers, APositionTheListHoldsStartsThatBrowserAnyOtherTheDefault)
{
    const std::vector<BrowserEntry> browsers{{"First", "first %u", ""}, {"Second", "\"/opt/sec ond\" %u", ""}};
    RecordingLauncher launcher;
    // Positions count from zero, so 1 is the second browser. -1, 2 (just past the end) and 9 name
    // no entry and fall back to the default.
    for (int position : {1, -1, 2, 9})
        EXPECT_TRUE(OpenPageInBrowser(browsers, position, kPage));
    EXPECT_TRUE(OpenPageInBrowser({}, 0, kPage)) << "no browser entry is fine";
    const std::vector<wxString> byDefault{"xdg-open", kPage};
    // One start for each of the five calls, in order. The quoted program with a blank in its path
    // stays a single argument.
    EXPECT_EQ(launcher.started, (std::vector<std::vector<wxString>>{
                                    {"/opt/sec ond", kPage}, byDefault, byDefault, byDefault, byDefault}));
}

TEST(Browsers, TheRealLauncherHandsThePageOverAsOneArgument)
{
    TempDir dir;
    const wxString log = dir.File("arguments");
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("bin"), 0700));
    // The script writes one line per argument into a ".part" file and renames it when done, so the
    // log never exists half written and the wait below can go by its existence.
    const wxString fake = dir.Write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                                        + log.utf8_string() + ".part\"\nmv \"" + log.utf8_string()
                                                        + ".part\" \"" + log.utf8_string() + "\"\n");
    ASSERT_EQ(::chmod(fake.fn_str(), 0700), 0);
    wxString path;
    wxGetEnv("PATH", &path);
    // The folder with the script goes first, so it is found before an installed xdg-open. The old
    // path stays behind it because the script still needs mv.
    EnvVar onPath("PATH", dir.File("bin") + ":" + path);
    const wxString page = dir.File("my \"shop\" $HOME/index.html");
    ASSERT_TRUE(OpenPageInBrowser({}, -1, page));
    // The program runs on its own after the call returns, so the log is polled for until a
    // deadline. If it never comes, the comparison below fails and the test does not hang.
    const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::milliseconds(kEventWaitMillis));
    while (!wxFileName::FileExists(log) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A single line equal to the page means one argument, with the blank and quotes intact and
    // $HOME not expanded.
    EXPECT_EQ(TempDir::Read(log), page.utf8_string() + "\n");
}
