// What the window shows after the services the managers call on it: a store's grids emptied, a
// picture change undone and redone, the blank product reached with the arrows.
#include "CatalogueFixture.h"
#include "support/AutogenerationSetting.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include "editors/OptionsGrid.h"
#include "views/CImageProduct.h"
#include "views/CProductDetail.h"
#include "views/CThumbManager.h"

#include <wx/image.h>
#include <wx/menu.h>

namespace {
// What a picture box of the detail panel shows: its file and the colour at its centre.
struct Seen
{
    wxString path;
    wxColour centre;
    bool operator==(const Seen &other) const { return path == other.path && centre == other.centre; }
};

std::ostream &operator<<(std::ostream &out, const Seen &seen)
{
    return out << seen.path << " " << seen.centre.GetAsString(wxC2S_HTML_SYNTAX);
}

Seen Shown(const CImageProduct &box)
{
    Seen seen;
    box.GetPath(seen.path);
    wxBitmap shown;
    box.GetImage(shown);
    const wxImage image = shown.ConvertToImage();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    seen.centre = wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    return seen;
}

wxString WritePicture(const TempDir &dir, const wxString &name, const wxColour &colour)
{
    wxImage image(60, 40);
    image.SetRGB(wxRect(0, 0, 60, 40), colour.Red(), colour.Green(), colour.Blue());
    const wxString path = dir.File(name);
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    return path;
}

// The copy and delete commands as a person finds them: the menu bar, the action tool bar and the
// category and product pop-up menus.
struct CopyDeleteStates
{
    bool copyMenu, deleteMenu, deleteTool, deleteCategoryItem, deleteProductItem;
    bool operator==(const CopyDeleteStates &o) const
    {
        return copyMenu == o.copyMenu && deleteMenu == o.deleteMenu && deleteTool == o.deleteTool &&
               deleteCategoryItem == o.deleteCategoryItem && deleteProductItem == o.deleteProductItem;
    }
};

std::ostream &operator<<(std::ostream &out, const CopyDeleteStates &s)
{
    return out << "copy " << s.copyMenu << ", delete " << s.deleteMenu << ", tool " << s.deleteTool
               << ", category item " << s.deleteCategoryItem << ", product item " << s.deleteProductItem;
}
}

TEST_F(CatalogueWindow, ClearingTheInterfaceEmptiesTheOptionsGridAndTheProductsGrid)
{
    const int category = AddMain("Shirts");
    const int product = AddFilled(category, "Shirt");
    AddFilled(category, "Tie");
    ASSERT_EQ(pm()->AddProductOptionList(category, product, "Size"), WL_OK);
    ASSERT_EQ(pm()->SetProductOptionList(category, product, "Size", {OptionValue{"Small", 0}}, 0), WL_OK);
    list().OnSelectProduct(category, product);
    window().RefreshItemsGrid();
    OptionsGrid *options = window().GetOptionsGrid();
    ASSERT_GT(options->GetNumberRows(), 0);
    ASSERT_GE(grid().GetNumberRows(), 2);

    ASSERT_TRUE(window().ClearInterface());
    EXPECT_EQ(options->GetNumberRows(), 0);
    EXPECT_EQ(grid().GetNumberRows(), 0);
}

// Undo and Redo of a picture put into one of the detail panel's boxes: the box shows the picture
// of the step it is back to, as the tile and the model do.
class PictureUndo : public CatalogueWindow, public ::testing::WithParamInterface<int>
{
};

TEST_P(PictureUndo, TheDetailPanelShowsThePictureOfTheReplayedStep)
{
    const int slot = GetParam();
    const int category = AddMain("Mugs");
    const int product = AddFilled(category, "Mug");
    list().OnSelectProduct(category, product);
    ShowPage(1);
    CProductDetail *panel = window().GetProductDetail();
    ASSERT_TRUE(panel->Shows(category, product));
    CImageProduct *box = panel->GetThumbs()->GetBoxes()[size_t(slot)];
    TempDir dir;
    const wxString red = WritePicture(dir, "red.png", wxColour(255, 0, 0));
    const wxString blue = WritePicture(dir, "blue.png", wxColour(0, 0, 255));
    ASSERT_TRUE(box->LoadImageFromPath(red));
    ASSERT_TRUE(box->LoadImageFromPath(blue));
    const Seen redShown{red, wxColour(255, 0, 0)}, blueShown{blue, wxColour(0, 0, 255)};
    ASSERT_EQ(Shown(*box), blueShown);

    Command(MenuId::Undo);
    EXPECT_EQ(Product(category, product).images[size_t(slot)].full, red);
    EXPECT_EQ(Shown(*box), redShown);
    Command(MenuId::Redo);
    EXPECT_EQ(Product(category, product).images[size_t(slot)].full, blue);
    EXPECT_EQ(Shown(*box), blueShown);
}

INSTANTIATE_TEST_SUITE_P(Boxes, PictureUndo, ::testing::Values(0, 2), [](const ::testing::TestParamInfo<int> &info) {
    return std::string(info.param == 0 ? "MainPicture" : "Thumbnail");
});

// The panel holds one product: a picture of another one replayed meanwhile waits for that
// product to be shown.
TEST_F(CatalogueWindow, AnotherProductsPictureLeavesTheDetailPanelAlone)
{
    const int category = AddMain("Mugs");
    const int shown = AddFilled(category, "Mug");
    const int other = AddFilled(category, "Cup");
    list().OnSelectProduct(category, shown);
    ShowPage(1);
    CImageProduct *box = window().GetProductDetail()->GetThumbs()->GetBoxes()[1];
    const Seen before = Shown(*box);
    EXPECT_TRUE(window().SetImageProduct(category, other, 1, "cup.png", wxImage(8, 8)));
    EXPECT_EQ(Shown(*box), before);
}

// Under automatic generation the category's blank product can be neither copied nor deleted:
// nothing would make another. The arrows reaching it set the commands as a click does.
TEST_F(CatalogueWindow, TheArrowsGiveTheBlankProductTheCommandStatesOfAClick)
{
    const int category = AddMain("Mugs");
    const int mug = AddFilled(category, "Mug");
    int blank = -1;
    ASSERT_TRUE(list().AddProduct(category, blank));
    ASSERT_EQ(BlankOf(category), blank);
    SetAutogeneration(true);
    const auto states = [] {
        return CopyDeleteStates{MenuEnabled(MenuId::CopyProduct), MenuEnabled(MenuId::DeleteSelection),
                                ToolEnabled(MenuId::EraseTool),
                                window().GetCategoryMenu()->IsEnabled(MenuId::DeleteCategoryPopup),
                                window().GetProductMenu()->IsEnabled(MenuId::DeleteProductPopup)};
    };

    list().OnSelectProduct(category, mug);
    const CopyDeleteStates clickedMug = states();
    list().OnSelectProduct(category, blank);
    const CopyDeleteStates clickedBlank = states();
    EXPECT_EQ(clickedBlank, (CopyDeleteStates{false, false, false, false, false}));
    EXPECT_EQ(clickedMug, (CopyDeleteStates{true, true, true, true, true}));

    list().OnSelectProduct(category, mug);
    Command(MenuId::NextProduct);
    int c = -1, p = -1;
    ASSERT_EQ(pm()->GetSingleSelectedProduct(c, p), WL_OK);
    ASSERT_EQ(p, blank);
    EXPECT_EQ(states(), clickedBlank);
    Command(MenuId::PreviousProduct);
    ASSERT_EQ(pm()->GetSingleSelectedProduct(c, p), WL_OK);
    ASSERT_EQ(p, mug);
    EXPECT_EQ(states(), clickedMug);
}
