// The theme designer, found through the registry and started on a package or explained, and the
// theme package installer beside the program.
#include "ThemesFixture.h"

#include "foundation/DataArchive.h"
#include "registry/RegistryFile.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompt.h"

#include <sys/stat.h>

namespace {
const wxString kNeedPro = "\nIn order to edit a theme you need to have Loomwright Pro installed.";
const wxString kLink = "Click here to obtain Loomwright https://www.example.com/loomwright/";

struct DesignerKey
{
    // Passed to MakerKey, which gives the registry key that takes the Location and Version values.
    const char *subKey;
    const char *version;
    const char *executable; // laid into its location; nullptr: none
};

struct DesignerCase
{
    const char *name;
    std::vector<DesignerKey> keys;
    const char *started;   // the executable started; nullptr: the message instead
    // The text "need pro" selects kNeedPro; any other text is compared as it stands.
    const char *message;   // when initialised and nothing started
    bool result;           // when initialised
};

const DesignerKey kPro39{"Vantorell Loomwright Pro", "3.9", "lmwpro"};
const DesignerKey kOther39{"Vantorell Loomwright", "3.9", "lmwbasic"};

// Only the Pro key in version 3.9 with its executable in place starts something. Pro 3.8 explains
// itself and still returns true, whereas a missing key or executable returns false. In "Both" the
// other product is stored first, and Pro must be chosen regardless.
const DesignerCase kDesigners[] = {
    {"NoKeys", {}, nullptr, "need pro", false},
    {"Pro38", {{"Vantorell Loomwright Pro", "3.8", "lmwpro"}}, nullptr,
     "\nLoomwright 3.8 is currently installed on your computer, but this version \nof Wareloom will only work "
     "correctly with Loomwright 3.9.",
     true},
    {"Pro39", {kPro39}, "lmwpro", nullptr, true},
    {"Pro39WithoutExecutable", {{"Vantorell Loomwright Pro", "3.9", nullptr}}, nullptr, "need pro", false},
    {"Other39", {kOther39}, nullptr, "need pro", false},
    {"Both", {kOther39, kPro39}, "lmwpro", nullptr, true},
};

using DesignerParam = std::tuple<DesignerCase, int, bool>;

class Designer : public ThemesTest, public ::testing::WithParamInterface<DesignerParam>
{
};
}

TEST_P(Designer, StartsOnThePackageOrSaysWhyNot)
{
    const auto &[c, mode, initialised] = GetParam();
    TempDir location;
    // All keys of a case share one location, so in "Both" the folder holds lmwbasic and lmwpro,
    // and the name started tells which key was followed.
    for (const DesignerKey &key : c.keys) {
        ASSERT_TRUE(StoreRegistryValue(MakerKey(key.subKey), "Location", location.Path()));
        ASSERT_TRUE(StoreRegistryValue(MakerKey(key.subKey), "Version", key.version));
        if (key.executable)
            ::chmod(location.Write(key.executable, "#!/bin/sh\n").fn_str(), 0755);
    }
    // The fixture has already run Init. Done takes that back, after which even a complete
    // installation must lead to the notice and false.
    if (!initialised)
        manager->Done();
    const bool starts = initialised && c.started;
    RecordingLauncher launcher;
    // Two answers are queued because the direct call and the callback each show the notice once.
    // When the designer starts, no question may come up.
    ScriptedPrompt prompt(starts ? std::deque<UserPrompt::Answer>{} : std::deque<UserPrompt::Answer>{UserPrompt::Ok, UserPrompt::Ok});
    // The blanks, quotes and dollar sign must reach the program unchanged and as one argument,
    // which a command line put together for a shell would not ensure.
    const wxString package = themes.File("My \"Blue\" $HOME.wlt");

    EXPECT_EQ(manager->EditStyle(package, mode), initialised ? c.result : false);
    // The static callback receives the manager as its last argument and must behave exactly like
    // the direct call.
    EXPECT_EQ(StyleManager::EditStyleCallback(package, mode, false, manager), initialised ? c.result : false);
    if (starts) {
        std::vector<wxString> argv{location.File(c.started), package};
        // Mode 0 adds the upgrade switch and mode 1 the downgrade switch; modes 2 and 3 pass the
        // package alone.
        if (mode < 2)
            argv.push_back(mode == 0 ? "/SUGGESTUPGRADE" : "/SUGGESTDOWNGRADE");
        EXPECT_EQ(launcher.started, (std::vector<std::vector<wxString>>{argv, argv}));
        EXPECT_TRUE(prompt.asked.empty());
        return;
    }
    EXPECT_TRUE(launcher.started.empty());
    // The order of the test matters: message is null in cases that would start the designer, and
    // these get here only when not initialised, where the left side already decides.
    const wxString expected = !initialised || wxString(c.message) == "need pro" ? kNeedPro : wxString(c.message);
    EXPECT_EQ(prompt.asked, (std::vector<wxString>{expected, expected}));
    EXPECT_EQ(prompt.captions, (std::vector<wxString>{"Loomwright", "Loomwright"}));
    EXPECT_EQ(prompt.links, (std::vector<wxString>{kLink, kLink}));
}

// Range stops before 4, so six cases, four modes and two states make 48 tests.
INSTANTIATE_TEST_SUITE_P(Keys, Designer,
                         ::testing::Combine(::testing::ValuesIn(kDesigners), ::testing::Range(0, 4), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<DesignerParam> &info) {
                             // Test names must be unique, so all three parts go in, for example
                             // "Pro39_Mode0_Initialised".
                             return std::string(std::get<0>(info.param).name) + "_Mode"
                                    + std::to_string(std::get<1>(info.param))
                                    + (std::get<2>(info.param) ? "_Initialised" : "_NotInitialised");
                         });

TEST_F(ThemesTest, TheInstallerStartsOnThePackageOrIsReportedMissing)
{
    RecordingLauncher launcher;
    const wxString package = themes.File("My \"Autumn\" $HOME.wlp");
    EXPECT_EQ(manager->InstallStylePackage(package), 0);
    EXPECT_EQ(launcher.started,
              (std::vector<std::vector<wxString>>{{GetProgramFolder() + "unpacking_tool_wnd/unpacking", package}}));

    // From here on the launcher reports that nothing could be started. The manager then shows a
    // notice, but the return value remains 0, so a caller cannot tell the failure from it.
    launcher.fail = true;
    ScriptedPrompt prompt({UserPrompt::Ok});
    EXPECT_EQ(manager->InstallStylePackage(package), 0);
    EXPECT_EQ(prompt.asked,
              std::vector<wxString>{"\nCouldn't find the tool for unpacking. Please re-install the application."});
}
