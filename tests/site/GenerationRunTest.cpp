// The generation run and its folders: the tree each mode leaves, what a second run removes,
// emptying at shut-down, export folder names, failing steps and the project copy of an export.
#include "SiteFixture.h"

#include "foundation/TraceLog.h"
#include "support/CaseName.h"
#include "site/StyleManagerSlot.h"
#include "site/WebManagerSlot.h"
#include "support/FixtureStore.h"
#include "support/PhpServer.h"

#include <wx/dir.h>

#include <set>

#include <sys/stat.h>
#include <cstdlib>
#include <unistd.h>

namespace {

// Runs the store generator into folders of the test's own and judges it by what is on disk
// afterwards and by its return codes. In most tests the project is changed first, Refresh()
// follows, SaveShop() makes the run, and GetPaths() then tells where the run wrote. The last
// argument of SaveShop() is true for an export and false for a run in the work folder. The tests
// expect 0 for success, -14998 from a generator that is not initialised and -14999 from a run that
// fails on the way. The last test does without the SiteTest fixture and starts the core itself.
bool IsFolder(const wxString &path)
{
    return wxFileName::DirExists(path);
}

// Counts files at every depth, hidden ones included. A folder that cannot be opened gives 0 as
// well, so a caller that needs the folder to exist has to check that separately.
size_t EntriesIn(const wxString &folder)
{
    wxArrayString found;
    return wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
}

// One row of the mode table. The name becomes the end of the test's name, so it may hold only
// letters, digits and underscores, and no two rows may share one.
struct ModeCase
{
    const char *name;
    WebManager::GenerationMode mode;
    // True only for the hosting service, whose tree has a database where the user's own server has
    // data.php.
    bool hosted;
};

// Joins the SiteTest fixture with a ModeCase, so each TEST_P below runs once for each row of
// kModes.
class RunTreeTest : public SiteTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(RunTreeTest, LeavesTheTreeOfTheModeWithoutTheXmlFolder)
{
    FixtureStore::Build(dir.File("pictures"));
    Refresh(GetParam().mode);
    const wxString work = web->GetShopWorkFolder();
    // The folder is named after the shop, "Fixture Shop & Co": spaces become underscores and the
    // ampersand is dropped, so the two spaces around it leave two underscores in a row.
    EXPECT_EQ(work, folders.DataFolder() + "Wareloom/Fixture_Shop__Co");
    ASSERT_EQ(web->SaveShop(work, -1, -1, false), 0) << web->GetServerMessage();
    const wxString out = work + "/shop_files";
    EXPECT_EQ(web->GetPaths().files, out);
    for (const char *folder : {"vtdata", "vtdata/images", "vtdata/template", "vtdata/data", "vtdata/datapro",
                               "vtdata/store"})
        EXPECT_TRUE(IsFolder(out + "/" + folder)) << folder;
    // Compared with the flag instead of just expected, so that the folder must also be absent in
    // the two other modes.
    EXPECT_EQ(IsFolder(out + "/vtdata/datahosted"), GetParam().hosted);
    // A run that succeeds clears its XML files away. After a failing one they can still be read,
    // which AFailingStepEndsTheRunAndKeepsWhatWasWritten relies on.
    EXPECT_FALSE(IsFolder(out + "/tempXML"));
    // Published runs never carry the project.
    EXPECT_FALSE(IsFolder(out + "/project_files"));
    EXPECT_TRUE(wxFileName::FileExists(out + "/vtdata/images/imageMain_0_10.jpg"));
    // The server modes end with the PHP store over their data: data.php, or the hosted database
    // without the export it was made from.
    const bool server = GetParam().mode != WebManager::HtmlPages;
    const PhpServer::Lint lint = PhpServer::LintFolder(out.utf8_string(), dir.File("lint.log").utf8_string());
    // One line covers both cases: a server mode must leave more than 20 PHP files, the HTML pages
    // at most 20. Without it an empty folder would pass the syntax check, having no failures
    // either.
    EXPECT_EQ(lint.files > 20, server) << lint.files;
    EXPECT_EQ(lint.failures, std::vector<std::string>{});
    EXPECT_EQ(wxFileName::FileExists(out + "/index.php"), server);
    // Over the three rows this expects true for OwnServer and false for HostingService and
    // HtmlPages.
    EXPECT_EQ(wxFileName::FileExists(out + "/vtdata/data/data.php"), server && !GetParam().hosted);
    EXPECT_EQ(wxFileName::FileExists(out + "/vtdata/store/shop.dat"), GetParam().hosted);
    // The export is only a step towards shop.dat and goes once the database is made;
    // HostedDatabaseTest shows that it stays when the build fails.
    EXPECT_FALSE(wxFileName::FileExists(out + "/vtdata/datahosted/data.inc"));
}

// Page names of 600 characters that differ only at their end: each page gets a file of its own
// whose name every file system takes, and the publisher's list and the page menu name it.
TEST_P(RunTreeTest, LongPageNamesGiveShortFileNamesOfTheirOwn)
{
    FixtureStore::Build(dir.File("pictures"));
    CPagesManager *pages = CPagesManager::GetInstance();
    // 599 equal characters and one digit make the 600. A generator that merely cut the names short
    // would give both pages the same file.
    const wxString stem(wxUniChar('n'), 599);
    int first = -1;
    int second = -1;
    ASSERT_EQ(pages->AddStaticPage(stem + "1", first), 0);
    ASSERT_EQ(pages->AddStaticPage(stem + "2", second), 0);
    Refresh(GetParam().mode);
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0) << web->GetServerMessage();

    const wxString out = web->GetPaths().files;
    const wxString extension = GetParam().mode == WebManager::HtmlPages ? ".html" : ".php";
    std::vector<wxString> published;
    ASSERT_EQ(pages->GetStaticPagesFileNames(published), 0);
    ASSERT_EQ(published.size(), 2u);
    for (const wxString &name : published) {
        // Only the part before the last dot is taken from the publisher's list, and the mode
        // decides the extension: a listed "x.html" is looked for as "x.php" in a server mode.
        const wxString file = name.BeforeLast('.') + extension;
        // Measured in UTF-8 bytes, extension included, since file systems commonly limit a name by
        // bytes and not by characters.
        EXPECT_LE(file.utf8_string().size(), 110u) << file;
        EXPECT_TRUE(wxFileName::FileExists(out + "/" + file)) << file;
        // The page menu of the static store links to it.
        if (GetParam().mode == WebManager::HtmlPages) {
            EXPECT_NE(TempDir::Read(out + "/index.html").find("href=\"" + file.utf8_string() + "\""), std::string::npos);
        }
    }
    EXPECT_NE(published[0], published[1]);
}

// Names without ASCII letters, and names that make one identifier: every page gets a file of its
// own, and the menu of the static store links to each.
TEST_P(RunTreeTest, EveryPageNameGivesAFileOfItsOwn)
{
    FixtureStore::Build(dir.File("pictures"));
    CPagesManager *pages = CPagesManager::GetInstance();
    // The 600 characters of the second name take two bytes each in UTF-8, 1200 in all. The last
    // two names differ only in their punctuation, so dropping it would make them one.
    for (const wxString &name : {wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8"),
                                 wxString(wxUniChar(0xE9), 600), wxString("About us!"), wxString("About us?")}) {
        int id = -1;
        ASSERT_EQ(pages->AddStaticPage(name, id), 0) << name;
    }
    Refresh(GetParam().mode);
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0) << web->GetServerMessage();

    const wxString out = web->GetPaths().files;
    const wxString extension = GetParam().mode == WebManager::HtmlPages ? ".html" : ".php";
    std::vector<wxString> published;
    ASSERT_EQ(pages->GetStaticPagesFileNames(published), 0);
    ASSERT_EQ(published.size(), 4u);
    // A set drops duplicates, so four entries left of four names means that no two pages share a
    // file.
    EXPECT_EQ(std::set<wxString>(published.begin(), published.end()).size(), 4u);
    for (const wxString &name : published) {
        const wxString file = name.BeforeLast('.') + extension;
        // BeforeLast() gives an empty text when there is no dot or nothing in front of it; either
        // would mean a page without a usable name.
        EXPECT_FALSE(name.BeforeLast('.').empty());
        EXPECT_TRUE(wxFileName::FileExists(out + "/" + file)) << file;
        if (GetParam().mode == WebManager::HtmlPages) {
            const std::string index = TempDir::Read(out + "/index.html");
            const std::string link = "href=\"" + file.utf8_string() + "\"";
            EXPECT_NE(index.find(link), std::string::npos) << link;
        }
    }
}

// A new generation mode gets its tree checked by adding a row here; the expectations above follow
// from the mode and the hosted flag.
const ModeCase kModes[] = {
    {"OwnServer", WebManager::ServerStore, false},
    {"HostingService", WebManager::HostedStore, true},
    {"HtmlPages", WebManager::HtmlPages, false},
};
INSTANTIATE_TEST_SUITE_P(Modes, RunTreeTest, ::testing::ValuesIn(kModes), NameFromField<&ModeCase::name>());

TEST_F(SiteTest, NothingRunsBeforeInit)
{
    // Init() has already run on the fixture's generator, so it is deleted and GetInstance() makes
    // a fresh one. Storing that in web keeps the fixture from holding the deleted object.
    delete web;
    web = WebManager::GetInstance();
    const wxString folder = dir.File("out");
    EXPECT_EQ(web->SetProject(Settings()), -14998);
    EXPECT_EQ(web->SaveShop(folder, -1, -1, false), -14998);
    // The refusal has to come before anything is written, so not even the target folder may
    // appear.
    EXPECT_FALSE(wxFileName::Exists(folder));
}

TEST_F(SiteTest, ASecondRunRemovesWhatItNoLongerMakes)
{
    const wxString work = web->GetShopWorkFolder();
    ASSERT_EQ(web->SaveShop(work, -1, -1, false), 0) << web->GetServerMessage();
    const wxString out = web->GetPaths().files;
    // wxPATH_MKDIR_FULL makes "old" along with "deeper", which gives the second run a nested
    // folder to remove and not just single files.
    ASSERT_TRUE(wxFileName::Mkdir(out + "/old/deeper", 0700, wxPATH_MKDIR_FULL));
    for (const char *name : {"/.hidden", "/old/deeper/page.html", "/stale.php"})
        ASSERT_TRUE(wxFile().Create(out + name));
    // A link to a folder elsewhere goes as a link; what it points to stays.
    const wxString outside = dir.File("outside");
    ASSERT_TRUE(wxFileName::Mkdir(outside, 0700));
    dir.Write("outside/keep.txt", "keep");
    ASSERT_EQ(::symlink(outside.fn_str(), (out + "/link").fn_str()), 0);

    // The same work folder again, so this run meets the first one's tree together with the strays
    // added above.
    ASSERT_EQ(web->SaveShop(work, -1, -1, false), 0) << web->GetServerMessage();
    // wxFILE_EXISTS_ANY looks at the link itself instead of its target, so a link left behind is
    // noticed even if the folder it points to were gone.
    for (const char *name : {"/.hidden", "/old", "/stale.php", "/link"})
        EXPECT_FALSE(wxFileName::Exists(out + name, wxFILE_EXISTS_ANY)) << name;
    EXPECT_TRUE(IsFolder(out + "/vtdata/images"));
    EXPECT_EQ(TempDir::Read(outside + "/keep.txt"), "keep");
}

TEST_F(SiteTest, DoneEmptiesTheWorkFoldersAndKeepsTheDataFolder)
{
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0) << web->GetServerMessage();
    const wxString data = folders.DataFolder();
    // This file lies beside the Wareloom folder, not in it: DataFolder() ends with a separator,
    // and only what is under "Wareloom" is the generator's to erase.
    ASSERT_TRUE(wxFile().Create(data + "autosave.wlm"));
    const wxString outside = dir.File("themes");
    ASSERT_TRUE(wxFileName::Mkdir(outside, 0700));
    dir.Write("themes/theme.wlt", "theme");
    // The link sits inside the folder to be emptied. Following it while deleting would take the
    // theme file outside with it.
    ASSERT_EQ(::symlink(outside.fn_str(), (data + "Wareloom/themes-link").fn_str()), 0);

    EXPECT_EQ(web->Done(), 0);
    // Checked before the count, because EntriesIn() would also give 0 if the folder itself had
    // been removed.
    EXPECT_TRUE(IsFolder(data + "Wareloom"));
    EXPECT_EQ(EntriesIn(data + "Wareloom"), 0u);
    EXPECT_TRUE(wxFileName::FileExists(data + "autosave.wlm"));
    EXPECT_EQ(TempDir::Read(outside + "/theme.wlt"), "theme");
    EXPECT_FALSE(web->IsInitialized());
}

TEST_F(SiteTest, WithoutADataFolderNoRunStartsAndDoneErasesNothing)
{
    // The data folder cannot be made under a file.
    const wxString blocker = dir.Write("file", "");
    // The data folder is looked up through XDG_DATA_HOME, and nothing can be created below a plain
    // file.
    ASSERT_EQ(::setenv("XDG_DATA_HOME", blocker.fn_str(), 1), 0);
    const wxString cwd = wxGetCwd();
    // With no data folder, a path put together from an empty text and "Wareloom" would be
    // relative. The working folder is therefore one that has a "Wareloom" with a file in it, which
    // Done() would erase if it used such a path.
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("Wareloom"), 0700));
    dir.Write("Wareloom/keep", "keep");
    EXPECT_EQ(web->GetShopWorkFolder(), "");
    // The empty work folder is refused as a target instead of being taken for the current folder.
    EXPECT_EQ(web->GeneratePaths(web->GetShopWorkFolder(), false), -14999);
    EXPECT_EQ(web->Done(), 0);
    EXPECT_EQ(TempDir::Read(dir.File("Wareloom/keep")), "keep");
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    wxSetWorkingDirectory(cwd);
}

TEST_F(SiteTest, ExportFoldersAreNamedByModeAndNeverReused)
{
    const wxString destination = dir.File("exports");
    const wxString base = destination + "/New_Shop";
    Refresh(WebManager::HtmlPages);
    // Each round finds the folders of the rounds before it: the first takes the plain name, the
    // second "(1)", the third "(2)".
    for (const wxString &expected : {base + "-html", base + "-html(1)", base + "-html(2)"}) {
        ASSERT_EQ(web->SaveShop(destination, -1, -1, true), 0);
        EXPECT_EQ(web->GetPaths().files, expected);
        EXPECT_TRUE(IsFolder(expected + "/vtdata"));
    }
    web->SetMode(WebManager::ServerStore);
    // The number depends on the full name with its mode. Three "-html" folders exist by now, yet
    // the first "-server" name is still free and gets no number.
    EXPECT_EQ(web->GetExportFolder(destination), base + "-server");
}

TEST_F(SiteTest, AFailingStepEndsTheRunAndKeepsWhatWasWritten)
{
    FixtureStore::Build(dir.File("pictures"));
    Refresh();
    skin.present = false; // the categories need the placeholder
    EXPECT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), -14999);
    // The files show how far the run came: shop and products were written before the categories
    // failed, so groups.xml must be missing.
    EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().xml + "/shop.xml"));
    EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().xml + "/products.xml"));
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().xml + "/groups.xml"));
}

TEST_F(SiteTest, AFailingStoreStepFailsTheRunAndTheTraceSaysWhy)
{
    FixtureStore::Build(dir.File("pictures"));
    // A static page whose file would overwrite the store's own start page.
    int id = -1;
    // The third value gives the page its file name, "index", which in a server store is index.php,
    // the start page's own name.
    ASSERT_EQ(CPagesManager::GetInstance()->AddPage(PageRecord(4, "Clash", "index", "", "", "<p>x</p>"), id), 0);
    Refresh();
    const wxString log = dir.File("trace.txt");
    TraceLog *trace = TraceLog::Get();
    ASSERT_EQ(trace->Start("Wareloom", log, true, true), 0);
    // The result is kept and judged later, so that the trace is stopped before its file is read.
    const int result = web->SaveShop(web->GetShopWorkFolder(), -1, -1, false);
    trace->Stop();
    TraceLog::Destroy();
    EXPECT_EQ(result, -14999);
    // The inner step is reported here, while the trace is searched below for the outer
    // GenerateServerFiles(): the failure is noted at both levels, and each text must name its own.
    EXPECT_EQ(web->GetServerStepFailure(), "Failed when calling GenerateServerTemplates()");
    EXPECT_TRUE(web->GetServerMessage().Contains("\"Clash\"")) << web->GetServerMessage();
    const std::string traced = TempDir::Read(log);
    for (const char *message : {"Failed when calling GenerateServerFiles()", "\"Clash\""})
        EXPECT_NE(traced.find(message), std::string::npos) << message;
    // The run stopped before the page could overwrite the store's start script.
    ASSERT_EQ(DecompressFileZippedToFile(GetDataArchivePath(), "root/index.php", dir.File("index.php")), 0);
    // Compared with the file in the data archive, since mere existence would not show whether the
    // page had replaced it.
    EXPECT_EQ(TempDir::Read(web->GetPaths().files + "/index.php"), TempDir::Read(dir.File("index.php")));
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().data + "/index.inc.php"));
}

TEST_F(SiteTest, AnExportCarriesTheSavedProject)
{
    FixtureStore::Build(dir.File("pictures"));
    dir.Write("Shop_files/reports.xml", "<root/>");
    dir.Write("Shop_files/stocks.xml", "<root/>");
    const wxString file = FixtureStore::Save(dir.Path());
    // Loading the saved file makes it the open project, and the export copies the project from
    // where it was saved.
    ASSERT_EQ(project->LoadProject(file), 0);
    Refresh();
    ASSERT_EQ(web->SaveShop(dir.File("exports"), -1, -1, true), 0) << web->GetServerMessage();
    const wxString copy = web->GetPaths().files + "/project_files";
    EXPECT_EQ(TempDir::Read(copy + "/Shop.wlm"), TempDir::Read(file));
    wxArrayString xml;
    wxDir::GetAllFiles(copy + "/Shop_files", &xml, "*.xml");
    EXPECT_GE(xml.size(), 3u);
    EXPECT_LE(xml.size(), 5u);
    for (const char *name : {"categories.xml", "products.xml", "reports.xml", "stocks.xml"})
        EXPECT_EQ(TempDir::Read(copy + "/Shop_files/" + name), TempDir::Read(dir.File(wxString("Shop_files/") + name)))
            << name;
}

TEST_F(SiteTest, AProjectFileThatCannotBeCopiedFailsTheExportWithoutHanging)
{
    const wxString file = FixtureStore::Save(dir.Path());
    ASSERT_EQ(project->LoadProject(file), 0);
    Refresh();
    // A FIFO in place of a catalogue file would block a reader that opened it.
    const wxString fifo = dir.File("Shop_files/reports.xml");
    // mkfifo() fails if the name is taken, so this also makes sure that saving the fixture wrote
    // no reports.xml. Mode 0600 lets the owner read it, so missing permission is not what fails
    // the export.
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    EXPECT_EQ(web->SaveShop(dir.File("exports"), -1, -1, true), -14999);
}

// Goes the way of the program's start and end: the slots are set, Init() calls on them, a store is
// made and Done() clears up. The singletons are made by hand here, so the test also deletes them
// itself.
TEST(WebManagerSlotTest, TheCoreInitialisesTheGeneratorAndDeletesItWithItsWorkFolders)
{
    ConfigFolders folders;
    CUndoRedoManager::GetInstance()->Init();
    ASSERT_TRUE(ConfigWLM::GetInstance()->OpenSettings());
    WebManagerSlot slot;
    StyleManagerSlot themes;
    CCore *core = CCore::GetInstance();
    // Both slots are set before Init(), which uses them to initialise the generator. The core gets
    // only their addresses, so they have to live until it is deleted below.
    core->SetSlot(CoreSlot::Web, &slot);
    core->SetThemeSlot(&themes);
    ASSERT_EQ(core->Init(), 0) << core->GetLastError();
    // As the start-up does once the main window is shown.
    ASSERT_EQ(StyleManager::GetInstance()->Init(), 0);
    ASSERT_TRUE(StartInterfaceLanguage());
    WebManager *web = WebManager::GetInstance();
    EXPECT_TRUE(web->IsInitialized());
    // Every run is handed the open project first.
    ShopSettingsRecord project;
    ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), 0);
    ProjectManager::GetInstance()->GetProject(project);
    ASSERT_EQ(web->SetProject(project), 0);
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0) << web->GetServerMessage();
    // The core deletes the generator here, so web must not be used again until it is fetched anew.
    core->Done();
    EXPECT_EQ(EntriesIn(folders.DataFolder() + "Wareloom"), 0u);
    EXPECT_FALSE(StyleManager::GetInstance()->IsInitialised()); // the core deleted the one it made
    // The next generator is a new one, not initialised.
    web = WebManager::GetInstance();
    EXPECT_FALSE(web->IsInitialized());
    // Asking for an instance after Done() made new ones, of the generator just above and of the
    // style manager in the check before it. Nobody else deletes these.
    delete web;
    delete StyleManager::GetInstance();
    delete core;
    delete CUndoRedoManager::GetInstance();
    ConfigWLM::DeleteInstance();
}

} // namespace
