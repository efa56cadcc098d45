// The store as static HTML pages: a whole run with the default theme, and the preview that opens a
// page of it in a browser.
#include "SiteFixture.h"
#include "StorePageChecks.h"

#include "catalogue/PagesManager.h"
#include "foundation/PageRecord.h"
#include "support/EnvVar.h"
#include "support/FixtureStore.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompt.h"

#include <wx/dir.h>
#include <wx/file.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// Lists the bare names of the files directly in the folder; without wxDIR_DIRS in the flags the
// search does not go down into subfolders. A folder that cannot be opened gives an empty list just
// like one without a match, so a test that loops over the result has to check first that it is not
// empty.
std::vector<wxString> FilesIn(const wxString &folder, const wxString &pattern)
{
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, pattern, wxDIR_FILES);
    std::vector<wxString> names;
    for (const wxString &f : found)
        names.push_back(wxFileName(f).GetFullName());
    // A directory is read in no fixed order; sorted names can be compared with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

class HtmlRun : public SiteTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the store is built, and only then does Refresh choose
        // the HTML mode, so that a test can call SaveShop straight away.
        SiteTest::SetUp();
        FixtureStore::Build(dir.File("pictures"));
        Refresh(WebManager::HtmlPages);
    }
    // SaveShop is handed the work folder, but its pages end up one level below, in shop_files. All
    // checks on written files go through this path.
    wxString Output() const { return web->GetShopWorkFolder() + "/shop_files"; }
};

TEST_F(HtmlRun, WritesAPageForEveryCategoryAndProductOfTheStoreWithTheThemeBesideThem)
{
    // The two -1 stand for category and product and ask for the whole store; 0 means success.
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
    const wxString out = Output();
    // The whole list is compared, so a page too many fails as surely as a missing one. The names
    // have to stand in sorted order, as FilesIn returns them. These 11 pages are also the base
    // number for the count in the test of clashing page names.
    EXPECT_EQ(FilesIn(out, "*.html"),
              (std::vector<wxString>{"cart.html", "category.html", "group0.html", "group1.html",
                                     "group2.html", "index.html", "ppdetail.html", "ppfinal.html", "product10.html",
                                     "product11.html", "product12.html"}));
    EXPECT_EQ(FilesIn(out + "/vtdata/template", "*").size(), 8u);
    for (const char *file : {"css/default_ie.css", "js/colorbox.js", "vtdata/js/jquery.js", "vtdata/js/shop.js",
                             "vtdata/images/imageMain_0_10.jpg"})
        EXPECT_TRUE(wxFileName::FileExists(out + "/" + file)) << file;
    // Whatever lies below the output folder is part of the finished store, so this folder must be
    // gone once a run has succeeded.
    EXPECT_FALSE(wxFileName::DirExists(out + "/tempXML"));
    for (const wxString &page : FilesIn(out, "*.html")) {
        EXPECT_TRUE(XmllintReads(out + "/" + page)) << page;
        const std::string html = TempDir::Read(out + "/" + page);
        // The escape \x01 ends before the p, which is no hex digit: the second password holds a
        // control byte followed by "pw".
        for (const char *secret : {"pa'ss", "secret\x01pw", "keypass"})
            EXPECT_EQ(html.find(secret), std::string::npos) << page << " holds " << secret;
    }
}

// A browser would run any of these addresses in the store's own pages: none becomes the home link.
TEST_F(HtmlRun, OnlyWebAddressesBecomeTheHomeLink)
{
    // The scheme is varied by a leading space, mixed case, and a tab or control byte in its
    // middle, because browsers ignore case, leading blanks and tabs when they read an address.
    // Every entry contains "alert(1)", the text searched for below; a new entry needs it too, or
    // its check proves nothing.
    for (const char *website : {"javascript:alert(1)", " JavaScript:alert(1)", "java\tscript:alert(1)",
                                "java\x01script:alert(1)", "data:text/html,alert(1)", "vbscript:alert(1)"}) {
        SCOPED_TRACE(website);
        ChangeSettings([&](ShopSettingsRecord &s) {
            s.homepageoption = 2;
            s.website = website;
        }, WebManager::HtmlPages);
        ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
        const std::vector<wxString> pages = FilesIn(Output(), "*.html");
        // Without this check a run that wrote no page would pass, as the loop below would have
        // nothing to look at.
        ASSERT_FALSE(pages.empty());
        for (const wxString &page : pages)
            EXPECT_EQ(TempDir::Read(Output() + "/" + page).find("alert(1)"), std::string::npos) << page;
    }
    // The accepted forms: an absolute address with a query, a scheme in capitals, and a relative
    // path without any scheme. The search is case-sensitive, so the address must come out spelled
    // as the owner typed it.
    for (const char *website : {"https://shop.example/?a=1", "HTTP://shop.example/", "../start.html"}) {
        ChangeSettings([&](ShopSettingsRecord &s) {
            s.homepageoption = 2;
            s.website = website;
        }, WebManager::HtmlPages);
        ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
        const std::string index = TempDir::Read(Output() + "/index.html");
        wxString href = "href=\"" + wxString(website) + "\"";
        // An ampersand inside an attribute is written as an entity, so the expected text is
        // escaped the same way before the search.
        href.Replace("&", "&amp;");
        EXPECT_NE(index.find(href.utf8_string()), std::string::npos) << website;
    }
}

// A page whose file name a page of the run itself has stops the run, with a message that names it.
TEST_F(HtmlRun, APageOfAFileNameTheStoreUsesStopsTheRunNamed)
{
    // One name belongs to a fixed page of the store, the other to the page of a product.
    for (const char *file : {"cart", "product10"}) {
        SCOPED_TRACE(file);
        int id = -1;
        // AddPage takes the file name as given, so the clash survives until the run.
        // AddStaticPage, used in the next test, gives such a page another file name instead.
        ASSERT_EQ(CPagesManager::GetInstance()->AddPage(PageRecord(4, wxString("Clash ") + file, file, "", "", ""), id), 0);
        Refresh(WebManager::HtmlPages);
        EXPECT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), -14999);
        // The message quotes the page's name, not its file name: for the first round that is
        // "Clash cart" in double quotes.
        EXPECT_TRUE(web->GetServerMessage().Contains(wxString("\"Clash ") + file + "\"")) << web->GetServerMessage();
        // The page is removed so that the second round meets only its own clash; a leftover "Clash
        // cart" could stop that run first.
        ASSERT_EQ(CPagesManager::GetInstance()->RemovePage(id), 0);
    }
}

// Pages named like the run's own pages or like each other, in any case, get file names of their own:
// the run writes them all, and no two of its pages differ only in case, as a server that does not
// tell case would keep one of them.
TEST_F(HtmlRun, PagesNamedLikeTheStoresPagesOrEachOtherInAnyCaseGetFileNamesOfTheirOwn)
{
    const std::vector<const char *> names{"About", "about", "ABOUT", "About_us", "about us", "Index", "Cart",
                                          "CATEGORY", "Product11", "product10", "group0", "ppdetail", "PPFinal"};
    for (const char *name : names) {
        int id = -1;
        ASSERT_EQ(CPagesManager::GetInstance()->AddStaticPage(name, id), 0) << name;
    }
    Refresh(WebManager::HtmlPages);
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0) << web->GetServerMessage();
    const std::vector<wxString> files = FilesIn(Output(), "*.html");
    std::set<wxString> seen;
    // insert reports false in second when the lower-case name is already in the set, which is how
    // two names that differ only in case are caught.
    for (const wxString &file : files)
        EXPECT_TRUE(seen.insert(file.Lower()).second) << file;
    // The 11 pages of the plain store and one for each of the 13 names make 24. The count also
    // catches a page that overwrote another, which the set of names cannot show.
    EXPECT_EQ(files.size(), 11 + names.size());
}

TEST_F(HtmlRun, ACatalogueGetsNoCartOrPaymentPages)
{
    ChangeSettings([](ShopSettingsRecord &s) { s.iscatalog = true; }, WebManager::HtmlPages);
    ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
    for (const char *page : {"cart.html", "ppdetail.html", "ppfinal.html"})
        EXPECT_FALSE(wxFileName::FileExists(Output() + "/" + page)) << page;
    // Shows that the run did write the store; the absent files above would prove nothing after an
    // empty run.
    EXPECT_TRUE(wxFileName::FileExists(Output() + "/product10.html"));
}

TEST_F(HtmlRun, WithoutAThemeTheRunStopsAtTheGenerators)
{
    // The theme package is deleted before Refresh, so the run starts with the default theme
    // already gone.
    ASSERT_TRUE(wxRemoveFile(themes.File("Pro Themes - 1024px/Tessaly.wlt")));
    Refresh(WebManager::HtmlPages);
    EXPECT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), -14999);
    EXPECT_TRUE(FilesIn(Output(), "*.html").empty());
}

namespace {
// The store of the owner's texts with the home page a page of its own; the static page's file.
wxString WriteOwnersStore(const std::function<void()> &save, wxString &home)
{
    StorePageChecks::AddOwnersTexts();
    CPagesManager *pages = CPagesManager::GetInstance();
    std::map<int, PageRecord> all = pages->GetPages();
    // A home page, type 0, is added only when the store has none, so the loop below finds one to
    // fill either way.
    if (std::none_of(all.begin(), all.end(), [](const auto &p) { return p.second.type == 0; })) {
        EXPECT_EQ(pages->AddHomePage(), 0);
    }
    wxString workshop;
    for (const auto &[id, page] : pages->GetPages()) {
        if (page.type == 0) {
            EXPECT_EQ(pages->SetContentById(id, "<p>Welcome to the kiln</p>"), 0);
            // File names are kept without their extension, so callers append ".html". Both names
            // stay empty when no page matches.
            home = page.filename;
        }
        if (page.name == StorePageChecks::kPageName)
            workshop = page.filename;
    }
    // The run comes last, after the texts are in place. An ASSERT that fails inside the callback
    // leaves only the callback, so this function still returns a file name.
    save();
    return workshop;
}
} // namespace

TEST_F(HtmlRun, EveryPageShowsWhatTheOwnerWroteToEveryVisitor)
{
    ChangeSettings([](ShopSettingsRecord &s) {
        s.homepageoption = 1;
        s.showaddcart = true;
    }, WebManager::HtmlPages);
    wxString home;
    const wxString workshop = WriteOwnersStore([&] {
        ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
    }, home);
    const wxString out = Output();
    const auto page = [&](const wxString &name) { return TempDir::Read(out + "/" + name); };
    ASSERT_FALSE(workshop.empty());
    ASSERT_FALSE(home.empty());
    const std::string shown = page(workshop + ".html");
    // Every element is spelled as std::string, because the loop over a braced list needs one
    // common type.
    for (const std::string &expected :
         {std::string(StorePageChecks::kContent),
          std::string("<meta name=\"description\" content=\"") + StorePageChecks::kPageDescriptionShown + "\"",
          std::string("<meta name=\"keywords\" content=\"workshop, kiln\"")})
        EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\nin\n" << shown;
    EXPECT_NE(page(home + ".html").find("<p>Welcome to the kiln</p>"), std::string::npos);
    const std::string cup = page("product10.html");
    for (const std::string &expected :
         {std::string("<meta name=\"description\" content=\"") + StorePageChecks::kCupDescriptionShown + "\"",
          std::string("<meta name=\"keywords\" content=\"cup, tea\""), std::string("Weight: 1.250 kg"),
          std::string("In stock: 7"), std::string("src=\"vtdata/images/imageMain_0_10.jpg\"")})
        EXPECT_NE(cup.find(expected), std::string::npos) << expected << "\nin\n" << cup;
    // Neither flag set: neither shown.
    const std::string espresso = page("product11.html");
    EXPECT_EQ(espresso.find("wl-weight"), std::string::npos);
    EXPECT_EQ(espresso.find("wl-stock"), std::string::npos);
    EXPECT_NE(page("group0.html").find("<meta name=\"description\" content=\"Cups\""), std::string::npos);

    StorePageChecks::KeepForAudit(out, "html");
    const std::vector<wxString> all = FilesIn(out, "*.html");
    // The 11 pages of the plain store and at least one more from the owner.
    ASSERT_GE(all.size(), 12u);
    TempDir checked;
    for (const wxString &name : all)
        StorePageChecks::ExpectSoundPage(name.utf8_string(), page(name), checked.File("page.html"));
}

TEST_F(HtmlRun, EveryPageTypeFitsAPhoneWithTheProductsTitlePriceAndAddToCart)
{
    // The add-to-cart button looked for on the product page depends on this setting.
    ChangeSettings([](ShopSettingsRecord &s) { s.showaddcart = true; }, WebManager::HtmlPages);
    wxString home;
    const wxString workshop = WriteOwnersStore([&] {
        ASSERT_EQ(web->SaveShop(web->GetShopWorkFolder(), -1, -1, false), 0);
    }, home);
    const wxString out = Output();
    const std::vector<std::string> heading{"h1"};
    // One list covers the page types that need only a heading; the product page is checked
    // separately below for its price, option and button as well.
    for (const wxString &name : {wxString("index.html"), wxString("group0.html"), wxString("category.html"),
                                 wxString("cart.html"), wxString("ppdetail.html"), workshop + ".html"})
        StorePageChecks::ExpectFitsPhone(name.utf8_string(), out, TempDir::Read(out + "/" + name), heading);
    StorePageChecks::ExpectFitsPhone("product10.html", out, TempDir::Read(out + "/product10.html"),
                                     {"h1", ".wl-price", ".wl-option select", ".wl-add-to-cart button"});
}

class Preview : public HtmlRun
{
protected:
    void SetUp() override
    {
        HtmlRun::SetUp();
        // Two browsers of the user's own and none of the machine's.
        const wxString apps = folders.Root().File("data/applications");
        ASSERT_TRUE(wxFileName::Mkdir(apps, 0700, wxPATH_MKDIR_FULL));
        const auto entry = [&](const wxString &id, const wxString &exec) {
            // The temporary wxFile closes at the end of the statement, so the entry is complete on
            // disk before Init runs.
            wxFile(apps + "/" + id + ".desktop", wxFile::write)
                .Write("[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec + "\nCategories=Network;WebBrowser;\n");
        };
        entry("a-first", "/opt/first/browser %u");
        // The quotes keep a path with a space as one argument, and %U marks where the page goes.
        entry("b-second", "\"/opt/second browser/run\" --new-window %U");
        ASSERT_EQ(web->Init(), 0);
        std::vector<BrowserEntry> browsers;
        web->GetBrowsers(browsers);
        // The preview cases use 0 and 1 as positions in this list, so exactly these two browsers
        // must be found.
        ASSERT_EQ(browsers.size(), 2u);
    }
    wxString Page(const wxString &name) const { return Output() + "/" + name; }

    // As a member this is set before SetUp runs, and so before Init looks for browsers; the
    // machine's own entries stay out of the list.
    EnvVar systemApps{"XDG_DATA_DIRS", "/nonexistent"};
    RecordingLauncher launcher;
};

TEST_F(Preview, OneProductWritesOnlyItsPageAndTheChosenBrowserOpensItWhole)
{
    // Only 0 and 1 name a browser. No choice (-1), the first position past the list (2) and one
    // far beyond it (10) all fall back to xdg-open.
    const struct
    {
        int browser;
        std::vector<wxString> argv; // before the page
    } cases[] = {
        {-1, {"xdg-open"}},
        {0, {"/opt/first/browser"}},
        {1, {"/opt/second browser/run", "--new-window"}},
        {2, {"xdg-open"}},
        {10, {"xdg-open"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.browser);
        // The launcher lives for the whole test, so the start of the previous case has to be
        // cleared.
        launcher.started.clear();
        ASSERT_EQ(web->PreviewShop(c.browser, FixtureStore::kCups, FixtureStore::kTeaCup), 0);
        EXPECT_EQ(FilesIn(Output(), "*.html"), std::vector<wxString>{"product10.html"});
        // The page is added as one last argument. For browser 1 this gives the program path,
        // "--new-window" and the full path of product10.html, and there must be exactly one such
        // start.
        std::vector<wxString> expected = c.argv;
        expected.push_back(Page("product10.html"));
        EXPECT_EQ(launcher.started, std::vector<std::vector<wxString>>{expected});
    }
}

TEST_F(Preview, TheWholeStoreOpensTheStartPage)
{
    ASSERT_EQ(web->PreviewShop(-1, -1, -1), 0);
    EXPECT_TRUE(wxFileName::FileExists(Page("group0.html")));
    EXPECT_EQ(launcher.started, (std::vector<std::vector<wxString>>{{"xdg-open", Page("index.html")}}));
}

TEST_F(Preview, APageThatWasNotWrittenIsNeverOpened)
{
    // Filled in since it was last empty: the previous state tells.
    ProductRecord refilled;
    refilled.id = 15;
    refilled.title = "Refilled";
    refilled.sku = "RF";
    refilled.status = 1;
    refilled.prevstatus = 3;
    refilled.flags |= ProductRecord::kUploaded;
    ASSERT_EQ(CProductManager::GetInstance()->AddProduct(FixtureStore::kPlates, 15, refilled), 0);
    ScriptedPrompt prompt({UserPrompt::Ok});
    // The incomplete product asks the user once and gives 1, whereas the products the run lacks
    // give a negative result.
    EXPECT_EQ(web->PreviewShop(-1, FixtureStore::kPlates, 15), 1);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].Find("not fully defined"), wxNOT_FOUND);
    EXPECT_LT(web->PreviewShop(-1, FixtureStore::kPlates, 99), 0);
    // Neither published nor complete, so the run's products lack them.
    EXPECT_LT(web->PreviewShop(-1, FixtureStore::kPlates, FixtureStore::kPlate), 0);
    EXPECT_LT(web->PreviewShop(-1, FixtureStore::kPlates, FixtureStore::kSidePlate), 0);
    // Checked after all four previews, so a start or a page left by any of them would show here.
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(FilesIn(Output(), "*.html").empty());
}
} // namespace
