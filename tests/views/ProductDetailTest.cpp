// The detail panel as a person sees and edits it: its layout, category mode, hidden prices, skin
// changes, in-place edits with their undo steps and the price warnings.
#include "DetailFixture.h"
#include "support/ExpectWarning.h"
#include "support/ScreenShot.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/ShowFlagWarning.h"

#include <wx/statbmp.h>
#include <wx/stattext.h>
// After the native one, whose declaration it would otherwise keep out.
#include <wx/generic/stattextg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

namespace {
// The wx base class casts the opening dialog to PriceWarning and calls OnInvoked only if that
// works, so a modal dialog of any other type fails the expectation. The title check comes on top
// of that type check.
class PriceWarningSeen : public wxExpectModalBase<PriceWarning, PriceWarningSeen>
{
protected:
    int OnInvoked(PriceWarning *dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Price Warning");
        // Becomes the result of ShowModal, so the code under test goes on as if the person had
        // pressed OK.
        return wxID_OK;
    }
};

// Runs the code with every modal dialog counted as a failure.
template <typename Code> void WithoutDialogs(Code code)
{
    // No expectation is registered with the hook, so a ShowModal inside the code has nothing to
    // match and is reported as unexpected. The hook works for as long as it is in scope and must
    // be built before the code runs.
    wxTestingModalHook hook(__FILE__, __LINE__);
    code();
    hook.CheckUnmetExpectations();
}

// The first x past the window, in its parent's coordinates. The large picture box starts at 30 and
// is 248 wide, so its edge is 278, the number the price labels are held to below.
int RightEdge(wxWindow *window)
{
    return window->GetPosition().x + window->GetSize().GetWidth();
}
}

TEST_F(DetailTest, LaysOutItsPartsAtTheirPlaces)
{
    EXPECT_EQ(panel->GetSize(), wxSize(825, 575));
    EXPECT_EQ(panel->GetHint()->GetLabel(), "Double-click to add/change. Drag to reorder.");
    EXPECT_EQ(panel->GetHint()->GetForegroundColour(), wxColour(128, 128, 128));
    EXPECT_EQ(panel->GetHint()->GetPosition().x, 30);
    EXPECT_LE(panel->GetHint()->GetPosition().y, 30);
    EXPECT_EQ(Box(0)->GetId(), 16000);
    EXPECT_EQ(Box(0)->GetRect(), wxRect(30, 50, 248, 248));
    // The small boxes repeat every 64 pixels, 56 of box and 8 of gap. Box 4 starts at 30 + 64 * 3
    // = 222 and ends at 278, flush with the large box above.
    for (int i = 1; i < CThumbManager::kBoxes; ++i) {
        EXPECT_EQ(Box(i)->GetId(), 16000 + i);
        EXPECT_EQ(Box(i)->GetRect(), wxRect(30 + 64 * (i - 1), 306, 56, 56));
    }
    EXPECT_EQ(panel->GetBin()->GetId(), 11000);
    EXPECT_EQ(panel->GetBin()->GetPosition(), wxPoint(30, 429));
    EXPECT_EQ(panel->GetBin()->GetToolTipText(), "Drag an Image Here to Delete");
    // The three labels share one id, so an event's id cannot tell them apart; the fields below
    // have an id each.
    for (wxGenericStaticText *label : {panel->GetTitleLabel(), panel->GetShortLabel(), panel->GetPriceLabel()})
        EXPECT_EQ(label->GetId(), 5105);
    const std::pair<CCustomTextCtrl *, int> fields[] = {
        {panel->GetTitleField(), 11001}, {panel->GetShortField(), 11002}, {panel->GetPriceField(), 11003}};
    for (const auto &[field, id] : fields) {
        EXPECT_EQ(field->GetId(), id);
        EXPECT_FALSE(field->IsShown());
    }
    EXPECT_EQ(panel->GetEditor()->GetPosition(), wxPoint(310, 85));
    // Written as margins off the panel's 825 by 575: the editor is 475 by 435, reaches down to y
    // 520 and leaves 5 pixels above the limit text at 525.
    EXPECT_EQ(panel->GetEditor()->GetSize(), wxSize(825 - 350, 575 - 140));
    EXPECT_EQ(panel->GetLimitText()->GetLabel(), "Maximum 15000 characters");
    EXPECT_EQ(panel->GetLimitText()->GetPosition(), wxPoint(310, 525));
    // Empty boxes show the defaults, which fill them exactly.
    EXPECT_EQ(Shown(0).GetSize(), wxSize(248, 248));
    EXPECT_EQ(Shown(1).GetSize(), wxSize(56, 56));
    std::vector<ImageRecord> defaults;
    // Even after an empty list is set, the defaults can still be asked for, and there are five of
    // them.
    panel->GetThumbs()->SetAllImages({});
    EXPECT_TRUE(panel->GetThumbs()->GetDefaultImages(defaults));
    EXPECT_EQ(defaults.size(), 5u);
}

// Covers the shortening of long titles, the ampersand, and line breaks in a text of one line.
TEST_F(DetailTest, LabelsFollowTheLabelRules)
{
    // The ampersand stands inside the part that is kept: 48 characters are 30 a's, the ampersand
    // and 17 b's. GetLabelText strips mnemonic marks, so the sign survives only if the panel
    // doubled it when setting the label.
    const wxString sixty = wxString(30, 'a') + "&" + wxString(29, 'b');
    panel->SetMainHeader(sixty);
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), sixty.Left(48) + "...");
    panel->SetMainHeader("Salt & Pepper");
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), "Salt & Pepper");
    // The line break becomes a space in the label and in the edit field alike, so opening the
    // field does not bring it back.
    panel->SetSecondaryHeader("one\ntwo");
    EXPECT_EQ(panel->GetShortLabel()->GetLabelText(), "one two");
    EXPECT_EQ(panel->GetShortField()->GetValue(), "one two");
}

// The lower row, at y 459, is always taken: by the selling price when there is a discount,
// otherwise by the price itself, which then moves down from 425.
TEST_F(DetailTest, PricesEndAtTheSameEdgeOneAboveTheOther)
{
    ASSERT_EQ(pm->SetPrice(c, p, "12.00", 1), 0);
    // Discounts are given in hundredths, prices as text: 12.00 less 200 leaves 10.00 to pay, so
    // both labels are needed.
    ASSERT_EQ(pm->SetDiscount(c, p, 200), 0);
    ShowProduct();
    EXPECT_TRUE(panel->GetYourPriceLabel()->IsShown());
    EXPECT_EQ(panel->GetPriceLabel()->GetPosition().y, 425);
    EXPECT_EQ(panel->GetYourPriceLabel()->GetPosition().y, 459);
    EXPECT_EQ(RightEdge(panel->GetPriceLabel()), 278);
    EXPECT_EQ(RightEdge(panel->GetYourPriceLabel()), 278);
    EXPECT_EQ(panel->GetPriceLabel()->GetForegroundColour(), wxColour(50, 80, 220));
    EXPECT_EQ(panel->GetYourPriceLabel()->GetForegroundColour(), wxColour(220, 60, 50));
    ASSERT_EQ(pm->SetDiscount(c, p, 0), 0);
    ShowProduct();
    EXPECT_FALSE(panel->GetYourPriceLabel()->IsShown());
    EXPECT_EQ(panel->GetPriceLabel()->GetPosition().y, 459);
    EXPECT_EQ(RightEdge(panel->GetPriceLabel()), 278);
}

TEST_F(DetailTest, CategoryModeShowsOnlyWhatACategoryHas)
{
    // A product id of -1 leaves only the category; ConfigureDetail(false) then hides the parts
    // that belong to products. Boxes 1 and 4 stand for the row of small ones.
    panel->SetIds(c, -1);
    ASSERT_TRUE(panel->ConfigureDetail(false));
    EXPECT_EQ(panel->GetHint()->GetLabel(), "Double-click to add/change.");
    for (wxWindow *hidden : std::initializer_list<wxWindow *>{panel->GetShortLabel(), panel->GetPriceLabel(),
                                                              panel->GetYourPriceLabel(), Box(1), Box(4)})
        EXPECT_FALSE(hidden->IsShown());
    EXPECT_TRUE(Box(0)->IsShown());
    // Going back to product mode must show the hidden parts again, since the same panel serves
    // both.
    ASSERT_TRUE(panel->ConfigureDetail(true));
    EXPECT_TRUE(Box(1)->IsShown());
    EXPECT_TRUE(panel->GetShortLabel()->IsShown());
}

TEST_F(DetailTest, HiddenPricesAreGreyAndNeverOpen)
{
    bool off = false;
    // The result tells whether the state changed, which is why the same call gives false the
    // second time.
    ASSERT_TRUE(panel->EnableEditLabels(off));
    EXPECT_FALSE(panel->EnableEditLabels(off)) << "already off";
    EXPECT_EQ(panel->GetPriceLabel()->GetForegroundColour(), wxColour(192, 192, 192));
    EXPECT_EQ(panel->GetYourPriceLabel()->GetForegroundColour(), wxColour(192, 192, 192));
    // Handed straight to the label's handlers, so the test needs neither a visible window nor the
    // real mouse.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    panel->GetPriceLabel()->ProcessWindowEvent(click);
    EXPECT_FALSE(panel->GetPriceField()->IsShown());
    // Tab from the editor skips the price.
    CProductDetail::OnDescriptionTab(panel);
    // With prices on, this tab would open the price field; with them off it goes one further and
    // wraps round to the title.
    EXPECT_TRUE(panel->GetTitleField()->IsShown());
    bool on = true;
    ASSERT_TRUE(panel->EnableEditLabels(on));
    EXPECT_EQ(panel->GetPriceLabel()->GetForegroundColour(), wxColour(50, 80, 220));
}

TEST_F(DetailTest, SkinChangeRenewsOnlyTheEmptyBoxes)
{
    // One picture fills only the large box, so box 0 must survive the skin change while box 1,
    // still empty, must take the new default.
    GivePictures({Picture("a.png", wxSize(10, 10), *wxRED)});
    const wxImage mine = Shown(0);
    const wxImage proSmall = Shown(1);
    ASSERT_TRUE(skins.ApplySkin("Default_Free"));
    // The skin has to be applied first, as the panel takes its default pictures from the skin in
    // force when ChangeSkin runs.
    ASSERT_TRUE(panel->ChangeSkin());
    EXPECT_TRUE(SameImage(Shown(0), mine));
    EXPECT_TRUE(SameImage(Shown(1), skin.Picture("NoImageSmall.png").ConvertToImage()));
    // Guards the check above: if both skins had the same picture, it would pass without the box
    // being renewed.
    EXPECT_FALSE(SameImage(Shown(1), proSmall)) << "the free skin's picture differs from the pro one's";
    std::vector<ImageRecord> defaults;
    // The set of defaults has to follow the skin too, not just the boxes on show; its first record
    // is the large picture.
    panel->GetThumbs()->GetDefaultImages(defaults);
    EXPECT_TRUE(SameImage(defaults[0].image, skin.Picture("NoImageLarge.png").ConvertToImage()));
}

// The round is title, short description, description editor, price and back to the title. Each
// handler closes its own field before the next one opens, so a label and its field are not seen
// together.
TEST_F(DetailTest, TabWalksTheTextsAndEnterEndsTheEdit)
{
    frame->Show();
    // Focus moves between the fields during this test, and a window can take focus only when it
    // and its parents are shown.
    ASSERT_TRUE(RunUntil([&] { return panel->IsShownOnScreen(); }));
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    panel->GetTitleLabel()->ProcessWindowEvent(click);
    EXPECT_TRUE(panel->GetTitleField()->IsShown());
    EXPECT_FALSE(panel->GetTitleLabel()->IsShown());
    // The tab handlers are static and get the panel as their argument, so the test can call them
    // directly without pressing a key.
    CProductDetail::OnMainHeaderTab(panel);
    EXPECT_FALSE(panel->GetTitleField()->IsShown());
    EXPECT_TRUE(panel->GetShortField()->IsShown());
    CProductDetail::OnSecondaryHeaderTab(panel);
    EXPECT_FALSE(panel->GetShortField()->IsShown());
    CProductDetail::OnDescriptionTab(panel);
    EXPECT_TRUE(panel->GetPriceField()->IsShown());
    CProductDetail::OnPriceTab(panel);
    EXPECT_TRUE(panel->GetTitleField()->IsShown());
    // The event carries the title field's id and goes to the panel, where a command event from a
    // child would arrive by propagation.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 11001);
    panel->ProcessWindowEvent(enter);
    EXPECT_FALSE(panel->GetTitleField()->IsShown());
    EXPECT_TRUE(panel->GetTitleLabel()->IsShown());
}

// Two lengths apply to a title. SetMainHeader shows 40 characters whole, being under its 48, but
// after an edit a title just as long is cut to 26 characters and three dots. Only the label is
// shortened; the model keeps the full text.
TEST_F(DetailTest, EditedTitleIsWrittenAtOnceAndCommittedAsOneStep)
{
    const wxString forty(40, 't');
    panel->SetMainHeader(forty);
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), forty);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    panel->GetTitleLabel()->ProcessWindowEvent(click);
    // Counted after the field has opened, so the difference below belongs to the edit alone.
    const size_t steps = UndoSteps();
    const wxString typed = wxString(39, 'u') + "v";
    panel->GetTitleField()->ChangeValue(typed);
    // ChangeValue sends no text event, so the key handler is called by hand with the same text, as
    // typing would do.
    CProductDetail::OnMainHeaderKey(panel, typed);
    EXPECT_EQ(Stored().title, typed);
    CProductDetail::OnMainHeaderLostFocus(panel);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), typed.Left(26) + "...");
}

// A title shown while the field is closed (typed in the properties, say) is what it opens on.
TEST_F(DetailTest, TitleFieldOpensOnTheTitleShownWhileClosed)
{
    panel->SetMainHeader("Polo");
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    panel->GetTitleLabel()->ProcessWindowEvent(click);
    EXPECT_EQ(panel->GetTitleField()->GetValue(), "Polo");
    panel->GetTitleField()->ChangeValue("Polos");
    // No key handler was called for this text, so the label can have it only because leaving the
    // field reads the field's own value.
    CProductDetail::OnMainHeaderTab(panel);
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), "Polos");
}

// A title may not end up empty. Typing writes to the model at once, so when the emptied field is
// left, the old text has to be put back in the model as well as in the field.
TEST_F(DetailTest, EmptiedFieldTakesTheLabelsTextBackInTheModelToo)
{
    const size_t steps = UndoSteps();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    panel->GetTitleLabel()->ProcessWindowEvent(click);
    panel->GetTitleField()->ChangeValue("");
    CProductDetail::OnMainHeaderKey(panel, "");
    CProductDetail::OnMainHeaderLostFocus(panel);
    EXPECT_EQ(panel->GetTitleField()->GetValue(), "Shirt");
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), "Shirt");
    EXPECT_EQ(Stored().title, "Shirt");
    EXPECT_EQ(UndoSteps(), steps) << "nothing changed, nothing to undo";

    panel->GetShortLabel()->ProcessWindowEvent(click);
    // Read before the field is emptied, since the key handler below may already change the stored
    // text.
    const wxString before = Stored().shortdescription;
    panel->GetShortField()->ChangeValue("");
    CProductDetail::OnSecondaryHeaderKey(panel, "");
    CProductDetail::OnSecondaryHeaderLostFocus(panel);
    EXPECT_EQ(Stored().shortdescription, before);
}

TEST_F(DetailTest, CategoryRenameIsOneUndoStepPerEdit)
{
    panel->SetIds(c, -1);
    panel->ConfigureDetail(false);
    panel->SetMainHeader("Shirts");
    const size_t steps = UndoSteps();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    panel->GetTitleLabel()->ProcessWindowEvent(click);
    // Each pass is one typed letter and reaches the key handler by itself. The count further down
    // shows that the four changes end up in a single undo step, closed when the field loses focus.
    for (const wxString text : {"S", "Sh", "Sho", "Shoes"}) {
        panel->GetTitleField()->ChangeValue(text);
        CProductDetail::OnMainHeaderKey(panel, text);
    }
    CProductDetail::OnMainHeaderLostFocus(panel);
    wxString label;
    ASSERT_EQ(CCategoriesManager::GetInstance()->GetLabel(c, label), 0);
    EXPECT_EQ(label, "Shoes");
    EXPECT_EQ(UndoSteps(), steps + 1);
    // An emptied field renames nothing.
    panel->GetTitleLabel()->ProcessWindowEvent(click);
    panel->GetTitleField()->ChangeValue("");
    CProductDetail::OnMainHeaderKey(panel, "");
    CProductDetail::OnMainHeaderLostFocus(panel);
    ASSERT_EQ(CCategoriesManager::GetInstance()->GetLabel(c, label), 0);
    EXPECT_EQ(label, "Shoes");
    EXPECT_EQ(UndoSteps(), steps + 1);
}

// The price is 5.00 and the discount 7.00, so the selling price is -2.00. The warning only
// informs: the stored price stays at 500 hundredths.
TEST_F(DetailTest, NegativePriceWarnsOnceAndStays)
{
    ASSERT_EQ(pm->SetPrice(c, p, "5.00", 1), 0);
    ASSERT_EQ(pm->SetDiscount(c, p, 700), 0);
    ShowProduct();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    panel->GetPriceLabel()->ProcessWindowEvent(click);
    ASSERT_TRUE(panel->GetPriceField()->IsShown());
    // wxTEST_DIALOG also fails when no dialog opens, so this proves that the warning appears and
    // not only what it says.
    wxTEST_DIALOG(CProductDetail::OnPriceLostFocus(panel), ExpectWarning("Warning", "\nThe price is negative.", 2));
    EXPECT_EQ(Stored().retailprice, 500);
    // The flag must be down again once the dialog has closed, or it would hold back the next
    // warning.
    EXPECT_FALSE(core->m_bWarningOpen);
    // While one such warning is up, no second opens.
    core->m_bWarningOpen = true;
    // The price is still negative here, so nothing but the raised flag can keep the dialog away.
    WithoutDialogs([&] { CProductDetail::OnPriceLostFocus(panel); });
    core->m_bWarningOpen = false;
}

TEST_F(DetailTest, HighPriceWarnsOnlyWhenTheSettingAsks)
{
    ASSERT_EQ(pm->SetPrice(c, p, "10000.00", 1), 0);
    ShowProduct();
    ConfigWLM::GetInstance()->SetShowPriceWarning(true);
    // The same price is checked twice with only the setting changed between, so the setting alone
    // decides whether the dialog opens.
    wxTEST_DIALOG(CProductDetail::OnPriceLostFocus(panel), PriceWarningSeen());
    ConfigWLM::GetInstance()->SetShowPriceWarning(false);
    WithoutDialogs([&] { CProductDetail::OnPriceLostFocus(panel); });
}

TEST_F(DetailTest, ScreenshotShowsTwoPicturesAndTheDefaults)
{
    ASSERT_EQ(pm->SetPrice(c, p, "19.99", 1), 0);
    // Both pictures are smaller than their boxes, 100 by 60 in 248 by 248 and 20 by 20 in 56 by
    // 56, so they should be drawn unscaled.
    GivePictures({Picture("red.png", wxSize(100, 60), wxColour(220, 0, 0)),
                  Picture("green.png", wxSize(20, 20), wxColour(0, 180, 0))});
    // Gives the panel's full 825 by 575 room in the frame, so the places checked below are in the
    // shot.
    frame->SetClientSize(825, 575);
    frame->Show();
    ASSERT_TRUE(RunUntil([&] { return panel->IsShownOnScreen(); }));
    const wxImage shot = GrabScreen(panel);
    const wxRect red(30, 50, 248, 248);
    const wxImage large = shot.GetSubImage(red);
    // An exact count of 6000 pixels rules out scaling and blending at the edges.
    EXPECT_EQ(CountColour(large, wxColour(220, 0, 0)), 100 * 60);
    // The centre of the box is red and a point 10 pixels in from its corner is white, so the
    // picture sits in the middle and not at the top left.
    EXPECT_EQ(wxColour(large.GetRed(124, 124), large.GetGreen(124, 124), large.GetBlue(124, 124)), wxColour(220, 0, 0));
    EXPECT_EQ(wxColour(large.GetRed(10, 10), large.GetGreen(10, 10), large.GetBlue(10, 10)), *wxWHITE);
    const wxImage second = shot.GetSubImage(wxRect(30, 306, 56, 56));
    EXPECT_EQ(CountColour(second, wxColour(0, 180, 0)), 400);
    // Inside its frame, box 2 shows the default picture.
    const wxImage third = shot.GetSubImage(wxRect(95, 307, 54, 54));
    EXPECT_TRUE(SameImage(third, skin.Picture("NoImageSmall.png").ConvertToImage().GetSubImage(wxRect(1, 1, 54, 54))));
    // The blue price ends at x 278.
    const wxImage priceRow = shot.GetSubImage(wxRect(150, 459, 200, 30));
    // Stays -1 if no blue is found, which the lower bound of 268 then turns into a failure.
    int rightmost = -1;
    for (int y = 0; y < priceRow.GetHeight(); ++y)
        for (int x = 0; x < priceRow.GetWidth(); ++x)
            if (priceRow.GetBlue(x, y) > 150 && priceRow.GetRed(x, y) < 150)
                rightmost = std::max(rightmost, 150 + x);
    // Ten pixels are allowed on the left because the last glyph need not fill its cell.
    EXPECT_LE(rightmost, 278);
    EXPECT_GE(rightmost, 268);
    KeepScreenshot(shot, "product_detail.png", HasFailure());
}

// The description's white box on the white page shows its edge all round: a person sees where
// the text goes.
TEST_F(DetailTest, TheDescriptionEditorShowsItsFrame)
{
    frame->SetClientSize(825, 575);
    frame->Show();
    ASSERT_TRUE(RunUntil([&] { return panel->IsShownOnScreen(); }));
    const wxWindow *text = panel->GetEditor()->GetEditor();
    const wxImage shot = GrabScreen(panel);
    // Where the whole control lies: its own screen position is that of the inside of its frame.
    const wxRect box(text->GetParent()->ClientToScreen(text->GetPosition()) - panel->GetScreenPosition(),
                     text->GetSize());
    // Checked before any pixel is read, because the sampling below does not test its coordinates
    // against the image.
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(box));
    // A pixel counts as drawn when its channels add up to less than 705; white gives 765, so the
    // page and very light greys do not count.
    const auto drawn = [&shot](const wxPoint &at) {
        return shot.GetRed(at.x, at.y) + shot.GetGreen(at.x, at.y) + shot.GetBlue(at.x, at.y) < 3 * 235;
    };
    // One edge of the box: the corner to start from, the step to the next pixel and the number of
    // pixels to walk.
    struct Side
    {
        const char *name;
        wxPoint from, step;
        int length;
    };
    // The right and bottom corners of a wxRect are its last pixels inside, so these walks run
    // along the frame and not next to it.
    for (const Side &side : {Side{"left", box.GetTopLeft(), {0, 1}, box.height},
                             Side{"right", box.GetTopRight(), {0, 1}, box.height},
                             Side{"top", box.GetTopLeft(), {1, 0}, box.width},
                             Side{"bottom", box.GetBottomLeft(), {1, 0}, box.width}}) {
        int seen = 0;
        for (int i = 0; i < side.length; ++i)
            seen += drawn(side.from + wxPoint(side.step.x * i, side.step.y * i));
        // A tenth may be missing, for corners that are rounded or left open. Multiplying first
        // keeps the integer division useful: a side of 100 needs 90.
        EXPECT_GE(seen, side.length * 9 / 10) << side.name;
    }
    KeepScreenshot(shot, "description_frame.png", HasFailure());
}

// The same edit through real mouse and key input, so it also covers the event wiring that the
// direct handler calls go round.
TEST_F(DetailTest, ClickTypeAndClickAwayEditsTheTitle)
{
    frame->Show();
    // Simulated input goes to whatever window is in front, so the frame has to be raised first.
    frame->Raise();
    ASSERT_TRUE(RunUntil([&] { return panel->GetTitleLabel()->IsShownOnScreen(); }));
    const size_t steps = UndoSteps();
    wxUIActionSimulator sim;
    const wxRect label = panel->GetTitleLabel()->GetScreenRect();
    sim.MouseMove(label.GetLeft() + 5, label.GetTop() + label.GetHeight() / 2);
    // Lets the move be handled before the click, which carries no position of its own.
    wxYield();
    sim.MouseClick();
    ASSERT_TRUE(RunUntil([&] { return panel->GetTitleField()->IsShown(); })) << "the label opens its field";
    // A shown field need not have focus yet, and keys sent too early would go elsewhere.
    ASSERT_TRUE(RunUntil([&] { return panel->GetTitleField()->HasFocus(); }));
    sim.Text("X");
    // The letter lands after the old title, and the model has it while the field is still open.
    ASSERT_TRUE(RunUntil([&] { return Stored().title == "ShirtX"; })) << Stored().title;
    // A spot above the description editor, which starts at y 85, so the click ends the edit
    // without starting one there.
    const wxPoint away = panel->ClientToScreen(wxPoint(600, 20));
    sim.MouseMove(away);
    wxYield();
    sim.MouseClick();
    ASSERT_TRUE(RunUntil([&] { return !panel->GetTitleField()->IsShown(); }));
    EXPECT_EQ(Stored().title, "ShirtX");
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(DetailTest, CurrencyAndLanguageChangesRelabel)
{
    ASSERT_EQ(pm->SetPrice(c, p, "3.50", 1), 0);
    ShowProduct();
    // The currency text brings its own space and is put in front as given.
    ASSERT_TRUE(panel->SetCurrency("EUR "));
    EXPECT_EQ(panel->GetPriceLabel()->GetLabel(), "EUR 3.50");
    EXPECT_EQ(panel->GetYourPriceLabel()->GetLabel(), "EUR 3.50");
    // The longer text must grow to the left, so the label has to be placed anew to keep its right
    // edge.
    EXPECT_EQ(RightEdge(panel->GetPriceLabel()), 278);
    // Sixty letters are more than the 48 that the panel's own SetMainHeader shows, so seeing them
    // whole tells the two ways of filling the label apart.
    const wxString sixty(60, 'x');
    ASSERT_EQ(pm->SetMainHeader(c, p, sixty, 1), 0);
    ASSERT_TRUE(panel->ChangeLanguage());
    EXPECT_EQ(panel->GetTitleLabel()->GetLabelText(), sixty) << "relabelled as stored, not shortened";
    EXPECT_EQ(panel->GetHint()->GetLabel(), "Double-click to add/change. Drag to reorder.");
    EXPECT_EQ(panel->GetBin()->GetToolTipText(), "Drag an Image Here to Delete");
}
