// A tile made from a product's record with a sibling lending the skin's pictures (as a store's
// load makes them) is the tile made alone and then given the record: the same pixels, state and
// answers, whatever the record holds, and after a skin change too.
#include "ListWindowFixture.h"
#include "support/CaseName.h"

#include <wx/dcmemory.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {
// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The function changes a record that already has its id and SKU.
struct RecordCase
{
    const char *what;
    std::function<void(ProductRecord &)> fill;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside RecordCase. Without
// it a failure would print the case as raw bytes.
void PrintTo(const RecordCase &c, std::ostream *out)
{
    *out << c.what;
}

const std::vector<RecordCase> recordCases = {
    {"Blank", [](ProductRecord &) {}},
    {"TitledAndPriced",
     [](ProductRecord &r) {
         r.title = "Red shoes";
         r.shortdescription = "Soft leather, for walking in the rain all day long";
         r.retailprice = 1250;
         r.status = CProduct::Populated;
         r.prevstatus = CProduct::SemiPopulated;
         r.mainheaderisset = r.priceisset = r.anyfieldnotdefault = true;
     }},
    {"LongTitleNoDescription",
     [](ProductRecord &r) {
         r.title = "A title far longer than the tile shows";
         r.status = CProduct::SemiPopulated;
     }},
    {"DefaultDescriptionText",
     [](ProductRecord &r) {
         r.title = "Title";
         // Translated when the case is run, not when the table is built, so the text is in the
         // language in force during SetUp.
         r.shortdescription = _("Short Description");
     }},
    {"DiscountFeaturedUnpublished",
     [](ProductRecord &r) {
         r.title = "Hat";
         r.retailprice = 99999;
         r.yourprice = 45;
         r.discount = 10;
         r.flags = 1;
     }},
    {"Active",
     [](ProductRecord &r) {
         r.title = "Boots";
         r.status = CProduct::Active;
         r.prevstatus = CProduct::Populated;
     }},
};

class TileFromRecord : public ListWindowTest, public ::testing::WithParamInterface<RecordCase>
{
protected:
    void SetUp() override
    {
        // The order matters: the base makes the managers, the category must exist before its pane
        // and product, and the record is filled before AddProduct so that the model holds the same
        // values as the tiles.
        ListWindowTest::SetUp();
        ASSERT_EQ(cm->AddCategory(category, "Shoes", -1), WL_OK);
        pane = AddPane(category, "Shoes");
        sibling = AddTile(pane, 400);
        record.id = 401;
        record.sku = "SKU401";
        GetParam().fill(record);
        ASSERT_EQ(pm->AddProduct(category, record.id, record), WL_OK);
    }
    // The tile made alone, then shown the record, as a changed product is.
    bool MakeAlone(CProduct &tile)
    {
        const bool complete =
            tile.Create(canvas, record.sku, record.id, category, wxPoint(), *wxWHITE, this, nullptr, OnTileClick);
        // Runs even when Create answered false, because the tile is compared also when the skin
        // lacks pictures. The answer of Create is kept for the caller.
        tile.ModifyProduct(record);
        return complete;
    }
    bool MakeLent(CProduct &tile)
    {
        // The record and the sibling go in at once, so no ModifyProduct follows as in MakeAlone.
        return tile.Create(canvas, category, wxPoint(), *wxWHITE, this, nullptr, OnTileClick, record, sibling);
    }
    wxImage Drawn(CProduct &tile)
    {
        wxBitmap picture(tile.GetSize());
        {
            // The inner block ends the drawing context before the bitmap is converted; a bitmap
            // should not be read while it is still selected into one.
            wxMemoryDC dc(picture);
            // A new bitmap has undefined pixels. Clearing both to black keeps places the tile
            // leaves unpainted from differing by chance.
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            tile.Draw(dc);
        }
        return picture.ConvertToImage();
    }
    void ExpectSame(CProduct &lent, CProduct &alone)
    {
        EXPECT_EQ(lent.GetSize(), alone.GetSize());
        // The start values differ within each pair, so a getter that writes nothing fails the
        // comparison instead of passing with equal leftovers.
        int lentStatus = -1, aloneStatus = -2, lentPrevious = -1, alonePrevious = -2;
        lent.GetStatus(lentStatus);
        alone.GetStatus(aloneStatus);
        lent.GetPreviousStatus(lentPrevious);
        alone.GetPreviousStatus(alonePrevious);
        EXPECT_EQ(lentStatus, aloneStatus);
        EXPECT_EQ(lentPrevious, alonePrevious);
        uint16_t lentFlags = 0, aloneFlags = 0;
        lent.GetRealFlags(lentFlags);
        alone.GetRealFlags(aloneFlags);
        EXPECT_EQ(lentFlags, aloneFlags);
        for (int region : {CProduct::RegionTile, CProduct::RegionText, CProduct::RegionStar, CProduct::RegionUpload})
            EXPECT_EQ(lent.ToolTipText(region), alone.ToolTipText(region)) << region;
        const wxImage lentPicture = Drawn(lent), alonePicture = Drawn(alone);
        // Must stop here when the sizes differ, since memcmp reads the byte count of the first
        // picture, three bytes a pixel, from both.
        ASSERT_EQ(lentPicture.GetSize(), alonePicture.GetSize());
        const size_t bytes = size_t(lentPicture.GetWidth()) * lentPicture.GetHeight() * 3;
        EXPECT_EQ(0, memcmp(lentPicture.GetData(), alonePicture.GetData(), bytes)) << "the tiles look different";
    }

    const int category = 12;
    CCollapsable *pane = nullptr;
    CProduct *sibling = nullptr;
    ProductRecord record;
};

TEST_P(TileFromRecord, LooksAndAnswersAsTheTileMadeAlone)
{
    CProduct lent, alone;
    EXPECT_TRUE(MakeLent(lent));
    EXPECT_TRUE(MakeAlone(alone));
    ExpectSame(lent, alone);

    // Made once: a second making changes nothing.
    ProductRecord other = record;
    other.title = "Another title";
    other.retailprice = 777;
    // Both ways of making are tried on the finished tile with other values. Each must answer false
    // and leave title, price and pixels as they were, so the comparison is repeated.
    EXPECT_FALSE(lent.Create(canvas, category, wxPoint(), *wxWHITE, this, nullptr, OnTileClick, other, sibling));
    EXPECT_FALSE(lent.Create(canvas, "SKU9", 9, category, wxPoint(), *wxWHITE, this, nullptr, OnTileClick));
    ExpectSame(lent, alone);
}

TEST_P(TileFromRecord, TakesTheSkinItsSiblingWasChangedTo)
{
    // Kept off the list: the list's tiles must not keep pictures of a skin that goes with the test.
    CProduct older;
    ASSERT_TRUE(older.Create(canvas, "SKU402", 402, category, wxPoint(), *wxWHITE, this, nullptr, OnTileClick));
    FlatSkin lacking({"PopulatedProduct.png", "EmptyProduct.png", "NoImageNormal.png", "StarDisabled.png"});
    ASSERT_TRUE(lacking.IsReady());
    // The older tile takes the new skin before it lends anything, so the lent tile gets its
    // pictures from a sibling that was changed and not from one made under this skin.
    older.ChangeSkin();
    sibling = &older;
    CProduct lent, alone;
    // False reports the missing pictures, yet the tile is made: both ways must give the same
    // incomplete tile.
    EXPECT_FALSE(MakeLent(lent)) << "the new skin lacks pictures of the tile";
    EXPECT_FALSE(MakeAlone(alone));
    ExpectSame(lent, alone);
}

INSTANTIATE_TEST_SUITE_P(Records, TileFromRecord, ::testing::ValuesIn(recordCases), NameFromField<&RecordCase::what>());
}
