/*
 * Writes packages with differing version and layout numbers and checks the status each gets, the
 * value returned and the caption of the notice shown. The table of cases runs under a German
 * locale that the suite compiles for itself, and its set-up and tear-down switch the locale for
 * the whole process. Two further tests check what an unusable descriptor leaves in the record and
 * which names deletion refuses.
 */
#include "ThemesFixture.h"

#include "foundation/UserPrompt.h"
#include "support/CaseName.h"
#include "support/ScriptedPrompt.h"

#include <wx/utils.h>

#include <clocale>
#include <cstdlib>

namespace {
struct StatusCase
{
    const char *what;
    // A lone "-" makes a package that holds only readme.txt.
    std::string descriptor; // empty: no package at all
    int status;
};

// Versions compare as decimal numbers, not part by part: 3.90 equals 3.9, while 3.10 is 3.1 and
// therefore too old. Layout 1.20 is the only one accepted, with 1.19 below it and 1.21 above, and
// it may be written with a comma.
const StatusCase kStatusCases[] = {
    {"version 3.9 layout 1.20", Descriptor("3.9", "1.20"), StyleUsable},
    {"version 3.90", Descriptor("3.90", "1.20"), StyleUsable},
    {"layout with blanks", Descriptor(" 3.9 ", " 1.20 "), StyleUsable},
    {"layout with a comma", Descriptor("3.9", "1,20"), StyleUsable},
    {"version 3.10 is below", Descriptor("3.10", "1.20"), StyleTooOld},
    {"empty version", Descriptor("", "1.20"), StyleTooOld},
    {"version no number", Descriptor("three", "1.20"), StyleTooOld},
    {"layout 1.19", Descriptor("3.9", "1.19"), StyleTooOld},
    {"empty layout", Descriptor("3.9", ""), StyleTooOld},
    {"version 4", Descriptor("4", "1.20"), StyleTooNew},
    {"layout 1.21", Descriptor("3.9", "1.21"), StyleTooNew},
    {"root named Root", Descriptor("3.9", "1.20", "", "Root"), StyleUnreadable},
    {"no descriptor entry", "-", StyleUnreadable},
    {"no package", "", StyleMissing},
};

// The statuses must not depend on the user's locale: the table runs under a German one, whose
// decimal character is the comma.
class StyleStatusTable : public ThemesTest, public ::testing::WithParamInterface<StatusCase>
{
protected:
    static void SetUpTestSuite()
    {
        // The folder has to exist for as long as the locale is in use, so it belongs to the suite
        // and not to a single case.
        s_locales = new TempDir;
        const wxString compile = "localedef -i de_DE -f UTF-8 " + s_locales->File("de_DE.UTF-8");
        ASSERT_EQ(std::system(compile.utf8_str().data()), 0) << "localedef and the locales package are needed";
        // The C library looks for the compiled locale in LOCPATH, so this must be set before
        // setlocale, which otherwise returns null.
        wxSetEnv("LOCPATH", s_locales->Path());
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    }
    static void TearDownTestSuite()
    {
        // The locale is shared by the whole process, so suites that run later would inherit the
        // decimal comma without this.
        std::setlocale(LC_ALL, "C");
        wxUnsetEnv("LOCPATH");
        delete s_locales;
    }
    static TempDir *s_locales;
};
TempDir *StyleStatusTable::s_locales = nullptr;
}

TEST_P(StyleStatusTable, PackageGetsItsStatus)
{
    const StatusCase &c = GetParam();
    const wxString relative = "Pro Themes - 1024px/Theme.wlt";
    if (c.descriptor == "-")
        Package(relative, {{"readme.txt", "no descriptor"}});
    else if (!c.descriptor.empty())
        Package(relative, c.descriptor);
    StyleRecord style;
    EXPECT_EQ(manager->LoadStyle(themes.File(relative), style), c.status);

    ScriptedPrompt prompt({UserPrompt::Cancel});
    int status = -1;
    // Every status but StyleUsable returns the same -14999; the reason is told only by the status
    // written through the last argument.
    EXPECT_EQ(manager->GetStyleStatus("Theme", "Pro Themes - 1024px", "", status), c.status == StyleUsable ? 0 : -14999);
    EXPECT_EQ(status, c.status);
    // Missing and unreadable packages share the last caption, and a usable theme raises no notice,
    // which reads as an empty caption below.
    const char *caption = c.status == StyleTooOld   ? "Older Theme Version Alert"
                          : c.status == StyleTooNew ? "Newer Theme Version Alert"
                          : c.status == StyleUsable ? ""
                                                    : "Theme Fomat Error";
    EXPECT_EQ(prompt.captions.empty() ? wxString() : prompt.captions.front(), caption);
}

INSTANTIATE_TEST_SUITE_P(Statuses, StyleStatusTable, ::testing::ValuesIn(kStatusCases),
                         NameFromField<&StatusCase::what>());

TEST_F(ThemesTest, LookupKeepsWhatAnUnusableDescriptorSaid)
{
    // Version 4 is too new, yet the descriptor is parsed and its home entry reaches the record
    // although the lookup fails.
    Package("Pro Themes - 1024px/New.wlt", Descriptor("4", "1.20", "<home>home.xhtml</home>"));
    StyleRecord style;
    style.group = "stale";
    EXPECT_EQ(manager->GetStyle("New", "Pro Themes - 1024px", "", style), -14999);
    EXPECT_EQ(style.home, "home.xhtml");
    EXPECT_TRUE(style.group.empty()) << "the record starts afresh";

    // Answering Ok instead of Cancel does not make the theme usable: the result is still -14999.
    ScriptedPrompt dismissed({UserPrompt::Ok});
    int status = -1;
    EXPECT_EQ(manager->GetStyleStatus("New", "Pro Themes - 1024px", "", status), -14999);
    ASSERT_EQ(dismissed.asked.size(), 1u);
    EXPECT_TRUE(dismissed.asked[0].StartsWith("This theme is for a newer version of Wareloom Pro.\n"));
}

TEST_F(ThemesTest, DeletionRemovesOnlyThePackageAndRefusesNamesLeavingTheFolder)
{
    const wxString package = Package("Pro Themes - 1024px/Sub/Gone.wlt", Descriptor("3.9", "1.20"));
    // This file lies directly in the themes folder. Both "../Keep" inside the base folder and ".."
    // as subfolder of "Sub" would lead to it.
    const wxString outside = themes.Write("Keep.wlt", "not below a base folder");
    EXPECT_EQ(manager->DeleteStyle("Pro Themes - 1024px", "Gone", "Sub"), 0);
    EXPECT_FALSE(wxFileName::FileExists(package));
    EXPECT_TRUE(wxFileName::DirExists(themes.File("Pro Themes - 1024px/Sub")));
    // Deleting the same theme again finds nothing to remove, and that is reported as a failure.
    EXPECT_EQ(manager->DeleteStyle("Pro Themes - 1024px", "Gone", "Sub"), WL_STYLE_NOT_REMOVED);
    EXPECT_EQ(manager->DeleteStyle("Pro Themes - 1024px", "../Keep", ""), WL_STYLE_NOT_REMOVED);
    EXPECT_EQ(manager->DeleteStyle("Sub", "Keep", ".."), WL_STYLE_NOT_REMOVED);
    EXPECT_TRUE(wxFileName::FileExists(outside));
}
