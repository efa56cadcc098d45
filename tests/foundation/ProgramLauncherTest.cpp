/*
 * Checks what reaches another program when the launcher starts one: which addresses go to
 * xdg-open, which environment variables are passed on and which open files. The address cases run
 * against a RecordingLauncher, whose list of started commands is compared with the expected one.
 * The other two tests start a real /bin/sh that writes what it sees to a listing and then makes a
 * marker file; the test pumps events until the marker appears and only then reads the listing.
 */
#include "foundation/ProgramLauncher.h"
#include "support/EnvVar.h"
#include "support/RecordingLauncher.h"
#include "support/RunUntil.h"
#include "support/TempDir.h"

#include <wx/filefn.h>

#include <cstdio>

#include <gtest/gtest.h>

namespace {
struct AddressCase
{
    const char *name;
    const char *url;
    bool opened;
};

class OpenWebPage : public ::testing::TestWithParam<AddressCase>
{
};
}

TEST_P(OpenWebPage, OnlyWebAddressesReachXdgOpen)
{
    RecordingLauncher launcher;
    const AddressCase &c = GetParam();
    EXPECT_EQ(ProgramLauncher::OpenWebPage(c.url), c.opened);
    if (c.opened) {
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0], (std::vector<wxString>{"xdg-open", c.url}));
    } else {
        EXPECT_TRUE(launcher.started.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenWebPage,
    ::testing::Values(AddressCase{"Http", "http://help.example.org/themes?id=3", true},
                      AddressCase{"HttpsAnyCase", "HTTPS://help.example.org/", true},
                      AddressCase{"File", "file:///etc/passwd", false},
                      AddressCase{"Javascript", "javascript:alert(1)", false},
                      AddressCase{"OptionLike", "--help", false},
                      AddressCase{"NoHost", "http:///path", false},
                      AddressCase{"Blank", "http://example.org/a b", false},
                      AddressCase{"NewLine", "http://example.org/\n--x", false},
                      AddressCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

// A variable the program sets for its own toolkit stays with it; one the user set is passed on.
TEST(ProgramLauncher, StartedProgramsGetTheUsersEnvironment)
{
    const TempDir folder;
    const EnvVar users("WL_LAUNCHER_USERS", "mine");
    // This variable already has the user's value, so the call must leave it alone; the next one is
    // expected to take the 0.
    ProgramLauncher::SetOwnVariable("WL_LAUNCHER_USERS", "0");
    ProgramLauncher::SetOwnVariable("WL_LAUNCHER_OWN", "0");
    wxString value;
    EXPECT_TRUE(wxGetEnv("WL_LAUNCHER_USERS", &value) && value == "mine");
    EXPECT_TRUE(wxGetEnv("WL_LAUNCHER_OWN", &value) && value == "0");

    const wxString listing = folder.File("environment"), done = folder.File("done");
    // The shell receives the two paths as $0 and $1, so they need no quoting inside the script
    // text. The && makes the marker only after env has finished, so the listing is complete when
    // it is read.
    ASSERT_TRUE(ProgramLauncher::Get().Start({"/bin/sh", "-c", "env > \"$0\" && touch \"$1\"", listing, done}));
    ASSERT_TRUE(PumpUntil([&] { return wxFileExists(done); }));
    const std::string text = TempDir::Read(listing);
    EXPECT_NE(text.find("\nWL_LAUNCHER_USERS=mine\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("WL_LAUNCHER_OWN"), std::string::npos) << text;
    // SetOwnVariable changed this process's environment, so the variable is removed before other
    // tests run.
    wxUnsetEnv("WL_LAUNCHER_OWN");
}

// A started program holds none of the program's open files (a browser would keep them open for
// as long as it runs); a program that is not there is not started.
TEST(ProgramLauncher, StartedProgramsGetOnlyTheStandardDescriptors)
{
    const TempDir folder;
    const wxString listing = folder.File("descriptors"), done = folder.File("done");
    FILE *open = std::fopen(folder.File("held").utf8_str(), "w");
    ASSERT_NE(open, nullptr);
    // $$ is the shell's own process id, so the listing shows what the started program holds, not
    // what ls opened. The held file has to stay open until the marker appears, or its absence
    // would prove nothing.
    ASSERT_TRUE(ProgramLauncher::Get().Start({"/bin/sh", "-c", "ls -l /proc/$$/fd > \"$0\" && touch \"$1\"", listing, done}));
    ASSERT_TRUE(PumpUntil([&] { return wxFileExists(done); }));
    std::fclose(open);
    const std::string text = TempDir::Read(listing);
    // Finding descriptor 0 shows that the listing was really filled.
    EXPECT_NE(text.find(" 0 -> "), std::string::npos) << text;
    EXPECT_EQ(text.find("held"), std::string::npos) << text;
    EXPECT_FALSE(ProgramLauncher::Get().Start({"wl-no-such-program-here"}));
}
