/*
 * Checks the pages manager of a shop: its menu order, page names, file names, selection and the
 * calls it makes on the window. The fixture builds the same five-page shop for each test, and two
 * tables of cases run one operation each on it. A page case then compares the result, the menu as
 * text, the window's calls and whether the project change counter moved. The file name cases check
 * how a new page avoids names already taken, and the remaining tests cover a new shop, refused
 * names and a manager that is not initialised.
 */
#include "catalogue/PagesManager.h"
#include "catalogue/ProjectChangeCounter.h"
#include "foundation/ResultCodes.h"
#include "support/CaseName.h"
#include "support/FakeCatalogueWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A new shop with the static pages "About Us" (id 4) and "Contact" (id 5) after the built-in ones.
class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Init must come before CreateNewShop. The built-in pages take ids 1 to 3, so the two
        // static pages get 4 and 5, numbers that the expected menus below rely on.
        pages->Init();
        ASSERT_EQ(pages->CreateNewShop(), WL_OK);
        int id = -1;
        ASSERT_EQ(pages->AddStaticPage("About Us", id), WL_OK);
        ASSERT_EQ(id, 4);
        ASSERT_EQ(pages->AddStaticPage("Contact", id), WL_OK);
        ASSERT_EQ(id, 5);
        // Forgets the calls made while building the shop, so that a test sees only its own.
        window.calls.clear();
    }
    // The manager is a shared instance, so deleting it makes the next test's GetInstance start
    // without the pages of this one.
    void TearDown() override { delete pages; }

    // The menu: "id name/file" per position.
    std::string Menu()
    {
        // Each order entry holds a page id as its second value. The lookup with at() throws if the
        // order names an id that has no page, so a menu out of step with the pages fails the test.
        std::string out;
        for (const auto &entry : pages->GetOrder()) {
            const PageRecord page = pages->GetPages().at(entry.second);
            out += (out.empty() ? "" : ", ") + std::to_string(entry.second) + " " + page.name.utf8_string() + "/" +
                   page.filename.utf8_string();
        }
        return out;
    }

    FakeCatalogueWindow window;
    CPagesManager *pages = CPagesManager::GetInstance();
};

// File names are made from the names with a space turned into an underscore, as in About Us and
// About_Us.
const char *const kStart = "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 4 About Us/About_Us, 5 Contact/Contact";

struct PagesCase
{
    std::string what;
    std::function<int(CPagesManager &)> operation;
    // Usually a result code, but some operations return an id or a number packed from several
    // answers.
    int result;
    std::string menu; // empty: as at the start
    std::vector<wxString> calls;
    bool changes; // the project counts it as a change
};

class PagesCases : public PagesTest, public ::testing::WithParamInterface<PagesCase>
{
};

TEST_P(PagesCases, ChangeTheMenuAndTellTheWindow)
{
    const PagesCase &c = GetParam();
    // The counter is only compared for being different, so a case may change the project several
    // times and still pass.
    const unsigned long long before = ProjectChangeCounter::Value();
    EXPECT_EQ(c.operation(*pages), c.result);
    EXPECT_EQ(Menu(), c.menu.empty() ? kStart : c.menu);
    EXPECT_EQ(window.calls, c.calls);
    EXPECT_EQ(ProjectChangeCounter::Value() != before, c.changes);
}

// Packs both answers into one number: position 3 with id 4 gives 304. When no page is selected,
// the result code comes back instead.
int Selected(CPagesManager &p)
{
    int position = -1, id = -1;
    const int rc = p.GetSelectedPage(position, id);
    return rc == WL_OK ? position * 100 + id : rc;
}

// Gives 1 or 0 so that a case can combine two answers in decimal places: 11 means that both names
// are available.
int Available(CPagesManager &p, const wxString &name)
{
    bool available = true;
    EXPECT_EQ(p.CheckPageName(name, available), WL_OK);
    return available ? 1 : 0;
}

// Leaves the type at the record's default, which OnLoadPage accepts; a case that needs another
// type sets it afterwards.
PageRecord Static(const wxString &name)
{
    PageRecord page;
    page.name = name;
    page.filename = name;
    return page;
}

// Watch which number an operation takes. RemovePage and SetFileNameById take a page id, while
// RemoveStaticPage, MovePageUp, MovePageDown, SetName, SetSelectedPage and SetHeaderText take a
// position counted from 0. About Us is therefore 4 for SetFileNameById and 3 for SetName. An empty
// menu text stands for the starting menu, and the last value is false where an operation is
// refused or moves nothing.
const PagesCase kPagesCases[] = {
    {"home page goes to the end", [](CPagesManager &p) { return p.AddHomePage(); }, WL_OK, std::string(kStart) + ", 0 Home/home",
     {"AddStaticPage 0 Home 0"}, true},
    {"home page twice", [](CPagesManager &p) { p.AddHomePage(); return p.AddHomePage(); }, WL_FAILED,
     std::string(kStart) + ", 0 Home/home", {"AddStaticPage 0 Home 0"}, true},
    {"home page removed from its place",
     [](CPagesManager &p) {
         // The home page is added at position 5 and moved up to 4, so the window must be told of
         // position 4 when it is removed.
         p.AddHomePage();
         p.MovePageUp(5);
         return p.RemoveHomePage();
     },
     WL_OK, "", {"AddStaticPage 0 Home 0", "RemoveStaticPage 4"}, true},
    {"no home page to remove", [](CPagesManager &p) { return p.RemoveHomePage(); }, WL_FAILED, "", {}, false},
    {"removing position 1 moves the later pages up", [](CPagesManager &p) { return p.RemovePage(2); }, WL_OK,
     "1 Shop Home/index, 3 View Cart/cart, 4 About Us/About_Us, 5 Contact/Contact", {}, true},
    {"static page removed by position",
     [](CPagesManager &p) {
         // Position 3 holds About Us, and the id handed back is 4, which is the result this case
         // expects.
         int id = -1;
         const int rc = p.RemoveStaticPage(3, id);
         return rc == WL_OK ? id : rc;
     },
     4, "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 5 Contact/Contact", {}, true},
    {"built-in page is not removed as static", [](CPagesManager &p) { int id; return p.RemoveStaticPage(0, id); },
     WL_BAD_PARAMS, "", {}, false},
    {"unknown position is not removed", [](CPagesManager &p) { int id; return p.RemoveStaticPage(5, id); },
     WL_BAD_PARAMS, "", {}, false},
    {"new ids are the largest plus one",
     [](CPagesManager &p) {
         // Removing position 4 takes away Contact with id 5. The largest id left is 4, so FAQ gets
         // 5 again: an id can be reused after its page is gone.
         int id = -1;
         p.RemoveStaticPage(4, id);
         p.AddStaticPage("FAQ", id);
         return id;
     },
     5, "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 4 About Us/About_Us, 5 FAQ/FAQ", {}, true},
    {"static page with a name in use", [](CPagesManager &p) { int id; return p.AddStaticPage("Contact", id); },
     WL_BAD_PARAMS, "", {}, false},
    {"static page whose name makes another page's file name takes one of its own",
     [](CPagesManager &p) { int id; return p.AddStaticPage("Contact!", id); }, WL_OK,
     std::string(kStart) + ", 6 Contact!/Contact_6", {}, true},
    {"static page whose name leaves no file name takes one of its id",
     [](CPagesManager &p) { int id; return p.AddStaticPage(wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC"), id); },
     WL_OK, std::string(kStart) + ", 6 \xE6\x97\xA5\xE6\x9C\xAC/page_6", {}, true},
    {"first page up stays", [](CPagesManager &p) { return p.MovePageUp(0); }, WL_OK, "", {}, false},
    {"last page down stays", [](CPagesManager &p) { return p.MovePageDown(4); }, WL_OK, "", {}, false},
    {"page moved up", [](CPagesManager &p) { return p.MovePageUp(4); }, WL_OK,
     "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 5 Contact/Contact, 4 About Us/About_Us", {}, true},
    {"page moved down from an unknown position", [](CPagesManager &p) { return p.MovePageDown(9); }, WL_BAD_PARAMS,
     "", {}, false},
    {"loaded page appends and shows its tab", [](CPagesManager &p) { return p.OnLoadPage(7, Static("X")); }, WL_OK,
     std::string(kStart) + ", 7 X/X", {"OnLoadPage 7 X 3"}, true},
    {"loaded page with an id in use leaves the first",
     [](CPagesManager &p) { return p.OnLoadPage(4, Static("Other")); }, WL_BAD_PARAMS, "", {}, false},
    {"loaded page of an unknown type",
     [](CPagesManager &p) {
         // Only the type differs from a page that loads well, so the failure comes from the type;
         // nothing is added and the window is not told.
         PageRecord page = Static("X");
         page.type = 5;
         return p.OnLoadPage(7, page);
     },
     WL_FAILED, "", {}, false},
    {"built-in page keeps its file name", [](CPagesManager &p) { return p.SetFileNameById(1, "start"); }, 1, "", {},
     false},
    {"file name without letters", [](CPagesManager &p) { return p.SetFileNameById(4, "!?"); }, WL_IN_USE, "", {},
     false},
    {"file name of another page", [](CPagesManager &p) { return p.SetFileNameById(4, "Contact"); },
     WL_FILE_NAME_IN_USE, "", {}, false},
    {"file name set", [](CPagesManager &p) { return p.SetFileNameById(4, "Who we are"); }, WL_OK,
     "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 4 About Us/Who_we_are, 5 Contact/Contact", {},
     true},
    {"renamed to a name of its own file name", [](CPagesManager &p) { return p.SetName(3, "About Us!"); }, WL_OK,
     "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 4 About Us!/About_Us, 5 Contact/Contact", {},
     true},
    {"refused rename stores nothing", [](CPagesManager &p) { return p.SetName(3, "Contact?"); },
     WL_FILE_NAME_IN_USE, "", {}, false},
    {"renamed static page takes the new file name", [](CPagesManager &p) { return p.SetName(4, "Reach us"); }, WL_OK,
     "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 4 About Us/About_Us, 5 Reach us/Reach_us", {},
     true},
    {"renamed built-in page keeps its file name", [](CPagesManager &p) { return p.SetName(0, "Start"); }, 1,
     "1 Start/index, 2 Categories/category, 3 View Cart/cart, 4 About Us/About_Us, 5 Contact/Contact", {}, true},
    // A new page makes a file name of any name (AddStaticPage).
    {"name of punctuation only is available", [](CPagesManager &p) { return Available(p, "?!"); }, 1, "", {},
     false},
    {"empty name is not available", [](CPagesManager &p) { return Available(p, ""); }, 0, "", {}, false},
    {"name whose file name is in use is available",
     [](CPagesManager &p) { return Available(p, "About Us?") + Available(p, "About_Us") * 10; }, 11, "", {}, false},
    {"new name is available",
     [](CPagesManager &p) {
         // Renames the file of About Us first. The sum is 11 only if FAQ gives 1 for the tens and
         // About-Us gives 1 for the units.
         p.SetFileNameById(4, "AboutUs");
         return Available(p, "FAQ") * 10 + Available(p, "About-Us");
     },
     11, "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 4 About Us/AboutUs, 5 Contact/Contact", {},
     true},
    {"selected page by position", [](CPagesManager &p) { p.SetSelectedPage(3); return Selected(p); }, 304, "", {},
     true},
    {"no selected position -1", [](CPagesManager &p) { return p.SetSelectedPage(-1); }, WL_BAD_PARAMS, "", {}, false},
    {"selected page removed",
     [](CPagesManager &p) {
         int id;
         p.SetSelectedPage(3);
         // Contact moves up into position 3, but the selection must not pass to it: asking for the
         // selected page now fails.
         p.RemoveStaticPage(3, id);
         return Selected(p);
     },
     WL_BAD_PARAMS, "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart, 5 Contact/Contact", {}, true},
    {"header text set by position",
     [](CPagesManager &p) {
         // Writes and reads by the same position, and turns the comparison into 1 or 0 because an
         // operation returns a number.
         PageRecord page;
         p.SetHeaderText(4, "Hello");
         p.GetPage(4, page);
         return page.headertext == "Hello" ? 1 : 0;
     },
     1, "", {}, true},
};

// The case names come from the what texts, and GoogleTest needs them unique within the suite, so a
// new row needs a text of its own.
INSTANTIATE_TEST_SUITE_P(Pages, PagesCases, ::testing::ValuesIn(kPagesCases), NameFromField<&PagesCase::what>());

TEST_F(PagesTest, NewShopTellsTheWindowOfEachBuiltInPage)
{
    // Creating a shop again drops the two static pages from SetUp, leaving the three built-in
    // ones.
    ASSERT_EQ(pages->CreateNewShop(), WL_OK);
    EXPECT_EQ(window.calls, (std::vector<wxString>{"AddStaticPage 1 Shop Home 0", "AddStaticPage 2 Categories 1",
                                                   "AddStaticPage 3 View Cart 2"}));
    EXPECT_EQ(Menu(), "1 Shop Home/index, 2 Categories/category, 3 View Cart/cart");
}

TEST_F(PagesTest, StaticPageFileNamesAreThoseOfTheStaticPagesOnly)
{
    std::vector<wxString> names;
    ASSERT_EQ(pages->GetStaticPagesFileNames(names), WL_OK);
    // The names come back with the .php ending, which the page record itself does not hold, and
    // without the built-in pages.
    EXPECT_EQ(names, (std::vector<wxString>{"About_Us.php", "Contact.php"}));
    int count = 0;
    pages->GetStaticPagesAmount(count);
    EXPECT_EQ(count, 2);
}

// A new page's file name: free of the other pages' in any case, and of every file that the store
// writes itself in any mode, as many web servers do not tell the case of a name.
struct FreeNameCase
{
    // The name typed for the new page, and below it the file name expected without its ending.
    const char *name;
    const char *fileName;
};

class FreeFileName : public PagesTest, public ::testing::WithParamInterface<FreeNameCase>
{
};

TEST_P(FreeFileName, TakesNoNameOfAnotherPageOrOfTheStoresOwnFiles)
{
    int id = -1;
    ASSERT_EQ(pages->AddStaticPage(GetParam().name, id), WL_OK);
    // The new page follows ids 4 and 5, so its id is 6, and that is the number added to a file
    // name already taken.
    ASSERT_EQ(id, 6);
    EXPECT_EQ(pages->GetPages().at(id).filename, GetParam().fileName);
}

// For example, about us first becomes about_us, which equals About_Us apart from case, so the
// page's id is added: about_us_6.
const FreeNameCase kFreeNames[] = {
    {"about us", "about_us_6"}, {"CONTACT", "CONTACT_6"}, {"Index", "Index_6"}, {"Cart", "Cart_6"},
    {"CATEGORY", "CATEGORY_6"}, {"home", "home_6"}, {"Product11", "Product11_6"}, {"product", "product_6"},
    {"group0", "group0_6"}, {"ppdetail", "ppdetail_6"}, {"PPFinal", "PPFinal_6"}, {"viewitem", "viewitem_6"},
    {"controller", "controller_6"}, {"TransactionLog", "TransactionLog_6"}, {"router", "router_6"},
    {"searchproducts", "searchproducts_6"}, {"servicepp", "servicepp_6"}, {"cart_pp_1", "cart_pp_1_6"},
    // Names like them that the store writes no file of stay as they are.
    {"products", "products"}, {"group 1", "group_1"}, {"Product11b", "Product11b"}, {"cartoon", "cartoon"},
};
INSTANTIATE_TEST_SUITE_P(Names, FreeFileName, ::testing::ValuesIn(kFreeNames), NameFromField<&FreeNameCase::name>());

TEST_F(PagesTest, AFileNameOfAnotherCaseOrOfTheStoresOwnFilesIsRefused)
{
    for (const char *name : {"CONTACT", "contact", "Cart", "viewItem", "product11", "Group2"}) {
        // Both calls aim at About Us, once by its id 4 and once by its position 3, so changing the
        // file name directly and renaming the page refuse the same names.
        EXPECT_EQ(pages->SetFileNameById(4, name), WL_FILE_NAME_IN_USE) << name;
        EXPECT_EQ(pages->SetName(3, name), WL_FILE_NAME_IN_USE) << name;
    }
    EXPECT_EQ(Menu(), kStart);
    // The page's own file name in another case is no clash, so this change is accepted.
    EXPECT_EQ(pages->SetFileNameById(4, "about_us"), WL_OK);
}

TEST_F(PagesTest, NothingAnsweredBeforeInit)
{
    // SetUp has already initialised the manager, so Done is what takes it back to the state in
    // which calls are refused.
    pages->Done();
    int id = -1;
    std::map<int, int> order;
    EXPECT_EQ(pages->AddStaticPage("X", id), WL_NOT_INITIALISED);
    EXPECT_EQ(pages->GetOrderedPages(order), WL_NOT_INITIALISED);
    EXPECT_EQ(pages->MovePageUp(1), WL_NOT_INITIALISED);
}

} // namespace
