// A whole store's run after another takes the products' elements of the run before it where
// nothing they are written from changed: whatever changed in between, products.xml is byte for
// byte what a generator that never ran before writes.
#include "SiteFixture.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/LanguageManager.h"
#include "support/CaseName.h"
#include "support/FixtureStore.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace {

using Mode = WebManager::GenerationMode;
using namespace FixtureStore;

// Declared ahead because the two types need each other: the case holds functions that take the
// fixture, and the fixture derives from an interface made from the case.
class ProductPiecesTest;

// One change to the store, with what is needed to test it: the mode of the first runs, an optional
// preparation, and what to expect of the file afterwards.
struct PieceCase
{
    const char *name;
    Mode mode;
    std::function<void(ProductPiecesTest &)> change;
    // Whether the change shows in the file; a picture edited in place keeps its paths.
    bool shows = true;
    // Before the first run, and the mode of the runs after the change when it is another.
    std::function<void(ProductPiecesTest &)> prepare = nullptr;
    // An int and not a Mode, so that -1 can stand for "the same mode as before"; the test casts
    // any other value.
    int then = -1;
};

// Googletest finds this by argument lookup, so it has to stay in the namespace of PieceCase.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const PieceCase &c, std::ostream *out)
{
    *out << c.name;
}

// The members are public, not protected as in the other fixtures, because the functions in the
// case table are not members and call them from outside.
class ProductPiecesTest : public SiteTest, public ::testing::WithParamInterface<PieceCase>
{
public:
    void SetUp() override
    {
        SiteTest::SetUp();
        Build(pictures);
        Refresh();
    }
    // The language manager is shared by all tests of the process and one case sets a comma.
    // TearDown runs after a failed test too, so the point is put back in any case.
    void TearDown() override
    {
        CLanguageManager::GetInstance()->SetDecimalCharacter('.');
        SiteTest::TearDown();
    }

    // The bytes of products.xml of a whole store's run.
    std::string Whole(Mode mode)
    {
        // Refresh comes before each run, so the generator takes up what the case changed since the
        // last one and the mode asked for.
        Refresh(mode);
        Paths();
        EXPECT_EQ(web->SaveProducts(-1, -1), 0);
        return TempDir::Read(web->GetPaths().xml + "/products.xml");
    }
    // A generator that never ran in place of the one that did.
    void Fresh()
    {
        // This relies on GetInstance making a new object once the old one is deleted. The pointer
        // is replaced at once, since the fixture goes on using it, and Init has to succeed before
        // the next run.
        delete web;
        web = WebManager::GetInstance();
        ASSERT_EQ(web->Init(), 0);
    }

    // Edits a copy and gives it back through SetProduct, so the manager is told of the change. The
    // product must exist, because the result of PeekProduct is dereferenced unchecked.
    void Edit(int category, int id, const std::function<void(ProductRecord &)> &change)
    {
        ProductRecord record = *products->PeekProduct(category, id);
        change(record);
        ASSERT_EQ(products->SetProduct(category, id, record), 0);
    }
    void Cup(const std::function<void(ProductRecord &)> &change) { Edit(kCups, kTeaCup, change); }
    // Passes no mode; the mode that counts is the one the following call of Whole sets.
    void Settings(const std::function<void(ShopSettingsRecord &)> &change) { ChangeSettings(change); }
    void NoPlaceholder() { skin.present = false; }

    // Uses dir, a member of the base class, which is built before the members of this class.
    wxString pictures = dir.File("pictures");
    CProductManager *products = CProductManager::GetInstance();
};

// One generator runs twice with nothing changed, then once after the change, and its last file is
// compared with that of a new generator. If an element were wrongly taken over from an earlier
// run, the old generator's file would hold the old text and the new one's would not.
TEST_P(ProductPiecesTest, AChangeAfterAWholeRunGivesWhatAFreshGeneratorWrites)
{
    const PieceCase &c = GetParam();
    // Has to come before the first run; otherwise the preparation itself would count as part of
    // the change.
    if (c.prepare)
        c.prepare(*this);
    const std::string first = Whole(c.mode);
    ASSERT_FALSE(first.empty());
    // Compared as a bool, so that a failure prints the short message and not two whole files.
    EXPECT_TRUE(Whole(c.mode) == first) << "the run again with nothing changed";
    c.change(*this);
    const Mode then = c.then == -1 ? c.mode : Mode(c.then);
    const std::string kept = Whole(then);
    // Guards the comparison at the end: a change that reached nothing in the file would make both
    // generators agree and prove nothing. Cases marked as not showing skip this check but not the
    // last one.
    if (c.shows) {
        EXPECT_FALSE(kept == first) << "the change does not show in the file";
    }
    Fresh();
    const std::string fresh = Whole(then);
    EXPECT_EQ(kept, fresh);
}

// The first option list with a name, renamed in its slot and in the lists.
void RenameFirstList(ProductRecord &p)
{
    // By reference, since the slot's own text is changed too. A slot that names no list is passed
    // over, so the first one that does is renamed.
    for (wxString &slot : p.optionslots)
        if (p.options.count(slot)) {
            // The key of a map entry is const while it is in the map. Taking the entry out allows
            // a new key and keeps the list of values without copying it.
            auto list = p.options.extract(slot);
            // Key and slot must get the same text: "Size" becomes "Size x" in both. If one were
            // left behind, the slot would name no list and the case would test a lost list, not a
            // renamed one.
            list.key() = slot + " x";
            slot += " x";
            p.options.insert(std::move(list));
            return;
        }
}

// Needs a list behind the first slot, with at least one value in it: at() throws for an unknown
// name, and front() on an empty list is undefined.
OptionValue &FirstValue(ProductRecord &p)
{
    return p.options.at(p.optionslots[0]).front();
}

// Rows that toggle or add work from whatever the fixture holds; rows that assign, such as the 4321
// units, need a value the fixture does not have, or the check that the change shows fails. "Weight
// decimals" keeps the digits 1250 and moves the point, from 1.250 to 12.50. "First product
// published again" clears the flag in its preparation, so that setting it is a change.
const PieceCase kCases[] = {
    {"title", WebManager::ServerStore, [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.title += " x"; }); }},
    {"title never typed", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.mainheaderisset = false; }); }},
    {"short description", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.shortdescription += " x"; }); }},
    {"short description never typed", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.secondaryheaderisset = false; }); }},
    {"long description", WebManager::HtmlPages,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.longdescription += " more"; }); }},
    {"weight", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.weight = FixedDecimal(1251, 3); }); }},
    {"weight decimals", WebManager::HtmlPages,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.weight = FixedDecimal(1250, 2); }); }},
    {"weight units", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.weightunits = p.weightunits == 1 ? 0 : 1; }); }},
    {"weight shown", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.showweight = !p.showweight; }); }},
    {"featured", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.flags ^= ProductRecord::kStarred; }); }},
    {"meta keywords", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.metakeywords += " x"; }); }},
    {"meta description", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.metadescription += " x"; }); }},
    {"sku", WebManager::ServerStore, [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.sku += "2"; }); }},
    {"stock shown", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.showstock = !p.showstock; }); }},
    {"stock units", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.stockunits = 4321; }); }},
    {"units sold", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.storeunits = 4321; }); }},
    {"price", WebManager::ServerStore, [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.yourprice += 1; }); }},
    {"retail price", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.retailprice += 1; }); }},
    {"discount", WebManager::ServerStore, [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.discount += 5; }); }},
    {"discount as a percentage", WebManager::HtmlPages,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.applypercent = !p.applypercent; }); }},
    {"tax", WebManager::ServerStore, [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.tax = "Food"; }); }},
    {"shipping", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.shipping += 111; }); }},
    {"handling", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.handling += 111; }); }},
    {"option list renamed", WebManager::ServerStore, [](ProductPiecesTest &t) { t.Cup(RenameFirstList); }},
    {"option label", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { FirstValue(p).label += " x"; }); }},
    {"option price", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { FirstValue(p).price += 10; }); }},
    {"option lists in other slots", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { std::swap(p.optionslots[0], p.optionslots[2]); }); }},
    {"options forced", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.forceoptions = !p.forceoptions; }); }},
    {"quantity kind", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.typequantity = p.typequantity == 1 ? 0 : 1; }); }},
    {"default quantity", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.defaultquantity += 1; }); }},
    {"least quantity", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.minrangequantity += 1; }); }},
    {"most quantity", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.maxrangequantity += 1; }); }},
    {"picture of another type", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([&t](ProductRecord &p) { p.images[1].full = t.pictures + "/cup.jpg"; }); }},
    {"picture taken away", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.images[3] = ImageRecord(); }); }},
    {"picture edited on disk", WebManager::ServerStore,
     [](ProductPiecesTest &t) {
         // Other pixels under the same path. The product's record is not touched and the file
         // names paths only, so the bytes stay the same and the row passes false for "shows".
         wxImage picture(120, 90);
         picture.SetRGB(wxRect(0, 0, 120, 90), 10, 20, 200);
         // A failing ASSERT leaves this function only; the test itself goes on with the run after
         // the change.
         ASSERT_TRUE(picture.SaveFile(t.pictures + "/cup-side.png", wxBITMAP_TYPE_PNG));
     },
     false},
    {"skin without a placeholder", WebManager::ServerStore, [](ProductPiecesTest &t) { t.NoPlaceholder(); }},
    {"product moved to another category", WebManager::ServerStore,
     [](ProductPiecesTest &t) { ASSERT_EQ(t.products->MoveProduct(kCups, kPlates, kTeaCup), 0); }},
    {"category moved to the top", WebManager::ServerStore,
     [](ProductPiecesTest &) { ASSERT_EQ(CCategoriesManager::GetInstance()->MoveCategory(kMugs, -1), 0); }},
    {"first product no longer published", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.flags &= ~ProductRecord::kUploaded; }); }},
    {"first product published again", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.flags |= ProductRecord::kUploaded; }); }, true,
     [](ProductPiecesTest &t) { t.Cup([](ProductRecord &p) { p.flags &= ~ProductRecord::kUploaded; }); }},
    {"products in another order", WebManager::ServerStore,
     [](ProductPiecesTest &t) {
         // Moves the first product out and back in. The category then holds the same products with
         // the same records, so only their order can make the file differ.
         std::vector<int> ids;
         // The order is read before the moves, as ids.front() has to name the same product in
         // both.
         ASSERT_EQ(t.products->GetProductsOrder(kCups, ids), 0);
         ASSERT_EQ(t.products->MoveProduct(kCups, kPlates, ids.front()), 0);
         ASSERT_EQ(t.products->MoveProduct(kPlates, kCups, ids.front()), 0);
     },
     true,
     [](ProductPiecesTest &t) {
         // Features only the first product of the store, so the mark depends on place and not on
         // the record. After the reordering another product must carry it, and an element kept
         // because its own record is unchanged would be wrong.
         t.Settings([](ShopSettingsRecord &s) {
             s.shoppageoption = 1;
             s.showhomeproductlist = 1;
             s.showhomenumberproductlist = 1;
         });
     }},
    {"featured products on the shop page", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Settings([](ShopSettingsRecord &s) { s.shoppagelistitems = 2; }); }},
    {"products shown on category pages", WebManager::ServerStore,
     [](ProductPiecesTest &t) { t.Settings([](ShopSettingsRecord &s) { s.showcategoryproductlist = 2; }); }},
    {"decimal character of the pages", WebManager::HtmlPages,
     [](ProductPiecesTest &) { CLanguageManager::GetInstance()->SetDecimalCharacter(','); }},
    {"another mode", WebManager::ServerStore, [](ProductPiecesTest &) {}, true, nullptr, WebManager::HtmlPages},
};
// The name field becomes part of the test's name, and googletest refuses duplicates within a
// suite, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Changes, ProductPiecesTest, ::testing::ValuesIn(kCases), NameFromField<&PieceCase::name>());

} // namespace
