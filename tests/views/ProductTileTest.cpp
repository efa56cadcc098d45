// Product tiles on the list window: their look, clicks, drags, drops and in-place editing.
#include "ListWindowFixture.h"
#include "core/ProjectManager.h"
#include "support/DragRecorder.h"
#include "support/ExpectWarning.h"
#include "support/HeldKeys.h"
#include "support/ScreenShot.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/ShowFlagWarning.h"

#include <wx/testing.h>
#include <wx/uiaction.h>

namespace {
// Any modal dialog, answered OK and noted.
class AnyDialog : public wxExpectModalBase<wxDialog, AnyDialog>
{
public:
    // OnInvoked is const, so it reports through a pointer. The bool belongs to the caller and must
    // outlive the expectation.
    explicit AnyDialog(bool *shown) : m_shown(shown) {}

protected:
    int OnInvoked(wxDialog *) const override
    {
        *m_shown = true;
        return wxID_OK;
    }

private:
    bool *m_shown;
};

// One main pane with one tile. Product and category are made in the model before their tile and
// pane, because the tile reads and writes its record through the managers by these ids.
class ProductTileTest : public ListWindowTest
{
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        ASSERT_EQ(cm->AddCategory(category, "Shoes", -1), WL_OK);
        pane = AddPane(category, "Shoes");
        ProductRecord blank;
        blank.id = product;
        pm->GetNextFreeSKU(blank.sku);
        ASSERT_EQ(pm->AddProduct(category, product, blank), WL_OK);
        tile = AddTile(pane, product);
    }
    // Gives a point in the canvas's unscrolled area, the form Mouse expects; for the screen or a
    // drop it must still go through CalcScrolledPosition.
    wxPoint TilePoint(const wxPoint &local) { return tile->GetRect().GetPosition() + local; }
    // Where a point of the tile is on the screen.
    wxPoint OnScreen(const wxPoint &local) { return canvas->ClientToScreen(canvas->CalcScrolledPosition(TilePoint(local))); }
    // Null when nothing, or some other kind of window, has focus. The waits test it before
    // comparing, since GetEditor can be null too and two nulls would pass for a match.
    CCustomTextCtrl *Focused() { return dynamic_cast<CCustomTextCtrl *>(wxWindow::FindFocus()); }

    // Fixed ids instead of the next free ones, so that texts such as the drag's 12-305 are known
    // beforehand.
    const int category = 12;
    const int product = 305;
    CCollapsable *pane = nullptr;
    // The pane owns the tile; this pointer only borrows it.
    CProduct *tile = nullptr;
};

TEST_F(ProductTileTest, ANewTileIsEmptyWithDefaultTexts)
{
    int status = -1;
    tile->GetStatus(status);
    EXPECT_EQ(status, CProduct::Empty);
    EXPECT_EQ(tile->GetSize(), wxSize(139, 182));
    // The 0x10 is a bit the tile does not manage. GetRealFlags sets its own bits in the value
    // passed in: 0x2 for published and 0x1 for featured, giving 0x12 here and 0x11 after the two
    // changes.
    uint16_t flags = 0x10;
    tile->GetRealFlags(flags);
    EXPECT_EQ(flags, 0x12) << "published, not featured, other bits kept";
    tile->SetStar(true);
    tile->SetUpload(false);
    flags = 0x10;
    tile->GetRealFlags(flags);
    EXPECT_EQ(flags, 0x11);
}

// The short description takes the new tile from Empty to SemiPopulated, the title leaves it there,
// and the price makes it Populated.
TEST_F(ProductTileTest, TitleThenPricePromotesTheTileAStepEach)
{
    tile->SetSecondaryHeader("Soft", true);
    int status = -1;
    tile->GetStatus(status);
    EXPECT_EQ(status, CProduct::SemiPopulated);
    tile->SetMainHeader("Red shoes", true);
    tile->GetStatus(status);
    EXPECT_EQ(status, CProduct::SemiPopulated) << "the short description never counts";
    tile->SetPrice("12.5", true, true);
    tile->GetStatus(status);
    EXPECT_EQ(status, CProduct::Populated);
    ProductRecord stored;
    // Read back from the manager to show that the tile passes its status and price on; 12.5 is
    // stored in hundredths as 1250.
    pm->GetProduct(category, product, stored);
    EXPECT_EQ(stored.status, CProduct::Populated);
    EXPECT_EQ(stored.retailprice, 1250);
}

// A drag needs a left press on the tile, a tile that is active or Populated, and a move past the
// threshold with the button still down. Each step below takes one of these away.
TEST_F(ProductTileTest, OnlyAnActiveOrPopulatedTileIsDraggedPastTheThreshold)
{
    DragRecorder drags;
    // The fixture now only notes the click, so the tile stays Empty and inactive.
    activateOnClick = false;
    // A point off the picture, the texts and the two marks, where a press does not open a field.
    const wxPoint free = TilePoint(wxPoint(110, 25));
    Mouse(wxEVT_LEFT_DOWN, free, true);
    Mouse(wxEVT_MOTION, free + wxPoint(40, 40), true);
    EXPECT_TRUE(drags.texts.empty()) << "an Empty tile stays";
    EXPECT_EQ(tileClicks, std::vector<int>{product});

    activateOnClick = true;
    Mouse(wxEVT_LEFT_DOWN, free, true);
    Mouse(wxEVT_MOTION, free + wxPoint(1, 1), true);
    EXPECT_TRUE(drags.texts.empty()) << "within the threshold";
    Mouse(wxEVT_MOTION, free + wxPoint(40, 0), false);
    EXPECT_TRUE(drags.texts.empty()) << "the button was let go";
    // A move without the button has ended the earlier press, so a new one is needed before a drag
    // can start.
    Mouse(wxEVT_LEFT_DOWN, free, true);
    Mouse(wxEVT_MOTION, free + wxPoint(40, 0), true);
    // The dragged text is the category, a dash and the product, the same form that the drop test
    // feeds in.
    EXPECT_EQ(drags.texts, std::vector<wxString>{"12-305"});

    Mouse(wxEVT_RIGHT_DOWN, free);
    // The left button is reported down, but no left press came before it, so the move alone must
    // not start a drag.
    Mouse(wxEVT_MOTION, free + wxPoint(40, 0), true);
    EXPECT_EQ(drags.texts.size(), 1u) << "never from the right button";
    EXPECT_EQ(window.Calls("PopupWLMMenuForProducts"),
              std::vector<wxString>{wxString::Format("PopupWLMMenuForProducts %d %d", product, category)});
}

TEST_F(ProductTileTest, DropsLandOnlyOnAPanesFreeAreaAndOnlyAsProductTexts)
{
    // The only tile is 139 wide, so 600 pixels in is free space of the pane.
    const wxPoint freeArea = pane->GetInnerRect().GetPosition() + wxPoint(600, 50);
    const wxPoint client = canvas->CalcScrolledPosition(freeArea);
    EXPECT_TRUE(canvas->DropProductText(client, "7-12"));
    // The text 7-12 is split into category 7 and product 12. The position is passed on relative to
    // the pane's inner area, so 600 and 50 come back as they were given.
    EXPECT_EQ(drops, std::vector<wxString>{wxString::Format("7 12 %d 600 50", category)});
    EXPECT_FALSE(canvas->DropProductText(client, "hello"));
    EXPECT_FALSE(canvas->DropProductText(client, "https://example.com/"));
    EXPECT_FALSE(canvas->DropProductText(canvas->CalcScrolledPosition(TilePoint(wxPoint(110, 25))), "7-12"));
    EXPECT_FALSE(canvas->DropProductText(canvas->CalcScrolledPosition(pane->GetHeader().GetRect().GetPosition()),
                                         "7-12"));
    // The refused drops must not have reached the callback either, not merely returned false.
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(ProductTileTest, EachRegionOfTheTileGivesItsTooltip)
{
    // Points are relative to the tile's corner. The publish mark must stay last, because the check
    // after the loop relies on the mouse resting there.
    const struct
    {
        wxPoint at;
        const char *text;
    } regions[] = {
        {wxPoint(110, 25), "Double-Click to Show Product Detail"}, {wxPoint(50, 40), "Double-Click to Add Image"},
        {wxPoint(20, 90), "Click to Edit"},                        {wxPoint(15, 15), "Feature Product"},
        {wxPoint(15, 35), "Don't Publish Product"},
    };
    for (const auto &region : regions) {
        SCOPED_TRACE(region.text);
        Mouse(wxEVT_MOTION, TilePoint(region.at));
        EXPECT_EQ(canvas->GetToolTipText(), region.text);
    }
    tile->SetUpload(false);
    // The tooltip changes without another mouse move, so SetUpload itself has to renew it.
    EXPECT_EQ(canvas->GetToolTipText(), "Publish Product");
}

TEST_F(ProductTileTest, ClickTypeEnterStoresTheTitleAsOneUndoStep)
{
    frame->Raise();
    // Gives the window system time to bring the frame forward before real clicks are aimed at
    // screen positions.
    Pump(200);
    const size_t steps = UndoSteps();
    wxUIActionSimulator sim;
    sim.MouseMove(OnScreen(wxPoint(30, 88)));
    sim.MouseClick();
    // Typing has to wait for focus. On failure the noted clicks and the wanted and actual mouse
    // positions are printed, which shows whether the click arrived.
    ASSERT_TRUE(RunUntil([this] { return Focused() && Focused() == tile->GetEditor(CProduct::TitleField); }))
        << tileClicks.size() << " " << OnScreen(wxPoint(30, 88)).x << "," << OnScreen(wxPoint(30, 88)).y << " "
        << wxGetMousePosition().x << "," << wxGetMousePosition().y;
    sim.Text("Red shoes");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(RunUntil([this, steps] { return UndoSteps() == steps + 1; }));
    wxString title;
    pm->GetMainHeader(category, product, title);
    EXPECT_EQ(title, "Red shoes");
    // After Enter the field is hidden but still exists; it is destroyed when the tile leaves its
    // active state.
    EXPECT_FALSE(tile->GetEditor(CProduct::TitleField)->IsShown());
    // Hiding the field can bring a late loss of focus, and that must not store the edit as a
    // second step.
    Pump(200);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(ProductTileTest, TabAndShiftTabWalkTheThreeFields)
{
    frame->Raise();
    Pump(200);
    wxUIActionSimulator sim;
    sim.MouseMove(OnScreen(wxPoint(30, 88)));
    sim.MouseClick();
    ASSERT_TRUE(RunUntil([this] { return Focused() && Focused() == tile->GetEditor(CProduct::TitleField); }));
    // The order after the title, which ends where it began, so the shift-tab below starts from the
    // title and has to wrap backwards to the price.
    const CProduct::Field forward[] = {CProduct::DescriptionField, CProduct::PriceField, CProduct::TitleField};
    for (CProduct::Field field : forward) {
        sim.Char(WXK_TAB);
        EXPECT_TRUE(RunUntil([&] { return Focused() && Focused() == tile->GetEditor(field); })) << field;
    }
    {
        // The inner block limits the held shift to this one key press.
        HeldKeys shift({WXK_SHIFT});
        sim.Char(WXK_TAB);
        EXPECT_TRUE(
            RunUntil([this] { return Focused() && Focused() == tile->GetEditor(CProduct::PriceField); }));
    }
    // Leaving the active state closes and destroys the fields.
    tile->UnActivate();
    EXPECT_EQ(tile->GetEditor(CProduct::TitleField), nullptr);
}

// The keys are typed one by one and shown is what the field must hold at the end. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct PriceTyping
{
    const char *name;
    const char *keys;
    const char *shown;
};

class PriceFieldTest : public ProductTileTest, public ::testing::WithParamInterface<PriceTyping>
{
};

TEST_P(PriceFieldTest, RefusesWhatIsNoPrice)
{
    // Opens the price field without a click: the tile must be active before LDPrizeText can give
    // it an editor.
    tile->Activate(false);
    tile->LDPrizeText();
    CCustomTextCtrl *editor = tile->GetEditor(CProduct::PriceField);
    ASSERT_NE(editor, nullptr);
    editor->ChangeValue("");
    // AppendText sends a text event for each character, unlike ChangeValue, so the field filters
    // after every key. With 1.2.3 the second point is dropped and the 3 still follows, giving
    // 1.23.
    for (const char *key = GetParam().keys; *key; ++key)
        editor->AppendText(wxString(*key));
    EXPECT_EQ(editor->GetValue(), GetParam().shown);
    // Ends the edit on a price that warns of nothing.
    editor->ChangeValue("1");
    tile->OnFieldEnter(CProduct::PriceField);
}

// Six digits are the most before the point: 999999.99 passes whole, while the seventh digit of
// 1000000 is refused and leaves 100000.
INSTANTIATE_TEST_SUITE_P(Typed, PriceFieldTest,
                         ::testing::Values(PriceTyping{"SecondDecimal", "1.2.3", "1.23"},
                                           PriceTyping{"ThirdDecimal", "4.567", "4.56"},
                                           PriceTyping{"Minus", "-5", "5"},
                                           PriceTyping{"Letters", "a1b2", "12"},
                                           PriceTyping{"Largest", "999999.99", "999999.99"},
                                           PriceTyping{"AMillion", "1000000", "100000"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProductTileTest, AHighSellingPriceWarnsWhenTheSettingAsks)
{
    tile->Activate(false);
    tile->LDPrizeText();
    tile->GetEditor(CProduct::PriceField)->ChangeValue("10000");
    // The test does not switch the setting on, so this relies on its default in the test's own
    // settings folder.
    wxTEST_DIALOG(tile->OnFieldEnter(CProduct::PriceField), wxExpectDismissableModal<PriceWarning>(wxID_OK));
    // Enter also brings the text to two decimals, and the closed field keeps it.
    EXPECT_EQ(tile->GetEditor(CProduct::PriceField)->GetValue(), "10000.00");

    // Off, no warning opens: an unexpected one fails the test.
    ConfigWLM::GetInstance()->SetShowPriceWarning(false);
    // Enter has closed the field, so it must be opened again for the second price.
    tile->LDPrizeText();
    tile->GetEditor(CProduct::PriceField)->ChangeValue("20000");
    bool warned = false;
    // Without Optional a missing dialog would itself fail the test; with it, the bool tells
    // whether one came.
    wxTEST_DIALOG(tile->OnFieldEnter(CProduct::PriceField), AnyDialog(&warned).Optional());
    EXPECT_FALSE(warned);
}

TEST_F(ProductTileTest, TheBarsAndTheEmptyTileShowOnScreen)
{
    const int shirts = NewCategory("Shirts", category);
    CCollapsable *sub = AddPane(shirts, "Shirts", category);
    frame->Raise();
    Pump(300);
    const wxImage shot = GrabScreen(canvas);
    const wxString path = KeepScreenshot(shot, "category-panes.png", false);
    // Counts the pixels of exactly this colour in one column of the shot. On flat skin pictures,
    // that is the height of the part drawn there.
    auto column = [&shot](int x, int from, int to, const wxColour &colour) {
        int count = 0;
        for (int y = from; y < to; ++y)
            count += shot.GetRed(x, y) == colour.Red() && shot.GetGreen(x, y) == colour.Green() &&
                     shot.GetBlue(x, y) == colour.Blue();
        return count;
    };
    const wxRect mainBar = pane->GetHeader().GetRect();
    const wxRect subBar = sub->GetHeader().GetRect();
    // Two pixels in lies on the bar's left end piece. A main bar is 38 pixels high and a
    // subcategory's 26.
    EXPECT_EQ(column(mainBar.x + 2, 0, 400, FlatSkin::ColourOf("enabledHeaderL.png")), 38) << path;
    EXPECT_EQ(column(subBar.x + 2, 0, 400, FlatSkin::ColourOf("enabledHeader24L.png")), 26) << path;
    // Finding the subcategory's bar 35 pixels further right shows that its pane is indented by
    // that much.
    EXPECT_EQ(column(mainBar.x + 2 + 35, 0, 400, FlatSkin::ColourOf("enabledHeader24L.png")), 26) << path;
    const wxPoint free = tile->GetRect().GetPosition() + wxPoint(110, 25);
    const wxColour empty = FlatSkin::ColourOf("EmptyProduct.png");
    EXPECT_EQ(wxColour(shot.GetRed(free.x, free.y), shot.GetGreen(free.x, free.y), shot.GetBlue(free.x, free.y)), empty)
        << path;
    // The canvas holds two panes and one tile, so painting more than three items would mean that
    // something was drawn twice.
    EXPECT_LE(canvas->GetPaintedItems(), 3);
}

TEST_F(ProductTileTest, ASkinWithoutPicturesDrawsWhatItHas)
{
    // The list names the pictures this skin goes without; it takes over from the fixture's skin
    // for the rest of the test.
    FlatSkin lacking({"EmptyProduct.png", "NoImageNormal.png", "StarDisabled.png", "enabledHeader.png",
                      "enabledHeaderL.png", "enabledPulldown.png", "GroupEnabledUpEnabled.png"});
    ASSERT_TRUE(lacking.IsReady());
    auto bare = std::make_unique<CProduct>();
    // Create reports the lacking pictures with false, yet the tile must stay usable, so it is
    // added to the pane and painted all the same.
    EXPECT_FALSE(bare->Create(canvas, "S2", 306, category, wxPoint(139, 0), *wxWHITE, this, nullptr, OnTileClick));
    pane->AddTile(std::move(bare));
    const int other = NewCategory("Hats");
    CCollapsable *hats = AddPane(other, "Hats");
    EXPECT_FALSE(hats->SkinChange());
    canvas->Refresh();
    // Update paints at once what Refresh has only marked, so the count below comes from a paint
    // with the lacking skin.
    canvas->Update();
    Pump(100);
    EXPECT_GT(canvas->GetPaintedItems(), 0);
}
}
