/*
 * Saves settings records to real files in a temporary folder and reads them back. A record goes in
 * through SetProject, SaveProjectFile writes it, LoadProject reads it and Settings() shows the
 * result. One test pins the written text to a golden file, others compare what returns from a
 * round trip, and others make a save fail and check that the earlier file survives. The last table
 * decides by the place of the project file and its picture whether a logo is loaded.
 */
#include "support/ProjectFixture.h"
#include "SampleSettings.h"

#include "foundation/KryptoXmlDoc.h"
#include "foundation/ResultCodes.h"
#include "support/SourceTree.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include <sys/resource.h>

#include <unistd.h>

#include <csignal>
#include <functional>

namespace {

// The paths below are built from dir, which belongs to the base class and therefore exists before
// these members are initialised.
class ProjectFileTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        logoSource = dir.File("picture.png");
        // The odd size of 4 by 3 lets a test recognise this picture after loading.
        ASSERT_TRUE(wxImage(4, 3).SaveFile(logoSource, wxBITMAP_TYPE_PNG));
        // The flag also creates the parent Sample_files, which does not exist yet.
        wxFileName::Mkdir(images, 0700, wxPATH_MKDIR_FULL);
        WriteEmptyCatalogue("Sample");
    }
    // Replaces the live record before writing, so a test that needs the earlier settings must copy
    // them first. The final false makes it an ordinary save and not an auto-save.
    int Save(const ShopSettingsRecord &record)
    {
        project->SetProject(record);
        return project->SaveProjectFile(file, images, false);
    }
    wxString logoSource;
    wxString file = dir.File("Sample.wlm");
    // Ends in a slash because the tests append the file name directly.
    wxString images = dir.File("Sample_files/images/");
};

TEST_F(ProjectFileTest, WritesEveryKeyInOrderAsTheGoldenFile)
{
    ASSERT_EQ(Save(EveryFieldChanged(logoSource)), 0);
    const wxString golden = wxString::FromUTF8(TempDir::Read(SourcePath("tests/core/golden/Sample.wlm")));
    // The masked text is printed on failure, so it can be compared with the golden file.
    EXPECT_EQ(Masked(file), golden) << Masked(file);
    // The secrets are in the file only sealed.
    const std::string bytes = TempDir::Read(file);
    // Searches the bytes as written and not the masked text, where a plain secret might not show.
    for (const char *secret : {"pp-password", "pp-signature", "wps-token", "g-key", "an-key", "2co-secret",
                               "wp-password", "server secret"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;

    // Another XML reader takes it.
    EXPECT_TRUE(XmllintReads(file)) << "xmllint (libxml2-utils) is needed";
}

TEST_F(ProjectFileTest, LoadingGivesBackEveryWrittenField)
{
    ShopSettingsRecord saved = EveryFieldChanged(logoSource);
    ASSERT_EQ(Save(saved), 0);
    // Resets the settings, so the values compared below can only have come from the file and not
    // from the record just saved.
    ASSERT_EQ(project->NewProject(true), 0);
    // Leaves only the calls made by loading, so the window title checked below cannot be an
    // earlier one.
    window.calls.clear();
    ASSERT_EQ(project->LoadProject(file), 0);

    const ShopSettingsRecord loaded = Settings();
    // What the writer leaves out or changes: the logo now names its copy; filtered texts lose
    // what a one-line setting cannot hold; text kept in CDATA keeps its line feeds and tabs.
    saved.logo = images + "logo.png";
    saved.footer = "Footer with a control\tand a tab";
    // Compares the records as a whole; the lines after it repeat single fields so that a failure
    // shows which value is wrong.
    EXPECT_TRUE(SameStoredSettings(loaded, saved));
    EXPECT_EQ(loaded.logo, saved.logo);
    EXPECT_EQ(loaded.headercontent, saved.headercontent);
    EXPECT_EQ(loaded.footer, saved.footer);
    EXPECT_EQ(loaded.defaultshipamount, 5000000000LL);
    EXPECT_EQ(loaded.paypalpassword, "pp-password");
    EXPECT_EQ(loaded.serverloginpassword, "server secret");
    EXPECT_EQ(loaded.logobitmap.GetSize(), wxSize(4, 3));
    EXPECT_EQ(loaded.applicationname, "Vantorell Wareloom Pro");
    EXPECT_EQ(project->GetProjectFilePath(), file);

    EXPECT_EQ(window.Calls("SetFrameTitle").back(), "SetFrameTitle Vantorell Wareloom Pro - Sample");
    bool registering = false;
    CUndoRedoManager::GetInstance()->IsEnabledRegisterActions(registering);
    // After a load, undo has to be registering again and the project has to count as unmodified;
    // filling the settings is not a change by the user.
    EXPECT_TRUE(registering);
    EXPECT_FALSE(project->IsProjectModified());
}

TEST_F(ProjectFileTest, LoadedProjectKeepsOnlyItsOwnTaxesAndLocations)
{
    ShopSettingsRecord s = Settings();
    s.taxlocations = {"Ohio"};
    s.taxcategories = {"Books", "None"};
    // Tax values are looked up by location and then category, while weight prices below go by
    // method and then location. Ranges have no location at all.
    s.taxvalues = {{"Ohio", {{"Books", {5, 4}}, {"None", {0, 4}}}}};
    s.shippingtax = {{"Ohio", {0, 4}}};
    s.weightranges = {{"Ground", {{1000, 3}}}};
    s.weightprices = {{"Ground", {{"Ohio", {{500, 2}}}}}};
    ASSERT_EQ(Save(s), 0);
    ASSERT_EQ(project->LoadProject(file), 0);
    const ShopSettingsRecord loaded = Settings();
    EXPECT_EQ(loaded.taxlocations, std::vector<wxString>{"Ohio"});
    EXPECT_EQ(loaded.taxcategories, (std::vector<wxString>{"Books", "None"}));
    EXPECT_EQ(loaded.taxvalues, s.taxvalues);
    EXPECT_EQ(loaded.shippingtax, s.shippingtax);
    EXPECT_EQ(loaded.weightranges, s.weightranges);
    EXPECT_EQ(loaded.weightprices, s.weightprices);
}

TEST_F(ProjectFileTest, AFailedWriteKeepsTheOldFile)
{
    ShopSettingsRecord s = EveryFieldChanged(logoSource);
    s.logobitmap = wxImage();
    ASSERT_EQ(Save(s), 0);
    const std::string before = TempDir::Read(file);
    // Twice the limit set below, so the write is sure to cross it whatever else the file contains.
    s.footer = std::string(100000, 'x');
    project->SetProject(s);

    // A file size limit below the new file: writing fails part-way.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process. Ignored, it makes the write return an error that
    // the save can report, so it has to be set before the limit.
    auto *const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = old;
    // Only the soft limit is lowered. The hard limit stays, which lets an ordinary process raise
    // the soft one again.
    low.rlim_cur = 50000;
    setrlimit(RLIMIT_FSIZE, &low);
    const int result = project->SaveProjectFile(file, images, false);
    // The limit holds for the whole process, so it is put back before any expectation can write
    // output or end the test.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, WL_FAILED);
    EXPECT_EQ(TempDir::Read(file), before);
    wxArrayString left;
    // The pattern also matches names with something appended to the project's name. The one match
    // expected is the project file itself.
    wxDir::GetAllFiles(dir.Path(), &left, "Sample.wlm*", wxDIR_FILES);
    EXPECT_EQ(left.size(), 1u) << "no temporary file is left behind";
}

TEST_F(ProjectFileTest, ALogoThatCannotBeWrittenFailsTheSaveAndKeepsItsPath)
{
    // A first good save, after which the live record names the copy in the images folder.
    ASSERT_EQ(Save(EveryFieldChanged(logoSource)), 0);
    const std::string before = TempDir::Read(file);
    ShopSettingsRecord s = Settings();
    s.name = "Changed";
    project->SetProject(s);
    // This images folder was never created, so the logo cannot be written. The save must fail
    // before the project file is replaced, or the new name would be in it.
    EXPECT_EQ(project->SaveProjectFile(file, dir.File("missing/images/"), false), WL_FAILED);
    EXPECT_EQ(Settings().logo, images + "logo.png");
    EXPECT_EQ(TempDir::Read(file), before);
}

TEST_F(ProjectFileTest, AnAutoSaveNamesTheLogoWhereItIs)
{
    ShopSettingsRecord s = EveryFieldChanged(logoSource);
    project->SetProject(s);
    // With true and an empty images folder, the picture is not copied, so both the file and the
    // live record go on naming the original. An ordinary save would switch them to logo.png in the
    // images folder.
    ASSERT_EQ(project->SaveProjectFile(dir.File("AutoSave.wlm"), "", true), 0);
    EXPECT_NE(TempDir::Read(dir.File("AutoSave.wlm")).find("<logo>" + logoSource.utf8_string() + "</logo>"),
              std::string::npos);
    EXPECT_FALSE(wxFileExists(images + "logo.png"));
    EXPECT_EQ(Settings().logo, logoSource);
}

} // namespace

namespace {

TEST_F(ProjectFileTest, LocationsTheFileCannotCarryAreLeftOutOrMended)
{
    ShopSettingsRecord s = Settings();
    // The first location has no entry in taxvalues and is left out of the file. The quotes in the
    // others are dropped, so Ohio "OH" comes back as Ohio OH.
    s.taxlocations = {"No \"taxes\"", "Ohio \"OH\"", "Texas"};
    s.taxcategories = {"Books \"B\"", "None"};
    s.taxvalues = {{"Ohio \"OH\"", {{"Books \"B\"", {5, 4}}}}, {"Texas", {{"Books \"B\"", {6, 4}}}}};
    s.shippingtax = {{"Ohio \"OH\"", {7, 4}}}; // none for Texas
    s.weightranges = {{"Air \"A\"", {{1000, 3}}}};
    s.weightprices = {{"Air \"A\"", {{"Texas", {{300, 2}}}}}};
    ASSERT_EQ(Save(s), 0);
    // Checked before loading, which shows that the save itself filled in the missing shipping tax,
    // as 0 with 4 digits.
    EXPECT_EQ(Settings().shippingtax.at("Texas"), FixedDecimal(0, 4)); // mended in the live record

    ASSERT_EQ(project->LoadProject(file), 0);
    const ShopSettingsRecord loaded = Settings();
    EXPECT_EQ(loaded.taxlocations, (std::vector<wxString>{"Ohio OH", "Texas"}));
    EXPECT_EQ(loaded.taxcategories, (std::vector<wxString>{"Books B", "None"}));
    EXPECT_EQ(loaded.shippingtax.at("Texas"), FixedDecimal(0, 4));
    EXPECT_EQ(loaded.weightprices.at("Air A").at("Texas"), std::vector<FixedDecimal>{FixedDecimal(300, 2)});
}

// The logo is a function because an absolute path is known only once the test's temporary folder
// exists.
struct LogoText
{
    const char *name;
    const char *projectFile; // where the project file lies, in the test's folder
    std::function<wxString(const TempDir &)> logo; // the text "logo" holds
    bool loads;
};

class LogoOfAProject : public ProjectFileTest, public ::testing::WithParamInterface<LogoText>
{
};

// A project names its logo inside its own folder; only an auto-save, which leaves pictures where
// they are, names one elsewhere. Nothing else is opened: not links out, not huge files.
TEST_P(LogoOfAProject, IsReadOnlyFromWhereItBelongs)
{
    wxFileName::Mkdir(dir.File("p/Shop_files/images"), 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(dir.File("AutoSave_Shop"), 0700, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(wxImage(4, 3).SaveFile(dir.File("p/Shop_files/images/logo.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxImage(4, 3).SaveFile(dir.File("outside.png"), wxBITMAP_TYPE_PNG));
    // The link lies inside the project folder but points out of it, so looking at the path's text
    // alone would accept it.
    ASSERT_EQ(::symlink(dir.File("outside.png").utf8_str(), dir.File("p/Shop_files/images/link.png").utf8_str()), 0);
    // 17 MiB inside the project folder, so its place gives no reason to refuse it.
    dir.Write("p/huge.png", std::string(17 * 1024 * 1024, 'x'));
    const wxString path = dir.File(GetParam().projectFile);
    dir.Write(GetParam().projectFile, "<root><shop><header><logo>" + GetParam().logo(dir).utf8_string() +
                                          "</logo></header></shop></root>");
    ASSERT_EQ(project->LoadProjectFile(path), 0);
    // A refused logo does not fail the load; the picture and its path are both left empty, so no
    // path remains without a picture.
    EXPECT_EQ(Settings().logobitmap.IsOk(), GetParam().loads);
    EXPECT_EQ(!Settings().logo.empty(), GetParam().loads);
}

// outside.png is refused by its absolute path for p/Shop.wlm and accepted by the same path for the
// auto-save, so only the project file makes the difference. A path with backslashes has to work as
// well.
INSTANTIATE_TEST_SUITE_P(
    Project, LogoOfAProject,
    ::testing::Values(
        LogoText{"InTheProjectFolder", "p/Shop.wlm", [](const TempDir &) { return "Shop_files/images/logo.png"; }, true},
        LogoText{"WrittenOnWindows", "p/Shop.wlm", [](const TempDir &) { return "Shop_files\\images\\logo.png"; }, true},
        LogoText{"UpAndOut", "p/Shop.wlm", [](const TempDir &) { return "../outside.png"; }, false},
        LogoText{"Absolute", "p/Shop.wlm", [](const TempDir &d) { return d.File("outside.png"); }, false},
        LogoText{"LinkOut", "p/Shop.wlm", [](const TempDir &) { return "Shop_files/images/link.png"; }, false},
        LogoText{"TooLarge", "p/Shop.wlm", [](const TempDir &) { return "huge.png"; }, false},
        LogoText{"AutoSaveAbsolute", "AutoSave_Shop/AutoSave.wlm", [](const TempDir &d) { return d.File("outside.png"); }, true}),
    [](const ::testing::TestParamInfo<LogoText> &info) { return info.param.name; });

} // namespace
