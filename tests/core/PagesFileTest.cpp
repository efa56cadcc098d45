// "pages.xml": the pages manager written and read back.
#include "support/ProjectFixture.h"

#include "foundation/ResultCodes.h"
#include "support/CaseName.h"

namespace {

// The menu: "id:type name/file" per position, then the texts of the static pages.
std::string Menu()
{
    // Walks the order rather than the page table, so the text shows the menu as the user sees it.
    // The second value of an order entry is the page's id and the key into the table; at() throws
    // if the order names a page that is not there.
    CPagesManager *pages = CPagesManager::GetInstance();
    wxString out;
    for (const auto &entry : pages->GetOrder()) {
        const PageRecord page = pages->GetPages().at(entry.second);
        // A page of id 4 and type 4 reads "4:4 About Us/About_Us". The separator goes in front of
        // each entry but the first.
        out << (out.empty() ? "" : ", ") << entry.second << ":" << page.type << " " << page.name << "/" << page.filename;
        if (page.type == CPagesManager::kStatic)
            out << "[" << page.metadescription << "|" << page.metakeywords << "|" << page.headertext << "|"
                << page.content << "]";
    }
    return out.ToStdString();
}

// The three pages a store cannot do without, as bare elements; the cases below put them into
// different containers.
const char *const kBuiltIn = "<page><type>shophome</type><id>1</id><name>Shop Home</name><filename>index</filename></page>"
                             "<page><type>category</type><id>2</id><name>Categories</name><filename>category</filename></page>"
                             "<page><type>cart</type><id>3</id><name>View Cart</name><filename>cart</filename></page>";
// What Menu() gives for the pages above, to be extended by the cases that add more.
const char *const kBuiltInMenu = "1:1 Shop Home/index, 2:2 Categories/category, 3:3 View Cart/cart";

class PagesFileTest : public ProjectTest
{
protected:
    CPagesManager *pages = CPagesManager::GetInstance();
};

// Builds a menu with awkward texts, compares the saved file with a stored one, and then loads and
// saves it again to show that nothing further changes on the way.
TEST_F(PagesFileTest, WritesTheGoldenFileAndReadsTheMenuBack)
{
    // Receives the id of the page just added. The variable is used again for the second page, so
    // the texts of the first must be set before that.
    int id = -1;
    ASSERT_EQ(pages->AddStaticPage("About Us", id), WL_OK);
    pages->SetMetaDescriptionById(id, "Who & why");
    pages->SetMetaKeywordById(id, "about, <us>");
    // The control character is not allowed in XML 1.0 and has to go, as do the blanks at both
    // ends. The space after the escape matters: a hexadecimal escape takes in every hex digit that
    // follows it.
    pages->SetHeaderTextById(id, "  Header\x01 text ");
    pages->SetContentById(id, "<p>Line one\nline two</p>");
    ASSERT_EQ(pages->AddStaticPage("Contact", id), WL_OK);
    ASSERT_EQ(pages->AddHomePage(), WL_OK);
    // Positions count from 0, so 3 is About Us, which trades places with View Cart. The file must
    // therefore keep the order of the menu and not the order of the ids.
    pages->MovePageUp(3);
    const wxString path = dir.File("pages.xml");
    ASSERT_EQ(project->SavePages(path), WL_OK);
    const std::string golden = TempDir::Read(SourceFile("golden/pages.xml"));
    EXPECT_EQ(TempDir::Read(path), golden) << TempDir::Read(path);
    // A second, independent parser has to accept the file too, not only the project's own reader.
    EXPECT_TRUE(XmllintReads(path)) << "xmllint (libxml2-utils) is needed";

    window.calls.clear();
    // Without this the pages built above would still be there and could hide a page that the load
    // missed.
    pages->Clear();
    ASSERT_EQ(project->LoadPages(path), WL_OK);
    // Line feeds and control characters do not survive; everything else, and the order, does.
    EXPECT_EQ(Menu(), "1:1 Shop Home/index, 2:2 Categories/category, 4:4 About Us/About_Us[Who & why|about, <us>|Header "
                      "text|<p>Line oneline two</p>], 3:3 View Cart/cart, 5:4 Contact/Contact[|||], 0:0 Home/home");
    // The window hears of the pages in file order. The last number goes with the kind of page and
    // not with its place: both static pages have 3, and View Cart keeps its 2 although it comes
    // fourth.
    EXPECT_EQ(window.Calls("OnLoadPage"),
              (std::vector<wxString>{"OnLoadPage 1 Shop Home 0", "OnLoadPage 2 Categories 1", "OnLoadPage 4 About Us 3",
                                     "OnLoadPage 3 View Cart 2", "OnLoadPage 5 Contact 3", "OnLoadPage 0 Home 0"}));
    // A second save gives the same bytes, so the losses noted above already happened in the first
    // save and do not build up.
    ASSERT_EQ(project->SavePages(path), WL_OK);
    EXPECT_EQ(TempDir::Read(path), golden);
}

// A complete file, the result of loading it and the menu left afterwards. The menu is stated for
// failing loads as well.
struct ReadCase
{
    std::string what;
    std::string file;
    int result;
    std::string menu;
};

class PagesFileReading : public PagesFileTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(PagesFileReading, LoadsWhatItCanAndNeedsTheMainPages)
{
    // The fixture's project starts with built-in pages, which have to go so that the menu shows
    // what came from the file.
    pages->Clear();
    const wxString path = dir.Write("pages.xml", GetParam().file);
    // EXPECT lets the menu be checked after a failure too: a file with static pages only is
    // reported as failed, yet its page is in the menu.
    EXPECT_EQ(project->LoadPages(path), GetParam().result);
    EXPECT_EQ(Menu(), GetParam().menu);
}

// The id comes before the type here, unlike in the built-in pages, so the reader cannot rely on
// the order of the elements. The blanks around "Hi" are dropped.
const std::string kStatic =
    "<page><id>4</id><type>staticpage</type><content> Hi </content><name>A b</name><filename>A_b</filename></page>";

// The load succeeds once the three main kinds have been seen, even if one was left out for a
// repeated id. Main pages get a fixed file name whatever the file says. A static page keeps the
// last part of its path, so "../../up" becomes "up"; if nothing usable remains, the name is used
// ("How?" gives "How"), and failing that the id ("!" gives "page7"). A name already taken, in any
// case of letters, or used by the store's own files gets the id added, as in "About_us_5".
const ReadCase kReadCases[] = {
    {"only static pages", "<root><pages>" + kStatic + "</pages></root>", WL_FAILED, "4:4 A b/A_b[|||Hi]"},
    {"built-in and static pages", "<root><pages>" + std::string(kBuiltIn) + kStatic + "</pages></root>", WL_OK,
     std::string(kBuiltInMenu) + ", 4:4 A b/A_b[|||Hi]"},
    {"unknown type is a static page",
     "<root><pages>" + std::string(kBuiltIn) + "<page><type>banner</type><id>6</id><name>B</name><filename>B</filename></page></pages></root>",
     WL_OK, std::string(kBuiltInMenu) + ", 6:4 B/B[|||]"},
    {"second page of an id left out yet counted",
     "<root><pages><page><type>shophome</type><id>1</id><name>S</name></page><page><type>category</type><id>2</id>"
     "<name>C</name></page><page><type>cart</type><id>2</id><name>V</name></page></pages></root>",
     WL_OK, "1:1 S/index, 2:2 C/category"},
    {"container of any name", "<root><list>" + std::string(kBuiltIn) + "</list></root>", WL_OK, kBuiltInMenu},
    {"other elements skipped", "<root><pages><note/>" + std::string(kBuiltIn) + "</pages></root>", WL_OK,
     kBuiltInMenu},
    {"page without id left out", "<root><pages>" + std::string(kBuiltIn) + "<page><name>X</name></page></pages></root>",
     WL_OK, kBuiltInMenu},
    {"file names made safe",
     "<root><pages><page><type>shophome</type><id>1</id><name>S</name><filename>../x</filename></page>"
     "<page><type>category</type><id>2</id><filename>/etc/passwd</filename></page><page><type>cart</type><id>3</id>"
     "<filename>c a r t</filename></page><page><id>4</id><name>Who?</name><filename>../../up</filename></page>"
     "<page><id>5</id><name>How?</name><filename>...</filename></page><page><id>7</id><name>!</name></page>"
     "</pages></root>",
     WL_OK, "1:1 S/index, 2:2 /category, 3:3 /cart, 4:4 Who?/up[|||], 5:4 How?/How[|||], 7:4 !/page7[|||]"},
    {"file name of an earlier page taken anew",
     "<root><pages>" + std::string(kBuiltIn) + "<page><id>4</id><name>About us!</name><filename>About_us</filename>"
     "</page><page><id>5</id><name>About us?</name><filename>About_us</filename></page></pages></root>",
     WL_OK, std::string(kBuiltInMenu) + ", 4:4 About us!/About_us[|||], 5:4 About us?/About_us_5[|||]"},
    {"file names of another case or of the store's own files taken anew",
     "<root><pages>" + std::string(kBuiltIn) + "<page><id>4</id><name>About</name><filename>About</filename></page>"
     "<page><id>5</id><name>about</name><filename>about</filename></page><page><id>6</id><name>Cart</name>"
     "<filename>Cart</filename></page><page><id>7</id><name>viewitem</name><filename>viewitem</filename></page>"
     "<page><id>8</id><name>Product11</name><filename>Product11</filename></page></pages></root>",
     WL_OK, std::string(kBuiltInMenu) + ", 4:4 About/About[|||], 5:4 about/about_5[|||], 6:4 Cart/Cart_6[|||], "
     "7:4 viewitem/viewitem_7[|||], 8:4 Product11/Product11_8[|||]"},
    {"not XML", "<root><pages>", WL_FAILED, ""},
    {"root of another name", "<pages>" + std::string(kBuiltIn) + "</pages>", WL_FAILED, ""},
    {"root without container", "<root/>", WL_FAILED, ""},
};

INSTANTIATE_TEST_SUITE_P(Pages, PagesFileReading, ::testing::ValuesIn(kReadCases), NameFromField<&ReadCase::what>());

} // namespace
