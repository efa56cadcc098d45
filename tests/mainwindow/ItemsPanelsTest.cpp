// The items note book's views in the real main window over the real managers: the items grid on
// its page, filled from a store read from its file, and the detail panel showing a product or a
// category.
#include "PropertiesFixture.h"

#include "support/CaseName.h"
#include "support/TempDir.h"
#include "views/CProductDetail.h"
#include "views/CThumbManager.h"
#include "views/ItemsGrid.h"
#include "views/ItemsGridTable.h"

#include <wx/generic/stattextg.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/sizer.h>

#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using ItemsPanels = PropertiesWindow;

// Gathers the texts of one column without regard to row order. A multiset keeps duplicates, so a
// row shown twice would be noticed.
std::multiset<wxString> Column(ItemsGrid &grid, int col)
{
    std::multiset<wxString> texts;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        texts.insert(grid.GetCellValue(row, col));
    return texts;
}

TEST_F(ItemsPanels, GridFillsItsPageAndShowsTheRowsOfALoadedStore)
{
    ItemsGrid *grid = window().GetItemsGrid();
    ASSERT_NE(grid, nullptr);
    wxPanel *page = window().Frame().gridPage;
    EXPECT_EQ(grid->GetParent(), page);
    EXPECT_EQ(grid->GetName(), "panel");
    // The sizer may be absent, and then item is null and the check below reports it instead of a
    // crash. Proportion 1 together with wxEXPAND makes the grid take all the room of its page in
    // both directions.
    wxSizerItem *item = page->GetSizer() ? page->GetSizer()->GetItem(grid) : nullptr;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetProportion(), 1);
    EXPECT_TRUE(item->GetFlag() & wxEXPAND);

    const int cups = NewCategory("Cups"), plates = NewCategory("Plates");
    for (const char *title : {"Tea Cup", "Mug"}) {
        ProductRecord r;
        r.title = title;
        NewProduct(cups, r);
    }
    ProductRecord plate;
    plate.title = "Plate";
    NewProduct(plates, plate);
    TempDir dir;
    const wxString path = dir.File("Shop.wlm");
    // The store is saved and then replaced by a new one, so the three titles seen at the end must
    // have come from the file and not from what was still in memory.
    ASSERT_EQ(ProjectManager::GetInstance()->SaveProject(path), WL_OK);
    // A new store holds its blank product.
    ASSERT_EQ(ProjectManager::GetInstance()->NewProject(true), WL_OK);
    // Without this the row count could still be that of the old store. The blank product accounts
    // for the single row.
    window().RefreshItemsGrid();
    EXPECT_EQ(grid->GetNumberRows(), 1);

    ASSERT_EQ(ProjectManager::GetInstance()->LoadProject(path), WL_OK);
    window().RefreshItemsGrid();
    EXPECT_EQ(Column(*grid, ItemsGridTable::kTitle), (std::multiset<wxString>{"Tea Cup", "Mug", "Plate"}));
}

// The grid's pop-up menu takes the skin's pictures the window handed over.
TEST_F(ItemsPanels, GridMenuShowsTheSkinsPictures)
{
    ItemsGrid *grid = window().GetItemsGrid();
    ASSERT_NE(grid, nullptr);
    wxMenu *menu = grid->BuildPopupMenu();
    ASSERT_NE(menu, nullptr);
    // The ids are turned into int so that the braces form a list of one type.
    for (int id : {int(ItemsGrid::ID_COPY), int(ItemsGrid::ID_CUT), int(ItemsGrid::ID_PASTE), int(ItemsGrid::ID_RENAME),
                   int(ItemsGrid::ID_DELETE)}) {
        wxMenuItem *entry = menu->FindItem(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_TRUE(entry->GetBitmap().IsOk()) << id;
    }
}

// A category "Cups" with the product "Tea Cup", shown in the detail panel: their ids.
std::pair<int, int> ShownTeaCup()
{
    const int c = PropertiesWindow::NewCategory("Cups");
    ProductRecord r;
    r.title = "Tea Cup";
    const int p = PropertiesWindow::NewProduct(c, r);
    EXPECT_TRUE(PropertiesWindow::window().ShowDetails(c, p));
    return {c, p};
}

// A product the list view does not show (its category has no pane) is left as it is.
TEST_F(ItemsPanels, EraseFromGridKeepsAProductTheListDoesNotShow)
{
    const auto [c, p] = ShownTeaCup();
    // The refusal has to come before anything is removed from the store, which the next line
    // confirms.
    EXPECT_FALSE(window().EraseProductFromGrid(c, p));
    EXPECT_EQ(Product(c, p).title, "Tea Cup");
}
}

namespace {
// The colour at the centre of the main picture box.
wxColour ShownColour(CProductDetail &panel)
{
    wxString path;
    bool set = false;
    wxImage image;
    EXPECT_TRUE(panel.GetThumbs()->GetImage(0, path, set, image));
    if (!image.IsOk())
        return wxColour();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// PNG loses nothing, so a colour filled in here comes back exactly from a saved file.
wxImage Filled(const wxColour &colour)
{
    wxImage image(8, 8);
    image.SetRGB(wxRect(0, 0, 8, 8), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

// "Tea Cup", "Fine china", for 12.50.
ProductRecord TeaCup(int64_t yourPrice)
{
    ProductRecord r;
    r.title = "Tea Cup";
    r.shortdescription = "Fine china";
    r.secondaryheaderisset = true;
    r.retailprice = 1250;
    r.yourprice = yourPrice;
    return r;
}

// A category's picture chosen from the file at path, the store keeping a red copy.
int CategoryWithPicture(const wxString &path)
{
    const int c = PropertiesWindow::NewCategory("Plates");
    EXPECT_EQ(PropertiesWindow::cm()->SetImage(c, Filled(*wxRED), path), WL_OK);
    return c;
}

TEST_F(ItemsPanels, DetailsOfAProductFillThePanel)
{
    CProductDetail *panel = window().GetProductDetail();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), window().Frame().detailsPage);
    const int c = NewCategory("Cups");
    ProductRecord r = TeaCup(1250);
    TempDir dir;
    const wxString green = dir.File("green.png");
    ASSERT_TRUE(Filled(*wxGREEN).SaveFile(green, wxBITMAP_TYPE_PNG));
    // The slot takes the picture, its path and the mark that it was chosen, in that order.
    r.images[0] = {Filled(*wxGREEN), green, true};
    const int p = NewProduct(c, r);
    // Both settings use the same panel, so the second round also shows that the price colour is
    // set anew each time.
    for (bool showPrices : {true, false}) {
        SetShop(showPrices, false);
        ASSERT_TRUE(window().ShowDetails(c, p));
        EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), "Tea Cup");
        EXPECT_EQ(panel->GetShortLabel()->GetLabelText(), "Fine china");
        EXPECT_TRUE(panel->GetShortLabel()->IsShown());
        EXPECT_TRUE(panel->GetPriceLabel()->GetLabelText().Contains("12.50")) << panel->GetPriceLabel()->GetLabelText();
        EXPECT_EQ(ShownColour(*panel), *wxGREEN);
        // With prices switched off the price is still written but in light grey, 192 for red,
        // green and blue. The comparison demands that grey exactly when showPrices is false.
        EXPECT_EQ(panel->GetPriceLabel()->GetForegroundColour() == wxColour(192, 192, 192), !showPrices);
    }
    // A category id below 0 is refused, and the panel goes on showing the product it had.
    EXPECT_FALSE(window().ShowDetails(-1, p));
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), "Tea Cup");
}

// Valid ids reach the detail panel's fields.
TEST_F(ItemsPanels, DetailFieldServicesReachThePanel)
{
    const auto [c, p] = ShownTeaCup();
    CProductDetail *panel = window().GetProductDetail();
    EXPECT_TRUE(window().SetMainHeaderProductDetail(c, p, "Mug"));
    EXPECT_TRUE(window().SetSecondaryHeaderProductDetail(c, p, "Stoneware"));
    EXPECT_TRUE(window().SetPriceProductDetail(c, p, "9.99", true));
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), "Mug");
    EXPECT_EQ(panel->GetShortLabel()->GetLabelText(), "Stoneware");
    EXPECT_TRUE(panel->GetPriceLabel()->GetLabelText().Contains("9.99"));
}

// New products and categories take the detail panel's default pictures.
TEST_F(ItemsPanels, NewRecordsTakeTheDefaultPictures)
{
    ProductRecord product;
    ASSERT_TRUE(window().GetDefaultDetailsInfo(product));
    for (const ImageRecord &slot : product.images) {
        // A default picture is there to be shown, but isset stays false so that it does not count
        // as one the person chose.
        EXPECT_TRUE(slot.image.IsOk());
        EXPECT_FALSE(slot.isset);
    }
    CategoryRecord category;
    ASSERT_TRUE(window().GetDefaultDetailsInfoForCategory(category));
    EXPECT_TRUE(category.catimage.image.IsOk());
    EXPECT_FALSE(category.catimage.isset);
}

TEST_F(ItemsPanels, DetailsOfACategoryShowItsLabelTextAndPictureFile)
{
    TempDir dir;
    const wxString file = dir.File("blue.png");
    ASSERT_TRUE(Filled(*wxBLUE).SaveFile(file, wxBITMAP_TYPE_PNG));
    const int c = CategoryWithPicture(file);
    CProductDetail *panel = window().GetProductDetail();
    ASSERT_TRUE(window().ShowDetails(c, -1));
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), "Plates");
    EXPECT_FALSE(panel->GetShortLabel()->IsShown());
    // Blue is the file's colour and red that of the stored copy, so a readable file wins. The pipe
    // test below covers the opposite case.
    EXPECT_EQ(ShownColour(*panel), *wxBLUE);
}

// A picture path naming a pipe is never opened: the stored picture shows, and what waits in the
// pipe stays there.
TEST_F(ItemsPanels, ACategoryPicturePathThatIsAPipeIsNotRead)
{
    TempDir dir;
    const wxString fifo = dir.File("picture.png");
    // The name ends in .png like a real picture, so the extension gives no hint that this is a
    // pipe.
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    // Held open for reading and writing, so that a reader would not block but find a blue picture.
    const int fd = open(fifo.fn_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // The picture is encoded in memory first, because the pipe needs its bytes in one write and
    // the exact count is compared afterwards.
    wxMemoryOutputStream png;
    ASSERT_TRUE(Filled(*wxBLUE).SaveFile(png, wxBITMAP_TYPE_PNG));
    const size_t size = png.GetSize();
    std::vector<char> bytes(size);
    png.CopyTo(bytes.data(), size);
    ASSERT_EQ(write(fd, bytes.data(), size), ssize_t(size));

    const int c = CategoryWithPicture(fifo);
    ASSERT_TRUE(window().ShowDetails(c, -1));
    EXPECT_EQ(ShownColour(*window().GetProductDetail()), *wxRED);
    // One byte more than was written, so a read that returns exactly size shows that nothing was
    // taken and nothing added. The descriptor does not block, so an emptied pipe would give an
    // error here and not a hang.
    std::vector<char> left(size + 1);
    EXPECT_EQ(read(fd, left.data(), left.size()), ssize_t(size));
    close(fd);
}

// A service refuses a missing view or an invalid id, and changes neither the view nor the store.
struct Refusal
{
    const char *name;
    // Gives services with different arguments one signature, so a single test can run them all.
    // The result is that of the service: false means refused.
    std::function<bool(CInterfaz &window, int categoryId, int productId)> call;
};

const Refusal kRefusals[] = {
    // Only a category id below 0 is refused: product id -1 shows the category.
    {"ShowDetails", [](CInterfaz &w, int, int p) { return w.ShowDetails(-1, p); }},
    {"SetMainHeaderProductDetail", [](CInterfaz &w, int c, int p) { return w.SetMainHeaderProductDetail(c, p, "X"); }},
    {"SetSecondaryHeaderProductDetail",
     [](CInterfaz &w, int c, int p) { return w.SetSecondaryHeaderProductDetail(c, p, "X"); }},
    {"SetPriceProductDetail", [](CInterfaz &w, int c, int p) { return w.SetPriceProductDetail(c, p, "9.99", true); }},
    {"SetYourPriceProductDetail",
     [](CInterfaz &w, int c, int p) { return w.SetYourPriceProductDetail(c, p, "9.99", false); }},
    // The list view does not exist: these refuse whatever the ids.
    {"SetMainHeaderProduct", [](CInterfaz &w, int c, int p) { return w.SetMainHeaderProduct(c, p, "X"); }},
    {"SetSecondaryHeaderProduct", [](CInterfaz &w, int c, int p) { return w.SetSecondaryHeaderProduct(c, p, "X"); }},
    {"SetPriceProduct", [](CInterfaz &w, int c, int p) { return w.SetPriceProduct(c, p, "9.99"); }},
    {"SetYourPriceProduct", [](CInterfaz &w, int c, int p) { return w.SetYourPriceProduct(c, p, "9.99", true); }},
    {"SetSKUProduct", [](CInterfaz &w, int c, int p) { return w.SetSKUProduct(c, p, "X"); }},
    {"SetStarProduct", [](CInterfaz &w, int c, int p) { return w.SetStarProduct(c, p, true); }},
    {"SetUploadProduct", [](CInterfaz &w, int c, int p) { return w.SetUploadProduct(c, p, false); }},
    {"SetUploadCategory", [](CInterfaz &w, int c, int) { return w.SetUploadCategory(c, false); }},
    {"EraseProductFromGrid", [](CInterfaz &w, int c, int p) { return w.EraseProductFromGrid(c, p); }},
};

class ServiceRefusal : public PropertiesWindow, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(ServiceRefusal, ChangesNothing)
{
    // The panel has to show a known product first, otherwise an unchanged title would prove
    // nothing.
    const auto [c, p] = ShownTeaCup();
    const std::string before = CatalogueState();
    // Tries a bad category, a bad product and both together. Services of the list view get the
    // same pairs, though they would refuse good ids as well.
    for (const auto &[category, product] : {std::pair{-1, p}, std::pair{c, -1}, std::pair{-1, -1}})
        EXPECT_FALSE(GetParam().call(window(), category, product)) << category << " " << product;
    EXPECT_EQ(window().GetProductDetail()->GetTitleLabel()->GetLabelText(), "Tea Cup");
    EXPECT_EQ(CatalogueState(), before);
}

INSTANTIATE_TEST_SUITE_P(Refusals, ServiceRefusal, ::testing::ValuesIn(kRefusals), NameFromField<&Refusal::name>());
}

namespace {
// A window of its own, whose detail panel nothing has made yet.
class LateDetailPanel : public PropertiesWindow
{
};

// What a person sees of the detail panel.
struct DetailState
{
    wxString title, shortText, price, yourPrice;
    std::vector<std::pair<wxString, wxColour>> boxes;
    wxColour priceColour;
    bool shortShown = false;

    bool operator==(const DetailState &other) const
    {
        return title == other.title && shortText == other.shortText && price == other.price &&
               yourPrice == other.yourPrice && boxes == other.boxes && priceColour == other.priceColour &&
               shortShown == other.shortShown;
    }
};

DetailState Seen(CProductDetail &panel)
{
    // The values are given by position, so their order must follow that of the members. The empty
    // braces are the boxes, which the loop fills.
    DetailState state{panel.GetTitleLabel()->GetLabelText(), panel.GetShortLabel()->GetLabelText(),
                      panel.GetPriceLabel()->GetLabelText(), panel.GetYourPriceLabel()->GetLabelText(), {},
                      panel.GetPriceLabel()->GetForegroundColour(), panel.GetShortLabel()->IsShown()};
    for (int box = 0; box < CThumbManager::kBoxes; ++box) {
        wxString path;
        bool set = false;
        wxImage image;
        EXPECT_TRUE(panel.GetThumbs()->GetImage(box, path, set, image));
        // A box without a picture gets an invalid colour, so its absence takes part in the
        // comparison too.
        const int x = image.IsOk() ? image.GetWidth() / 2 : 0, y = image.IsOk() ? image.GetHeight() / 2 : 0;
        state.boxes.emplace_back(path, image.IsOk() ? wxColour(image.GetRed(x, y), image.GetGreen(x, y),
                                                               image.GetBlue(x, y))
                                                    : wxColour());
    }
    return state;
}

// gtest finds this operator by the type's namespace and uses it to print both states when they
// differ.
std::ostream &operator<<(std::ostream &out, const DetailState &state)
{
    out << state.title << " | " << state.shortText << " | " << state.price << " | " << state.yourPrice << " |";
    for (const auto &box : state.boxes)
        out << " " << box.first << "=" << box.second.GetAsString(wxC2S_HTML_SYNTAX);
    return out << " | " << state.priceColour.GetAsString(wxC2S_HTML_SYNTAX) << (state.shortShown ? " shown" : "");
}

// The panel is made when its page first shows, and shows then what it would show had it been made at
// the start: the same calls, given to a panel not yet made and to a made one, leave the same sight.
TEST_F(LateDetailPanel, MadeWhenItsPageShowsAsIfItHadBeenThereAllAlong)
{
    TempDir dir;
    const wxString blue = dir.File("blue.png");
    ASSERT_TRUE(Filled(*wxBLUE).SaveFile(blue, wxBITMAP_TYPE_PNG));
    const int c = NewCategory("Cups");
    const int p = NewProduct(c, TeaCup(1100)), other = NewProduct(c, ProductRecord());
    // The same calls are made twice, first with no panel and later with one. The checks inside
    // require the same answers both times, refusals included. "Mug" and 9.99 are set before the
    // last ShowDetails, which loads the product anew and drops them. "Stoneware", 8.50 and the
    // blue picture come after it and stay.
    const auto give = [&] {
        window().SetCurrency("EUR ");
        EXPECT_TRUE(window().ShowDetails(c, -1));
        EXPECT_TRUE(window().ShowDetails(c, p));
        EXPECT_TRUE(window().SetMainHeaderProductDetail(c, p, "Mug"));
        EXPECT_TRUE(window().SetPriceProductDetail(c, p, "9.99", true));
        EXPECT_FALSE(window().SetPriceProductDetail(c, -1, "1.00", true)) << "bad ids";
        EXPECT_FALSE(window().ShowDetails(c, 999)) << "no such product";
        EXPECT_TRUE(window().ShowDetails(c, p));
        EXPECT_TRUE(window().SetSecondaryHeaderProductDetail(c, p, "Stoneware"));
        EXPECT_TRUE(window().SetYourPriceProductDetail(c, p, "8.50", true));
        EXPECT_TRUE(window().SetImageProduct(c, p, 1, blue, Filled(*wxBLUE)));
        EXPECT_TRUE(window().SetImageProduct(c, other, 2, blue, Filled(*wxRED))) << "another product's picture";
    };
    SetShop(false, false);
    wxWindow *page = window().Frame().detailsPage;
    // The page has no child until the panel is made, which makes this a test of whether it exists
    // that does not itself ask for it.
    EXPECT_TRUE(page->GetChildren().empty()) << "made before its page showed";
    give();
    ProductRecord fresh;
    // The default pictures must be available without a panel, and asking for them must not create
    // one, as the repeated check shows.
    ASSERT_TRUE(window().GetDefaultDetailsInfo(fresh));
    EXPECT_TRUE(fresh.images[0].image.IsOk());
    EXPECT_TRUE(page->GetChildren().empty()) << "made before its page showed";

    // Page 1 is the details page. Selecting it makes the panel, which then has to catch up with
    // the calls it missed.
    window().Frame().itemsNoteBook->SetSelection(1);
    ASSERT_EQ(page->GetChildren().size(), 1u);
    CProductDetail *panel = window().GetProductDetail();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(page->GetChildren()[0], panel);
    const DetailState late = Seen(*panel);
    // The title is the stored one, not "Mug", because the last ShowDetails came after that change.
    EXPECT_EQ(late.title, "Tea Cup");
    EXPECT_EQ(late.shortText, "Stoneware");
    EXPECT_TRUE(late.yourPrice.Contains("8.50")) << late.yourPrice;
    EXPECT_EQ(late.boxes[1].second, *wxBLUE);
    // Kept for the comparison below: the late panel must already have its final size when it is
    // made, without a later layout.
    const wxSize lateSize = panel->GetSize();

    give();
    EXPECT_EQ(late, Seen(*panel));
    EXPECT_EQ(panel->GetSize(), lateSize);
    EXPECT_GT(lateSize.x, 0);
    ProductRecord again;
    ASSERT_TRUE(window().GetDefaultDetailsInfo(again));
    // The defaults handed out before the panel existed must be as large as those given now, box by
    // box.
    for (size_t box = 0; box < again.images.size(); ++box)
        EXPECT_EQ(again.images[box].image.GetSize(), fresh.images[box].image.GetSize()) << box;
}
}
