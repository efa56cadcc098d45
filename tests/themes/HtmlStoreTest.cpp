// A whole HTML store written with Tessaly from a store's XML files: the pages that belong to it,
// valid, linking only files inside the store.
#include "ThemesFixture.h"

#include "foundation/DataArchive.h"
#include "foundation/ResultCodes.h"
#include "themes/HtmlPages.h"
#include "themes/ThemeFiles.h"
#include "support/HeadlessChromium.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>

namespace {
// Both values that must stay private end in "SECRET", so that one search of a page finds either.
// The header content and footer bring links of the shop's own: relative ones, which must lead to
// files of the store, and an https one, which the link check passes over.
const char *const kShop =
    "<root><shop><name><![CDATA[Fixture Shop &amp; Co]]></name><currencysymbol><![CDATA[\xe2\x82\xac]]></currencysymbol>"
    "<showaddcart>1</showaddcart><keypass>KEYPASS-SECRET</keypass>"
    "<paypal><paypalpassword>GATEWAY-SECRET</paypalpassword></paypal>"
    "<headercontent><![CDATA[<!--[if IE 7]><link rel=\"stylesheet\" type=\"text/css\" href=\"css/default_ie.css\" /><![endif]-->"
    "<script type=\"text/javascript\" src=\"vtdata/js/jquery.js\"></script>"
    "<script type=\"text/javascript\" src=\"js/colorbox.js\"></script>"
    "<script type=\"text/javascript\" src=\"vtdata/js/shop.js\"></script>]]></headercontent>"
    "<footer><![CDATA[<p>It's \"ours\" <a href=\"https://example.com/\">elsewhere</a></p>]]></footer></shop></root>";
// Category 1 lies below category 0 and has no product in kProducts. Its name is escaped twice
// because it stands outside CDATA: once parsed it reads "Empty &amp; &lt;Jugs&gt;", the same
// escaped form that the CDATA texts hold directly.
const char *const kGroups =
    "<root><group><name>Cups</name><id>0</id><parentid>-1</parentid><content><![CDATA[<p>Fine cups</p>]]></content></group>"
    "<group><name>Empty &amp;amp; &amp;lt;Jugs&amp;gt;</name><id>1</id><parentid>0</parentid></group></root>";
// Prices are whole hundredths: 1999 is shown as 19.99. Product 7 is starred and shown in its
// category; product 9 carries neither flag, yet it must get a page too.
const char *const kProducts =
    "<root><product><information><title><![CDATA[Tea cup &amp; saucer &lt;b&gt; \xce\xa9]]></title>"
    "<isstarred>1</isstarred><showincategory>1</showincategory></information><pricing><yourprice>1999</yourprice>"
    "</pricing><extraoptions><option><label>Size</label><items><item><label>Small</label><price>0</price><id>0</id>"
    "</item></items></option></extraoptions><internal><id>7</id><groupid>0</groupid></internal>"
    "<images><main><full>vtdata/images/full7.png</full><small>vtdata/images/small7.png</small></main></images>"
    "</product><product><information><title>Hidden mug</title></information><pricing><yourprice>5</yourprice></pricing>"
    "<internal><id>9</id><groupid>0</groupid></internal></product></root>";

// The text of pages.xml. The file name of the fourth page is left to the caller, so that a test
// can make it clash with a name the store uses itself.
std::string Pages(const std::string &staticFile)
{
    const auto page = [](const char *type, int id, const std::string &name, const std::string &file) {
        return "<page><type>" + std::string(type) + "</type><id>" + std::to_string(id) + "</id><name>" + name
               + "</name><filename>" + file + "</filename><headertext>" + name + "</headertext><pagehref>" + file
               + ".html</pagehref></page>";
    };
    return "<root><pages>" + page("shophome", 1, "Shop Home", "index") + page("category", 2, "Categories", "category")
           + page("cart", 3, "View Cart", "cart") + page("staticpage", 4, "About us", staticFile) + "</pages></root>";
}


std::vector<wxString> PagesIn(const wxString &folder)
{
    // wxDIR_FILES alone keeps the search out of subfolders such as vtdata, so only pages at the
    // top of the store are listed.
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, "*.html", wxDIR_FILES);
    std::vector<wxString> names;
    for (const wxString &f : found)
        names.push_back(wxFileName(f).GetFullName());
    // A folder is listed in no fixed order. Sorting as text lets tests compare with a written
    // list, in which "product11.html" would come before "product7.html".
    std::sort(names.begin(), names.end());
    return names;
}

// Prepare fills the members below, and a test then hands generators and run to WriteHtmlStore or
// WriteHtmlProductPage. XML files, templates, pictures and finished pages all lie below the one
// folder out. Progress, ledger and the count of transformed pages are left for the test to set in
// run.
class HtmlStore : public ThemesTest
{
protected:
    // A run folder with Tessaly's files, the generators and the store's XML files.
    void Prepare(bool catalogue, const std::string &staticFile = "about")
    {
        // The ASSERT macros return from the function they stand in, which is why Prepare has to
        // return void.
        ASSERT_TRUE(wxCopyFile(GetProgramFolder() + "Themes/Pro Themes - 1024px/Tessaly.wlt",
                               themes.File("Pro Themes - 1024px/Tessaly.wlt")));
        StyleRecord style;
        ASSERT_EQ(manager->GetStyle("Tessaly", "Pro Themes - 1024px", "", style), 0);
        folders = {out.File("tempXML"), out.File("vtdata"), out.File("vtdata/template")};
        // wxPATH_MKDIR_FULL makes the parent vtdata as well, and accepts folders that exist
        // already, which matters to the test that calls Prepare four times on the same folder.
        for (const wxString &f : {folders.xml, folders.templates, out.File("vtdata/images")})
            ASSERT_TRUE(wxFileName::Mkdir(f, 0700, wxPATH_MKDIR_FULL));
        wxString error;
        // The theme's files are saved first, because the generators are prepared from the same
        // folders afterwards.
        ASSERT_EQ(SaveThemeFiles(style, folders.templates, out.Path(), error), 0) << error;
        ASSERT_EQ(PrepareHtmlGenerators(style, catalogue, "It's a preview", folders, generators, error), 0) << error;
        std::string shop = kShop;
        // The shop's file still says showaddcart 1, so a catalogue without cart buttons proves
        // that the catalogue setting wins over it.
        if (catalogue)
            shop.insert(shop.find("<showaddcart>"), "<iscatalog>1</iscatalog>");
        out.Write("tempXML/shop.xml", shop);
        out.Write("tempXML/groups.xml", kGroups);
        out.Write("tempXML/products.xml", kProducts);
        out.Write("tempXML/pages.xml", Pages(staticFile));
        // Real pictures at the paths kProducts names, since the link check wants each linked file
        // to exist.
        out.Write("vtdata/images/full7.png", EncodedPicture(64, 64, wxBITMAP_TYPE_PNG));
        out.Write("vtdata/images/small7.png", EncodedPicture(16, 16, wxBITMAP_TYPE_PNG));
        run.xml = folders.xml;
        run.output = out.Path();
        run.catalogue = catalogue;
    }

    TempDir out;
    HtmlRunFolders folders;
    HtmlGeneratorSet generators;
    HtmlPagesRun run;
};
}

TEST_F(HtmlStore, EveryCategoryAndProductGetsAValidPageLinkingOnlyTheStore)
{
    Prepare(false);
    std::vector<wxString> told;
    run.progress = [&](const wxString &what) { told.push_back(what); };
    wxString error;
    ASSERT_EQ(WriteHtmlStore(generators, run, error), 0) << error;
    // Four names come from pages.xml, two from the categories and two from the products; ppdetail
    // and ppfinal are the payment pages, which pages.xml does not list.
    EXPECT_EQ(PagesIn(out.Path()),
              (std::vector<wxString>{"about.html", "cart.html", "category.html", "group0.html", "group1.html",
                                     "index.html", "ppdetail.html", "ppfinal.html", "product7.html", "product9.html"}));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0], "Cups");

    // The first group holds the target of a quoted href or src, the second that of a CSS url(...).
    // A match fills just one of them, so the loop asks which.
    const std::regex link("(?:href|src)=\"([^\"]*)\"|url\\(([^)]*)\\)");
    for (const wxString &name : PagesIn(out.Path())) {
        const wxString page = out.File(name);
        EXPECT_EQ(RunProgram({"xmllint", "--noout", page}), 0) << name;
        // tidy exits with 1 for warnings and 2 for errors; warnings are let through.
        EXPECT_LT(RunProgram({"tidy", "-e", "-q", page}), 2) << name << " (tidy is needed)";
        const std::string html = TempDir::Read(page);
        EXPECT_EQ(html.find("SECRET"), std::string::npos) << name;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            if (target.rfind("https://", 0) == 0)
                continue; // typed by the shop owner
            EXPECT_TRUE(wxFileName::FileExists(out.File(wxString::FromUTF8(target)))) << name << " links " << target;
        }
    }
    const std::string product = TempDir::Read(out.File("product7.html"));
    // The euro sign is a literal of its own because a hex escape takes every hex digit that
    // follows: "\xac19" would be read as one character.
    for (const char *expected : {"\xe2\x82\xac" "19.99", "<option value=\"0\" data-price=\"0\">Small",
                                 "src=\"vtdata/images/full7.png\"", "Tea cup &amp; saucer &lt;b&gt; \xce\xa9",
                                 "data-message=\"It's a preview\""})
        EXPECT_NE(product.find(expected), std::string::npos) << expected;
}

TEST_F(HtmlStore, ACatalogueHasNoCartOrPaymentPages)
{
    Prepare(true);
    wxString error;
    ASSERT_EQ(WriteHtmlStore(generators, run, error), 0) << error;
    // pages.xml lists the cart page in this run too, so its absence is the work of the catalogue
    // setting and not of the input.
    for (const char *page : {"cart.html", "ppdetail.html", "ppfinal.html"})
        EXPECT_FALSE(wxFileName::FileExists(out.File(page))) << page;
    EXPECT_EQ(TempDir::Read(out.File("product7.html")).find("wl-add-to-cart"), std::string::npos);
}

namespace {
// Every page of the folder by name, with its bytes.
std::map<wxString, std::string> PageBytes(const wxString &folder)
{
    std::map<wxString, std::string> pages;
    for (const wxString &name : PagesIn(folder))
        pages[name] = TempDir::Read(folder + "/" + name);
    return pages;
}

void Replace(const wxString &path, const std::string &from, const std::string &to)
{
    // Changes the first occurrence only. A text that is not found fails the test, so an edit
    // cannot quietly do nothing and leave a step checking an unchanged store.
    std::string bytes = TempDir::Read(path);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next run reads it.
    std::ofstream(path.utf8_string(), std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace

TEST_F(HtmlStore, AKeptPageIsWrittenAgainOnlyWhenWhatItReadsChangedAndIsWhatAFreshRunWrites)
{
    // Runs one store over and over with a ledger, changing one thing before each run. Every run
    // must transform just the expected number of pages and leave the folder byte for byte as a run
    // without a ledger writes it.
    Prepare(false);
    // A third product, alone in the other category and not starred.
    std::string products = kProducts;
    // rfind finds the closing tag of the whole text, so the product lands after the last one.
    products.insert(products.rfind("</root>"),
                    "<product><information><title>Jug</title><showincategory>1</showincategory></information>"
                    "<pricing><yourprice>300</yourprice></pricing><internal><id>11</id><groupid>1</groupid>"
                    "</internal></product>");
    out.Write("tempXML/products.xml", products);
    TempDir records;
    // The ledger lies outside the store's folder and is kept from step to step.
    run.ledger = records.File("pages");
    size_t transformed = 0;
    run.transformed = &transformed;
    const wxString xml = out.File("tempXML/");
    const struct
    {
        const char *what;
        std::function<void()> edit;
        // The 11 are the ten pages of a plain run and product11.html.
        size_t transformed; // of the 11 pages
    } edits[] = {
        {"the first run", [] {}, 11},
        {"nothing changed", [] {}, 0},
        {"the price of a product alone in its category", [&] { Replace(xml + "products.xml", ">300<", ">350<"); }, 2},
        {"the price of a product beside a starred one", [&] { Replace(xml + "products.xml", ">5<", ">6<"); }, 2},
        // Its page, its category's, which lists it, and the home page, which lists the starred ones.
        {"the title of the starred product", [&] { Replace(xml + "products.xml", "Tea cup", "Tea bowl"); }, 3},
        {"a category's name", [&] { Replace(xml + "groups.xml", ">Cups<", ">Bowls<"); }, 11},
        {"the run's time and password hash in the shop's file",
         [&] {
             // These fields change the file but nothing that a page shows, so no page may count as
             // out of date: the step expects 0.
             Replace(xml + "shop.xml", "<showaddcart>",
                     "<timestamp>now</timestamp><datesync>1</datesync><serverloginpassword>x</serverloginpassword>"
                     "<showaddcart>");
         },
         0},
        {"the shop's name", [&] { Replace(xml + "shop.xml", "Fixture Shop", "Fixture Store"); }, 11},
        {"a page changed in the folder", [&] { out.Write("product9.html", "changed"); }, 1},
        {"a page taken from the folder", [&] { wxRemoveFile(out.File("product11.html")); }, 1},
    };
    // The edits add up: each step starts from the files and the ledger that the step before it
    // left, so their order matters. The step about product 9's price, for one, still finds ">5<"
    // because no earlier edit touched it.
    for (const auto &step : edits) {
        step.edit();
        wxString error;
        ASSERT_EQ(WriteHtmlStore(generators, run, error), 0) << step.what << ": " << error;
        // The count is not reset between steps, so the run has to set it and not add to it: after
        // the 11 of the first step the second must read 0.
        EXPECT_EQ(transformed, step.transformed) << step.what;
        TempDir fresh;
        // The same input and generators, written to an empty folder. Clearing the ledger makes
        // this run independent of earlier ones, and dropping the counter keeps it from touching
        // transformed.
        HtmlPagesRun freshRun = run;
        freshRun.output = fresh.Path();
        freshRun.ledger.clear();
        freshRun.transformed = nullptr;
        ASSERT_EQ(WriteHtmlStore(generators, freshRun, error), 0) << step.what << ": " << error;
        const std::map<wxString, std::string> kept = PageBytes(out.Path());
        // Checked apart because two empty folders would compare equal as well.
        EXPECT_EQ(kept.size(), 11u) << step.what;
        // EXPECT_TRUE on the comparison keeps the bytes of 22 pages out of a failure message.
        EXPECT_TRUE(kept == PageBytes(fresh.Path())) << step.what;
    }
}

TEST_F(HtmlStore, AStaticPageTakingANameOfTheStoreStopsTheRunBeforeWriting)
{
    // "cart" and "index" clash with other entries of pages.xml, "group1" with the page of category
    // 1 and "product7" with that of product 7. Each round overwrites the files of the one before
    // in the same folder, so a page left by any round would show in the check for an empty folder.
    for (const char *name : {"cart", "index", "group1", "product7"}) {
        Prepare(false, name);
        wxString error;
        EXPECT_EQ(WriteHtmlStore(generators, run, error), -14999) << name;
        EXPECT_NE(error.Find(name), wxNOT_FOUND) << error;
        EXPECT_TRUE(PagesIn(out.Path()).empty()) << name;
    }
}

TEST_F(HtmlStore, OneProductPageOrNoneForAProductTheStoreLacks)
{
    Prepare(false);
    wxString error;
    // There is no product 8. The next call asks for product 7, which exists but in category 0, so
    // a right product with a wrong category is refused as well.
    EXPECT_EQ(WriteHtmlProductPage(generators, run, 0, 8, error), WL_BAD_PARAMS);
    EXPECT_EQ(WriteHtmlProductPage(generators, run, 1, 7, error), WL_BAD_PARAMS);
    EXPECT_TRUE(PagesIn(out.Path()).empty());
    ASSERT_EQ(WriteHtmlProductPage(generators, run, 0, 7, error), 0) << error;
    // The whole list is compared, to show that no category page or home page is written along with
    // the product.
    EXPECT_EQ(PagesIn(out.Path()), (std::vector<wxString>{"product7.html"}));
}

TEST_F(HtmlStore, ABrowserShowsTheProductAsTyped)
{
    Prepare(false);
    wxString error;
    ASSERT_EQ(WriteHtmlStore(generators, run, error), 0) << error;
    wxString shown;
    ASSERT_TRUE(ShownByChromium(out.File("product7.html"), shown)) << "chromium is needed";
    // What chromium hands back is markup, so the expected texts are escaped once. A title escaped
    // twice would hold "&amp;amp;" and not be found.
    for (const wxString &expected :
         {wxString::FromUTF8("<title>Tea cup &amp; saucer &lt;b&gt; \xce\xa9 | Fixture Shop &amp; Co</title>"),
          wxString::FromUTF8("\xe2\x82\xac" "19.99"), wxString("data-shop-ready=\"yes\""),
          wxString("<option value=\"0\" data-price=\"0\">Small"), wxString("src=\"vtdata/images/full7.png\""),
          wxString("It's \"ours\"")})
        EXPECT_NE(shown.Find(expected), wxNOT_FOUND) << expected << "\nin\n" << shown;
}
