// "pages.xml" and "groups.xml": the pages in menu order with their addresses, and the category
// tree to publish.
#include "SiteFixture.h"

#include "catalogue/CategoriesManager.h"
#include "foundation/PageRecord.h"
#include "support/CaseName.h"
#include "support/FixtureStore.h"
#include "support/TestCatalog.h"

namespace {

using Mode = WebManager::GenerationMode;
using namespace FixtureStore;

// Each test here goes through WritePages, which changes the settings, has the generator write the
// page list, and hands back the file parsed. The expectations then read what was stored, by
// element path, and never look at the generator's own state.
class PagesFileTest : public SiteTest
{
protected:
    // The settings are changed before the paths are set and the list is saved, so SavePages sees
    // the new values. A test may call this several times; a later call writes pages.xml again.
    StoreFile WritePages(const std::function<void(ShopSettingsRecord &)> &change, Mode mode = WebManager::ServerStore)
    {
        ChangeSettings(change, mode);
        Paths();
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
        // compile in a function that returns a StoreFile.
        EXPECT_EQ(web->SavePages(), 0);
        return Xml("pages.xml");
    }
};

TEST_F(PagesFileTest, AHomeLinkComesFirstInTheInterfaceLanguage)
{
    // A named object, so that it lives until the end of the test. A temporary would be gone before
    // WritePages runs, and the name would not come out as "Inicio".
    const TestCatalog spanish(std::map<std::string, std::string>{{"Home", "Inicio"}});
    StoreFile pages = WritePages([](ShopSettingsRecord &s) {
        s.homepageoption = 2;
        s.website = "http://a.example/?x=1&y=2";
    });
    EXPECT_EQ(pages.Text("pages/page[0]/type"), "home");
    EXPECT_EQ(pages.Text("pages/page[0]/id"), "0");
    EXPECT_EQ(pages.Text("pages/page[0]/name"), "Inicio");
    EXPECT_EQ(pages.Text("pages/page[0]/pagehref"), "http://a.example/?x=1&y=2");
    // Here the same address has its punctuation as entities: ":" is &#58;, "/" is &#47;, "?" is
    // &#63; and "&" is &amp;, while "." and "=" stay as they are. The pagehref above reads back
    // unchanged.
    EXPECT_EQ(pages.Text("pages/page[0]/filename"), "http&#58;&#47;&#47;a.example&#47;&#63;x=1&amp;y=2");
    EXPECT_EQ(pages.Text("pages/page[1]/type"), "shophome");
    // The home link is counted too, so three other pages follow it at places 1 to 3.
    EXPECT_EQ(pages.Count("pages/page"), 4);

    // A scheme with no host after it is no address either: the home link is left out and the
    // shop's own page moves up to place 0.
    pages = WritePages([](ShopSettingsRecord &s) { s.website = "http://"; });
    EXPECT_EQ(pages.Text("pages/page[0]/type"), "shophome");
    // An address a browser would run is no home link.
    pages = WritePages([](ShopSettingsRecord &s) { s.website = "javascript:alert(1)"; }, WebManager::HtmlPages);
    EXPECT_EQ(pages.Text("pages/page[0]/type"), "shophome");
}

TEST_F(PagesFileTest, ACatalogueHasNoCart)
{
    // Without a home link the cart stands at place 2. The catalogue's list ends after place 1, so
    // its count of 2 shows that the cart has gone and nothing took its place.
    EXPECT_EQ(WritePages([](ShopSettingsRecord &s) { s.iscatalog = false; }).Text("pages/page[2]/type"), "cart");
    const StoreFile pages = WritePages([](ShopSettingsRecord &s) { s.iscatalog = true; });
    EXPECT_EQ(pages.Count("pages/page"), 2);
    EXPECT_EQ(pages.Text("pages/page[1]/type"), "category");
}

struct PageCase
{
    const char *name;
    Mode mode;
    int type;
    int homeOption;
    const char *header;
    const char *content;
    const char *writtenHeader;
    const char *writtenContent;
    const char *href;
    // Last and with a default, so that a row names a website only where it needs another one.
    const char *website = "http://a.example/";
};

class PageElementTest : public PagesFileTest, public ::testing::WithParamInterface<PageCase>
{
};

// Calls SavePage for one hand-made record instead of writing the store's list, so the header,
// content and page type can be chosen freely. The element is saved to a file and read back, which
// tests the text as stored.
TEST_P(PageElementTest, TextsAndAddress)
{
    const PageCase &c = GetParam();
    ChangeSettings(
        [&c](ShopSettingsRecord &s) {
            s.homepageoption = c.homeOption;
            s.website = c.website;
        },
        c.mode);
    PageRecord page(c.type, "About <us>", "about", "desc", "keys", c.content);
    // An empty header is replaced by the page's name, which is why those rows expect "About
    // &lt;us&gt;".
    page.headertext = c.header;
    KryptoXmlDoc doc;
    auto *pages = new KryptoXmlNode(wxXML_ELEMENT_NODE, "pages");
    doc.SetRoot(pages);
    ASSERT_EQ(web->SavePage(pages, page, 7), 0);
    const wxString file = dir.File("page.xml");
    ASSERT_TRUE(doc.Save(file));
    const StoreFile written(file);
    // Paths start below the root element. The root is "pages" itself here, hence "page/id" and not
    // "pages/page[0]/id". The 7 is the last argument of SavePage.
    EXPECT_EQ(written.Text("page/id"), "7");
    EXPECT_EQ(written.Text("page/headertext"), c.writtenHeader);
    EXPECT_EQ(written.Text("page/content"), c.writtenContent);
    EXPECT_EQ(written.Text("page/pagehref"), c.href);
}

// The content loses its [[[ and ]]] markers, and if nothing is left the element reads as
// "<missing>". A line feed becomes a space in html but a written \n when hosted, so "[[[x]]]", a
// line feed and "y" in quotes give x\n\"y\". In the last row a script address gives index.html,
// not the page's own about.html.
const PageCase kPages[] = {
    {"static in html", WebManager::HtmlPages, 4, 0, "Head", "a\nb", "Head", "a b", "about.html"},
    {"static on a server", WebManager::ServerStore, 4, 0, "", "it's", "About &lt;us&gt;", "it\\'s", "about.php"},
    {"markers only", WebManager::ServerStore, 4, 0, "", "[[[]]]", "About &lt;us&gt;", "<missing>", "about.php"},
    {"empty content", WebManager::HostedStore, 4, 2, "", "", "About &lt;us&gt;", "<missing>", "about.php"},
    {"hosted line feeds", WebManager::HostedStore, 4, 0, "", "[[[x]]]\n\"y\"", "About &lt;us&gt;", "x\\n\\\"y\\\"",
     "about.php"},
    {"home page with a link", WebManager::ServerStore, 0, 2, "", "", "About &lt;us&gt;", "<missing>",
     "http://a.example/"},
    {"home page without a link", WebManager::HtmlPages, 0, 1, "", "", "About &lt;us&gt;", "<missing>", "about.html"},
    {"home page with a script address", WebManager::HtmlPages, 0, 2, "", "", "About &lt;us&gt;", "<missing>",
     "index.html", "javascript:alert(1)"},
};
INSTANTIATE_TEST_SUITE_P(Pages, PageElementTest, ::testing::ValuesIn(kPages), NameFromField<&PageCase::name>());

class GroupsFileTest : public SiteTest
{
protected:
    // Tests edit the category manager first and call this last: Refresh comes before the save, so
    // the file shows those edits. The xmllint check also makes sure that an independent parser
    // accepts the file.
    StoreFile WriteGroups(Mode mode = WebManager::ServerStore)
    {
        Refresh(mode);
        Paths();
        EXPECT_EQ(web->SaveCategories(), 0);
        EXPECT_TRUE(XmllintReads(web->GetPaths().xml + "/groups.xml"));
        return Xml("groups.xml");
    }
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
};

TEST_F(GroupsFileTest, PublishedCategoriesFlatWithTheirPlaceInTheTree)
{
    Build(dir.File("pictures"));
    ASSERT_EQ(categories->AddCategory(4, "Saucers", kCups), 0);
    categories->SetOriginalImagePathOnly(4, "");
    // Category 4 is not to be published, so it must be missing both from the list of ids and from
    // the children of "Cups", which keep a count of 1.
    categories->SetUpload(4, false);
    const StoreFile groups = WriteGroups();
    wxString ids;
    for (int i = 0; i < groups.Count("group"); ++i)
        ids += groups.Text(wxString::Format("group[%d]/id", i)) + " ";
    // One string checks number, order and identity together; an extra, lost or swapped group
    // changes it.
    EXPECT_EQ(ids, "0 1 2 ");
    EXPECT_EQ(groups.Count("group[0]/childrenid/id"), 1);
    EXPECT_EQ(groups.Text("group[0]/childrenid/id"), "1");
    EXPECT_EQ(groups.Text("group[1]/parentid"), "0");
    // A category with no children gets no childrenid element at all, not an empty one.
    EXPECT_FALSE(groups.Has("group[1]/childrenid"));
    EXPECT_EQ(groups.Text("group[1]/name"), "Mugs &amp; &lt;Jugs&gt;");
    // The picture flag: a top-level category's own; a subcategory's group's.
    EXPECT_TRUE(groups.Has("group[0]/imageisset"));
    EXPECT_FALSE(groups.Has("group[1]/imageisset"));
    EXPECT_EQ(groups.Text("group[0]/image"), "vtdata/images/imageThumbCat_0.png");
    EXPECT_EQ(groups.Text("group[0]/tileimage"), "vtdata/images/tileThumbCat_0.png");
    // An empty description still gets its element: the text is "" and not "<missing>".
    EXPECT_EQ(groups.Text("group[2]/content"), "");
    EXPECT_EQ(groups.Kind("group[2]/content"), "C");
    EXPECT_EQ(groups.Text("group[0]/content"), "Cups of \\'every\\' kind fine and plain");
}

TEST_F(GroupsFileTest, ASubcategoryShowsThePictureFlagOfItsGroup)
{
    Build(dir.File("pictures"));
    ASSERT_EQ(categories->AddCategory(4, "Saucers", kCups), 0);
    wxImage picture(10, 10);
    const wxString path = dir.File("pictures/saucer.png");
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
    // The picture goes to "Saucers", yet the flag is looked for on group[1], which had none in the
    // test above, where "Saucers" was unpublished and its image path was empty.
    ASSERT_EQ(categories->SetImage(4, picture, path), 0);
    const StoreFile groups = WriteGroups(WebManager::HtmlPages);
    EXPECT_TRUE(groups.Has("group[1]/imageisset"));
    EXPECT_EQ(groups.Count("group[0]/childrenid/id"), 2);
    // In html the quotes stay plain; for a server the same text has a backslash before each.
    EXPECT_EQ(groups.Text("group[0]/content"), "Cups of 'every' kind fine and plain");
}

} // namespace
