// The server store's page templates and page scripts, on an archive whose stylesheets write their
// parameters: which files come in which order from which theme template, the version line on
// top, and the pages that would overwrite the store's own files.
#include "ServerStoreFixture.h"

#include "foundation/TextFileLines.h"
#include "support/CaseName.h"

#include <fstream>
#include <functional>

namespace {

// Checks the page templates and page scripts made from the theme's templates by the archive's
// stylesheets. Those stylesheets write the root element's name and their parameters, so one line
// of output shows which template and which values a file was made from. Pages are added first,
// then Prepare saves them with the theme files, and then GenerateServerTemplates runs. Later tests
// run it twice, to see when a finished template is kept and when it is made again, and give pages
// names that clash with the store's own files.
class ServerTemplates : public ServerStoreTest
{
protected:
    void SetUp() override
    {
        ServerStoreTest::SetUp();
        MakeArchive();
        pages = CPagesManager::GetInstance();
    }

    // Returns the id that the manager gave, for use in expected texts. The check is an EXPECT
    // because ASSERT macros work only in functions returning void; after a failure the test goes
    // on with whatever id holds, which starts as -1.
    int AddPage(int type, const wxString &name, const wxString &file)
    {
        int id = -1;
        EXPECT_EQ(pages->AddPage(PageRecord(type, name, file, "", "", "<p>x</p>"), id), 0);
        return id;
    }

    std::vector<wxString> Lines(const wxString &relative) const
    {
        return ReadTextFileLines(web->GetPaths().files + "/" + relative);
    }

    CPagesManager *pages = nullptr;
};

// Stands on top of each generated file, followed by "\\r\\n". The tests compare it exactly, so a
// change of this text in the generator must be made here too.
const char *const kVersion = "<?php /** @version $Revision: 4296$ */ ?>";

// The home page is added before the other page and before Prepare, which saves the page list for
// the run. The id of "About us" is taken from AddPage instead of being assumed.
TEST_F(ServerTemplates, WritesEachPageTypesFilesInMenuOrderWithTheVersionLine)
{
    ASSERT_EQ(pages->AddHomePage(), 0);
    const int about = AddPage(4, "About us", "about");
    Prepare(WebManager::ServerStore);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();

    // The word before "page=" is the root element of the input. Theme templates have their kind as
    // root, so "root" for "about.php" shows that it is made from another document, while
    // "about.inc.php" comes from the static page template. "steps=" joins four parameters:
    // "steps=1" says that a 1 was passed, but not in which of them, and an empty end says that
    // none held text.
    const std::pair<const char *, wxString> files[] = {
        {"vtdata/data/group.inc.php", "group page=none pro=0 steps="},
        {"vtdata/data/product.inc.php", "detail page=none pro=0 steps="},
        {"vtdata/data/index.inc.php", "home page=1 pro=0 steps="},
        {"vtdata/data/catpage.inc.php", "categorypage page=2 pro=0 steps="},
        {"vtdata/data/cart.inc.php", "cart page=3 pro=0 steps=1"},
        {"vtdata/data/cart_pp_1.inc.php", "cart page=3 pro=0 steps=1"},
        {"vtdata/data/cart_pp_2.inc.php", "cart page=3 pro=0 steps=1"},
        {"vtdata/data/cart_authnet_1.inc.php", "cart page=3 pro=0 steps=1"},
        {"vtdata/data/paymentdetails.inc.php", "ppdetail page=none pro=0 steps=1"},
        {"vtdata/data/paymentfinal.inc.php", "ppfinal page=none pro=0 steps=1"},
        {"about.php", wxString::Format("root page=%d pro=0 steps=", about)},
        {"vtdata/data/about.inc.php", wxString::Format("staticpage page=%d pro=0 steps=", about)},
    };
    for (const auto &[file, text] : files) {
        EXPECT_EQ(Content(file), wxString(kVersion) + "\r\n" + text) << file;
    }
    // An own-server store gets a file for each static page and no shared template; the next test
    // expects the opposite file for a hosted store.
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().data + "/staticpage.inc.php"));
    std::vector<wxString> progress = Progress();
    // Pages the shop owner added are reported after the built-in ones.
    EXPECT_EQ(progress.back(), "Generating page: About us");
}

TEST_F(ServerTemplates, ACatalogueHasNoCartFilesAndAHostedStoreItsStaticPageTemplate)
{
    ChangeSettings([](ShopSettingsRecord &s) { s.iscatalog = true; }, WebManager::HostedStore);
    Prepare(WebManager::HostedStore);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
    for (const char *cart : {"cart", "cart_pp_1", "cart_pp_2", "cart_authnet_1", "paymentdetails", "paymentfinal"})
        EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().data + "/" + cart + ".inc.php")) << cart;
    // For the hosted store's shared template the page parameter is a piece of PHP instead of a
    // number, since one file serves all static pages.
    EXPECT_EQ(Content("vtdata/data/staticpage.inc.php"),
              wxString(kVersion) + "\r\nstaticpage page=$page[\"id\"]; pro=0 steps=");
}

TEST_F(ServerTemplates, TheInterfaceLanguageChoosesTheTemplatesFolder)
{
    for (const char *language : {"German", "Spanish"}) {
        ASSERT_EQ(CLanguageManager::GetInstance()->ChangeLanguage(language), 0);
        // Prepare runs again in each turn, after the language change. The second check of each
        // turn makes sure that the template is not also written to the plain data folder, where
        // the English one would go.
        Prepare(WebManager::ServerStore);
        ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
        const wxString code = wxString(language) == "German" ? "de" : "es";
        EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().data + "/" + code + "/group.inc.php")) << language;
        EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().data + "/group.inc.php")) << language;
    }
}

TEST_F(ServerTemplates, AThemeWithoutACategoryPageMakesNone)
{
    // With false, Prepare leaves the style's category page empty and writes no file for it. That
    // must skip "catpage.inc.php" alone, with the cart template still made.
    Prepare(WebManager::ServerStore, false);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().data + "/catpage.inc.php"));
    EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().data + "/cart.inc.php"));
}

// A missing static page template is accepted as long as only static pages need it: they are
// skipped, and so is the search template. Once a home page exists, the same theme makes the run
// fail. The first page stays in the list for the second half, so the home page is the only
// difference.
TEST_F(ServerTemplates, WithoutAStaticPageTemplateStaticPagesGetNothingAndTheHomePageFails)
{
    AddPage(4, "About us", "about");
    Prepare(WebManager::ServerStore, true, false);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().files + "/about.php"));
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().data + "/search.inc.php"));
    ASSERT_EQ(pages->AddHomePage(), 0);
    Prepare(WebManager::ServerStore, true, false);
    EXPECT_EQ(web->GenerateServerTemplates(), -14999);
}

// The file names on disk carry the escaped form: "tea&cake" gives "tea&amp;cake.php" and
// "tea&amp;cake.inc.php".
TEST_F(ServerTemplates, APageNamedAfterAnAmpersandKeepsItEscaped)
{
    AddPage(4, "Tea & Cake", "tea&cake");
    Prepare(WebManager::ServerStore);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
    EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().files + "/tea&amp;cake.php"));
    EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().data + "/tea&amp;cake.inc.php"));
}

// Pages named like the store's own files or like each other, in any case, get file names of their
// own: the run writes them all instead of stopping, and no two page files differ only in case.
TEST_F(ServerTemplates, PagesNamedLikeTheStoresFilesOrEachOtherInAnyCaseGetFileNamesOfTheirOwn)
{
    // The first three differ only in case, the next two in case and in a space against an
    // underscore. The rest match names the store itself uses, such as "cart.php" or
    // "servicepp.php".
    const std::vector<const char *> names{"About", "about", "ABOUT", "About_us", "about us", "Cart", "Index",
                                          "viewitem", "controller", "transactionlog", "router", "searchproducts",
                                          "servicepp"};
    for (const char *name : names) {
        int id = -1;
        ASSERT_EQ(pages->AddStaticPage(name, id), 0) << name;
    }
    // The same pages must work in both modes, so the names given when the pages were added may not
    // depend on the mode.
    for (WebManager::GenerationMode mode : {WebManager::ServerStore, WebManager::HostedStore}) {
        Prepare(mode);
        ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
        for (const wxString &folder : {web->GetPaths().files, web->GetPaths().data}) {
            wxArrayString files;
            // Without wxDIR_DIRS the search does not go into subfolders, so each folder is checked
            // by itself. The same name may therefore occur once in each of the two.
            wxDir::GetAllFiles(folder, &files, "*.php", wxDIR_FILES);
            std::set<wxString> seen;
            for (const wxString &file : files)
                EXPECT_TRUE(seen.insert(file.Lower()).second) << file;
        }
        // Looks for the file name the manager stored, which may differ from the page's name after
        // a clash. Type 4 is the type that the tests use for static pages.
        for (const auto &[id, page] : pages->GetPages()) {
            if (page.type == 4) {
                EXPECT_TRUE(wxFileName::FileExists(web->GetPaths().files + "/" + page.filename + ".php")) << page.name;
            }
        }
    }
}

// A run whose theme templates, stylesheets and parameters are those of the run before finds the
// templates made: it transforms nothing (no draft is made) and leaves each as it was.
TEST_F(ServerTemplates, ARunWithTheSameInputsTransformsNothingAgain)
{
    Prepare(WebManager::ServerStore);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
    // The draft serves as a marker: a run that transforms leaves it in the XML folder. Once it is
    // deleted, its absence after the second run shows that nothing was transformed.
    const wxString draft = web->GetPaths().xml + "/template.draft";
    ASSERT_TRUE(wxFileName::FileExists(draft));
    ASSERT_TRUE(wxRemoveFile(draft));
    const wxString group = Content("vtdata/data/group.inc.php");

    // Prepare writes the theme templates again with the same bytes, so a newly written file with
    // unchanged content must not count as a change.
    Prepare(WebManager::ServerStore);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
    EXPECT_FALSE(wxFileName::FileExists(draft));
    EXPECT_EQ(Content("vtdata/data/group.inc.php"), group);
}

// What changes between two runs, and what the group page's template must then hold.
struct TemplateChange
{
    const char *name;
    // Takes the base fixture, because ChangedTemplateInput is declared only after this struct. The
    // functions in the table cast back to it.
    std::function<void(ServerTemplates &)> change;
    const char *expected;
};

// Holds the changes that the table applies between two runs. The helpers are public because the
// table's lambdas are not members of the class and could not call protected ones.
class ChangedTemplateInput : public ServerTemplates, public ::testing::WithParamInterface<TemplateChange>
{
public:
    void WriteFile(const wxString &path, const std::string &bytes) const
    {
        std::ofstream(path.utf8_string(), std::ios::binary | std::ios::trunc) << bytes;
    }
    void ThemeTemplate(const std::string &bytes) const
    {
        WriteFile(web->GetPaths().templates + "/group.xhtml", bytes);
    }
    wxString Output() const { return web->GetPaths().data + "/group.inc.php"; }
    // Replaces every byte with an x and keeps the length, counted in UTF-8 bytes. A check of the
    // file's size alone would take the spoiled template for the finished one.
    void SpoilOutput() const { WriteFile(Output(), std::string(Content("vtdata/data/group.inc.php").utf8_string().size(), 'x')); }
    void RemoveOutput() const { ASSERT_TRUE(wxRemoveFile(Output())); }
    // Exchanges the reader stylesheet only and keeps the other entries. The new one ignores its
    // input and writes "other", a text that no run with the first archive produces.
    void OtherStylesheets()
    {
        std::vector<TestZipEntry> entries = ServerArchiveEntries();
        for (TestZipEntry &entry : entries)
            if (entry.name == "TemplateGen/phpReader.xslt")
                entry.bytes = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                              "<xsl:output method=\"text\"/><xsl:template match=\"/\">other</xsl:template>"
                              "</xsl:stylesheet>";
        web->SetDataArchive(archive.Write("Other.dat", MakeTestZip(entries)));
    }
};

// The first run makes the template and its text is checked, so that a wrong result at the end can
// be put down to the change. The second run must then notice the change and make the template
// again.
TEST_P(ChangedTemplateInput, IsMadeAgain)
{
    Prepare(WebManager::ServerStore);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
    ASSERT_EQ(Content("vtdata/data/group.inc.php"), wxString(kVersion) + "\r\ngroup page=none pro=0 steps=");
    // Prepare must come before the change: it writes "group.xhtml" again and would undo the theme
    // change.
    Prepare(WebManager::ServerStore);
    GetParam().change(*this);
    ASSERT_EQ(web->GenerateServerTemplates(), 0) << web->GetServerMessage();
    EXPECT_EQ(Content("vtdata/data/group.inc.php"), wxString(kVersion) + "\r\n" + GetParam().expected);
}

// A changed input must show its new text, while a spoiled or removed output must come back with
// the old one. Giving the group template the root element "detail" thus yields "detail page=none".
// The casts hold because the test passes itself, a ChangedTemplateInput, to the function.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedTemplateInput,
    ::testing::Values(
        TemplateChange{"TheThemeTemplate", [](ServerTemplates &t) {
                           static_cast<ChangedTemplateInput &>(t).ThemeTemplate("<detail/>");
                       }, "detail page=none pro=0 steps="},
        TemplateChange{"TheTemplateEditedAtTheSameSize", [](ServerTemplates &t) {
                           static_cast<ChangedTemplateInput &>(t).SpoilOutput();
                       }, "group page=none pro=0 steps="},
        TemplateChange{"TheTemplateRemoved", [](ServerTemplates &t) {
                           static_cast<ChangedTemplateInput &>(t).RemoveOutput();
                       }, "group page=none pro=0 steps="},
        TemplateChange{"TheStylesheetsOfAnotherArchive", [](ServerTemplates &t) {
                           static_cast<ChangedTemplateInput &>(t).OtherStylesheets();
                       }, "other"}),
    [](const ::testing::TestParamInfo<TemplateChange> &info) { return std::string(info.param.name); });

class ReservedPageName : public ServerTemplates, public ::testing::WithParamInterface<const char *>
{
};

// AddPage takes the file name as given, whereas AddStaticPage in the test above ends up with names
// that do not clash. The message must quote the page's name, not its file name, and the missing
// group template shows that the clash was found before that file was written.
TEST_P(ReservedPageName, StopsBeforeWritingAndNamesThePage)
{
    AddPage(4, "Clash", GetParam());
    Prepare(WebManager::ServerStore);
    EXPECT_EQ(web->GenerateServerTemplates(), -14999);
    EXPECT_TRUE(web->GetServerMessage().Contains("\"Clash\"")) << web->GetServerMessage();
    EXPECT_FALSE(wxFileName::FileExists(web->GetPaths().data + "/group.inc.php"));
}

// Some names clash in the output folder, as "config.inc" does with "config.inc.php", others in the
// data folder, as "group" does with "group.inc.php". "Cart_PP_1" shows that case is ignored, and
// "staticpage" is refused even though this mode writes no such template. CaseName builds the test
// names, since a dot may not stand in one.
INSTANTIATE_TEST_SUITE_P(Names, ReservedPageName,
                         ::testing::Values("index", "cart", "controller", "config.inc", "group", "product", "catpage",
                                           "staticpage", "viewitem", "Cart_PP_1", "search"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return CaseName(info.param); });

} // namespace
