// A product's tile in the category list shows the product's main picture once it has one, however
// the picture came: a CSV import of a new or a known product, or a picture put into the detail
// panel's main box.
#include "CatalogueFixture.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include "views/CImageProduct.h"
#include "views/CProductDetail.h"
#include "views/CThumbManager.h"

#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/image.h>

#include <functional>

namespace {
const wxColour kRed(255, 0, 0);

// The colour a person sees in the middle of the tile's picture, drawn as the list draws it.
wxColour PictureCentre(CProduct &tile)
{
    const wxRect rect = tile.GetRect();
    const wxPoint centre(63, 42);
    EXPECT_EQ(tile.RegionAt(rect.GetPosition() + centre), CProduct::RegionThumbnail);
    wxBitmap drawn(rect.GetSize());
    wxMemoryDC dc(drawn);
    dc.SetDeviceOrigin(-rect.x, -rect.y);
    tile.Draw(dc);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = drawn.ConvertToImage();
    return wxColour(image.GetRed(centre.x, centre.y), image.GetGreen(centre.x, centre.y),
                    image.GetBlue(centre.x, centre.y));
}

struct PictureWay
{
    const char *what;
    // Gives the product (made in the "Mugs" category, with that SKU) the red picture at the path;
    // the product's id afterwards.
    std::function<int(int category, int product, const wxString &sku, const wxString &picture, const TempDir &dir)>
        give;
};

int ImportRow(const wxString &sku, const wxString &picture, const TempDir &dir)
{
    const wxString csv = dir.File("import.csv");
    wxFFile(csv, "wb").Write("sku;title;category;image0\n" + sku + ";Red mug;Mugs;" + picture + "\n", wxConvUTF8);
    EXPECT_EQ(ProjectManager::GetInstance()->ImportFromCSV(csv, ';', 2), WL_OK);
    int category = -1, product = -1;
    EXPECT_EQ(CatalogueWindow::pm()->GetIdsSKU(sku, category, product), WL_OK);
    return product;
}

const PictureWay kWays[] = {
    {"CsvImportOfANewProduct",
     [](int, int, const wxString &, const wxString &picture, const TempDir &dir) {
         return ImportRow("NEW-1", picture, dir);
     }},
    {"CsvImportOfAKnownProduct",
     [](int, int product, const wxString &sku, const wxString &picture, const TempDir &dir) {
         EXPECT_EQ(ImportRow(sku, picture, dir), product);
         return product;
     }},
    {"TheDetailPanelsMainBox",
     [](int category, int product, const wxString &, const wxString &picture, const TempDir &) {
         CatalogueWindow::list().OnSelectProduct(category, product);
         CatalogueWindow::ShowPage(1);
         CProductDetail *panel = CatalogueWindow::window().GetProductDetail();
         EXPECT_TRUE(panel->Shows(category, product));
         EXPECT_TRUE(panel->GetThumbs()->GetBoxes()[0]->LoadImageFromPath(picture));
         CatalogueWindow::ShowPage(0);
         return product;
     }},
};

class TilePicture : public CatalogueWindow, public ::testing::WithParamInterface<PictureWay>
{
};
}

TEST_P(TilePicture, ShowsTheProductsPictureInsteadOfTheSkins)
{
    const int category = AddMain("Mugs");
    const int known = AddFilled(category, "Mug");
    CProduct *knownTile = list().FindCategory(category)->FindTile(known);
    ASSERT_NE(knownTile, nullptr);
    wxString sku;
    ASSERT_TRUE(knownTile->GetSKU(sku));
    const wxColour placeholder = PictureCentre(*knownTile);
    ASSERT_NE(placeholder, kRed);

    TempDir dir;
    wxImage red(60, 40);
    red.SetRGB(wxRect(0, 0, 60, 40), kRed.Red(), kRed.Green(), kRed.Blue());
    const wxString picture = dir.File("red.png");
    ASSERT_TRUE(red.SaveFile(picture, wxBITMAP_TYPE_PNG));

    const int product = GetParam().give(category, known, sku, picture, dir);
    EXPECT_EQ(Product(category, product).images[0].full, picture);
    CProduct *tile = list().FindCategory(category)->FindTile(product);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(PictureCentre(*tile), kRed);
}

INSTANTIATE_TEST_SUITE_P(Ways, TilePicture, ::testing::ValuesIn(kWays), NameFromField<&PictureWay::what>());
