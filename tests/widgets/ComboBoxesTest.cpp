/*
 * Drives a numeric combo box with its drop-down list, then a combo that paints a picture at the
 * right of its items. The fixture puts a fresh combo with four choices on the frame that the tests
 * share. A test opens the list, steps through it or releases the mouse over it, then reads back
 * the value, the list's visibility and the count of close callbacks. Layout and scrolling are
 * polled, because they may settle only after pending events have run. The painting test draws into
 * a bitmap in memory and compares single pixels.
 */
#include "support/FieldEvents.h"
#include "support/RunUntil.h"
#include "support/StderrCapture.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/ListViewNumericComboPopup.h"
#include "widgets/NumericalComboBox.h"
#include "widgets/RightBitmapComboBox.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <gmock/gmock.h>

#include <set>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
class Combos : public FieldFrame
{
protected:
    void SetUp() override
    {
        combo = new NumericalComboBox(frame, wxID_ANY, "0", "NumericalComboBox");
        combo->SetSize(20, 30, 120, -1);
        for (const char *rate : {"7.25", "19", "0.5", "12.3456"})
            combo->choices.Add(rate);
        combo->closeCallback = [](void *self) { ++*static_cast<int *>(self); };
        combo->userData = &closed;
    }
    void TearDown() override
    {
        combo->Destroy(); // and its list
    }

    // A release of the button over the list's second entry.
    void PickSecond()
    {
        // Entries count from 0, so 1 is "19" in the fixture's choices. The selection is set first
        // because the mouse release is sent without naming a position.
        ListViewNumericComboPopup *list = combo->GetList();
        list->SetSelection(1);
        Mouse(list, wxEVT_LEFT_UP);
    }

    NumericalComboBox *combo = nullptr;
    int closed = 0;
};
}

// Each entry of the open list as a person sees it: the entry that a point of the list's shown area
// falls on, for every pixel row of it.
std::set<int> ShownEntries(ListViewNumericComboPopup *list)
{
    std::set<int> shown;
    const wxSize area = list->GetClientSize();
    for (int y = 0; y < area.GetHeight(); ++y) {
        const int entry = list->HitTest(wxPoint(area.GetWidth() / 2, y));
        // Points below the last entry hit nothing. One pixel row is enough to count, so an entry
        // partly cut off at an edge is in the set too.
        if (entry != wxNOT_FOUND)
            shown.insert(entry);
    }
    return shown;
}

TEST_F(Combos, TheListLiesUnderTheComboAsWideAsItWithEveryEntryShown)
{
    ListViewNumericComboPopup *list = combo->GetList();
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(list->GetParent(), frame);
    ASSERT_TRUE(RunUntil([] { return frame->IsShownOnScreen(); }));
    const StderrCapture warnings;
    combo->OnButtonClick();
    EXPECT_TRUE(list->IsShown());
    const wxRect at = combo->GetRect();
    // Both windows have the frame as parent, so their coordinates compare directly. The list
    // starts on the combo's last pixel row: with y 30 and a height of 26, that is 30 + 26 - 1 =
    // 55.
    EXPECT_EQ(list->GetPosition(), wxPoint(at.x, at.y + at.height - 1));
    EXPECT_EQ(list->GetSize().GetWidth(), at.width);
    EXPECT_EQ(list->GetCount(), 4u);
    EXPECT_TRUE(RunUntil([&] { return ShownEntries(list) == std::set<int>{0, 1, 2, 3}; }))
        << ShownEntries(list).size() << " of 4 entries shown in " << list->GetSize().GetHeight() << " px";
    EXPECT_THAT(warnings.Text(), Not(HasSubstr("CRITICAL")));
    list->Hide();

    combo->choices.clear();
    combo->OnButtonClick();
    EXPECT_FALSE(list->IsShown());
}

TEST_F(Combos, TheArrowKeysWalkTheWholeListWithTheHighlightInView)
{
    combo->choices.clear();
    for (int rate = 1; rate <= 25; ++rate)
        combo->choices.Add(wxString::Format("%d", rate));
    ASSERT_TRUE(RunUntil([] { return frame->IsShownOnScreen(); }));
    ListViewNumericComboPopup *list = combo->GetList();
    // The first Down goes from no selection to entry 0, so 25 presses end on 24. One more is still
    // handled but stays there, without wrapping to the top.
    for (int entry = 0; entry < 25; ++entry) {
        EXPECT_TRUE(combo->OnListKey(WXK_DOWN));
        EXPECT_EQ(list->GetSelection(), entry);
        EXPECT_TRUE(RunUntil([&] { return ShownEntries(list).count(entry) == 1; })) << "down to " << entry;
    }
    EXPECT_TRUE(combo->OnListKey(WXK_DOWN));
    EXPECT_EQ(list->GetSelection(), 24);
    for (int entry = 23; entry >= 0; --entry) {
        EXPECT_TRUE(combo->OnListKey(WXK_UP));
        EXPECT_EQ(list->GetSelection(), entry);
        EXPECT_TRUE(RunUntil([&] { return ShownEntries(list).count(entry) == 1; })) << "up to " << entry;
    }
}

TEST_F(Combos, APickSetsTheValueHidesTheListAndTellsTheOwnerOnce)
{
    combo->OnButtonClick();
    PickSecond();
    EXPECT_EQ(combo->GetValue(), "19");
    EXPECT_EQ(combo->GetNumericField()->GetNumericalValue(), FixedDecimal(190000, 4));
    EXPECT_EQ(combo->GetList()->GetStringValue(), "19");
    EXPECT_FALSE(combo->GetList()->IsShown());
    EXPECT_EQ(closed, 1);
}

TEST_F(Combos, ADisabledComboOnlyHidesTheList)
{
    combo->Disable();
    combo->OnButtonClick();
    PickSecond();
    // The pick of "19" is dropped; the text is the constructor's "0" with four decimals. The close
    // callback still runs, so it does not prove that the value changed.
    EXPECT_EQ(combo->GetValue(), "0.0000");
    EXPECT_FALSE(combo->GetList()->IsShown());
    EXPECT_EQ(closed, 1);
}

TEST_F(Combos, TheFieldTakesFourDecimalsAndTwelveCharacters)
{
    combo->SetValue("1.2345");
    EXPECT_EQ(combo->GetValue(), "1.2345");
    combo->SetValue("1.23456");
    EXPECT_EQ(combo->GetValue(), "1.2345");
    // 7 digits, the point and 4 decimals make exactly 12 characters. The next text has 13 and is
    // refused whole: cut to 12 it would read "00000001.234", but the earlier text stays.
    combo->SetValue("0000001.2345");
    EXPECT_EQ(combo->GetValue(), "0000001.2345");
    combo->SetValue("00000001.2345");
    EXPECT_EQ(combo->GetValue(), "0000001.2345");
}

TEST_F(Combos, FocusingTheFieldSelectsItsText)
{
    combo->SetValue("7.25");
    CCustomNumericalTextCtrl *field = combo->GetNumericField();
    field->SetInsertionPoint(1);
    Focus(field, true);
    EXPECT_EQ(SelectionLength(field), 4);
}

namespace {
// The drawing of one item, reached from outside.
class DrawnCombo : public RightBitmapComboBox
{
public:
    using RightBitmapComboBox::OnDrawBackground;
    using RightBitmapComboBox::OnDrawItem;
    using RightBitmapComboBox::RightBitmapComboBox;
};

wxBitmap Solid(int width, int height, const wxColour &colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

wxColour Pixel(const wxImage &image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
}

TEST_F(Combos, RightBitmapItemsHaveThePictureAtTheRightAndTheHighlightBehindTheText)
{
    wxArrayString choices;
    choices.Add("Standard");
    choices.Add("Plain");
    DrawnCombo items(frame, wxID_ANY, "", choices, wxCB_READONLY, "bitmapComboBox");
    const wxColour green(0, 160, 0);
    items.SetItemBitmap(0, Solid(10, 8, green));
    EXPECT_GT(items.GetCustomPaintWidth(), 0);

    wxBitmap canvas(200, 20, 24);
    wxMemoryDC dc(canvas);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(items.GetFont());
    const wxRect rect(0, 0, 200, 20);
    // The background goes first, or the highlight would cover the text.
    items.OnDrawBackground(dc, rect, 0, wxODCB_PAINTING_SELECTED);
    items.OnDrawItem(dc, rect, 0, wxODCB_PAINTING_SELECTED);
    // The text is measured while the DC still has the item font. The bitmap has to leave the DC
    // before its pixels are read.
    const int textWidth = dc.GetTextExtent("Standard").GetWidth();
    dc.SelectObject(wxNullBitmap);
    const wxImage image = canvas.ConvertToImage();

    // The picture: 4 pixels from the right edge, centred.
    EXPECT_EQ(Pixel(image, 200 - 4 - 10, 6), green);
    // The picture spans x 186 to 195 and, centred as (20 - 8) / 2, y 6 to 13. Two opposite corners
    // are checked, then columns 196 and 185 just outside.
    EXPECT_EQ(Pixel(image, 200 - 4 - 1, 13), green);
    EXPECT_EQ(Pixel(image, 200 - 4, 10), *wxWHITE);
    EXPECT_EQ(Pixel(image, 200 - 4 - 11, 10), *wxWHITE);
    // The highlight: from 2 pixels in and 1 down, the text's width and 10 more.
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // A text 50 pixels wide would give columns 2 to 61 and rows 1 to 18. The points lie at the
    // edges, clear of the glyphs, and the white ones are just outside.
    EXPECT_EQ(Pixel(image, 3, 2), highlight);
    EXPECT_EQ(Pixel(image, 2, 10), highlight);
    EXPECT_EQ(Pixel(image, 2 + textWidth + 10 - 1, 10), highlight);
    EXPECT_EQ(Pixel(image, 3, 18), highlight);
    EXPECT_EQ(Pixel(image, 1, 10), *wxWHITE);
    EXPECT_EQ(Pixel(image, 2, 0), *wxWHITE);
    EXPECT_EQ(Pixel(image, 2 + textWidth + 10, 10), *wxWHITE);
    EXPECT_EQ(Pixel(image, 2, 19), *wxWHITE);

    // An item without a picture only has its text.
    EXPECT_FALSE(items.GetItemBitmap(1).IsOk());
    // "Plain" moves up to index 0 and must not inherit the picture of the deleted item, so
    // pictures have to move with their items.
    items.Delete(0);
    EXPECT_FALSE(items.GetItemBitmap(0).IsOk());
}
