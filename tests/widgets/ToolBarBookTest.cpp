/*
 * Checks the program's own tool bar widgets: the size and layout of a button, a book whose tabs
 * switch pages, a bar with button groups, and a pull-down button with a separate arrow part. The
 * widgets run in a real frame, but the mouse is imitated by handing events straight to their
 * handlers, so no pointer has to move. A click on a tab goes from the button to the book, which
 * swaps the pages and sends a change event that the frame records.
 */
#include "foundation/EventTypes.h"
#include "widgets/CCustomToolBar.h"
#include "widgets/CCustomToolBarBtn.h"
#include "widgets/CCustomToolBarPulldown.h"
#include "widgets/vtToolBarBook.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
// One tab's height, label and picture height, with the expected distance from the tab's top to its
// content.
struct MetricsCase
{
    const char *name;
    int height;
    const char *label;
    int pictureHeight;
    int contentTop;
};

class TabMetrics : public ::testing::TestWithParam<MetricsCase>
{
};

wxBitmap Picture(int side)
{
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), 52, 101, 164);
    return wxBitmap(image);
}

// Delivers a mouse event at a point just inside the window's top left corner. The event is handled
// before this returns.
void MouseOn(wxWindow *window, wxEventType type)
{
    wxMouseEvent ev(type);
    ev.SetPosition(wxPoint(5, 5));
    ev.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(ev);
}
}

TEST(CCustomToolBarBtn, DefaultSizeIs68WideAndThePictureAnd23High)
{
    // 32 + 23 = 55 and 16 + 23 = 39. A size that is given explicitly is used as it is, whatever
    // the picture.
    EXPECT_EQ(CCustomToolBarBtn::ButtonSize(wxDefaultSize, Picture(32)), wxSize(68, 55));
    EXPECT_EQ(CCustomToolBarBtn::ButtonSize(wxDefaultSize, Picture(16)), wxSize(68, 39));
    EXPECT_EQ(CCustomToolBarBtn::ButtonSize(wxSize(70, 70), Picture(32)), wxSize(70, 70));
}

TEST_P(TabMetrics, ContentIsCentredAndNeverAboveTheTop)
{
    const MetricsCase &c = GetParam();
    // Half of the height left over goes above the content. The label adds 8 for each line and 4
    // once between it and the picture; without a label neither is added.
    EXPECT_EQ(CCustomToolBarBtn::ContentTop(c.height, CCustomToolBarBtn::LabelLines(c.label), 8, 4, 0, 0,
                                            c.pictureHeight),
              c.contentTop);
}

// With no label the top is (70 - 32) / 2 = 19. One line takes 12 more, (70 - 44) / 2 = 13, and two
// lines take 20, (70 - 52) / 2 = 9. In the fourth case 55 - 44 = 11 is odd and halves to 5. A
// picture of 100 leaves less than nothing, and the result is held at 0.
INSTANTIATE_TEST_SUITE_P(Tabs, TabMetrics,
                         ::testing::Values(MetricsCase{"PictureAlone", 70, "", 32, 19},
                                           MetricsCase{"OneLine", 70, "Shop", 32, 13},
                                           MetricsCase{"LineFeedCountsTwoLines", 70, "Shop\nTaxes", 32, 9},
                                           MetricsCase{"OddSpareRoundsDown", 55, "Shop", 32, 5},
                                           MetricsCase{"PictureTallerThanTheTab", 70, "Shop", 100, 0}),
                         [](const ::testing::TestParamInfo<MetricsCase> &info) {
                             return std::string(info.param.name);
                         });

namespace {
// A frame with a book of three labelled pages. It records each page change that reaches the frame.
class Book : public ::testing::Test
{
protected:
    Book() : frame(new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(600, 400)))
    {
        book = new vtToolBarBook(frame, wxSize(600, -1), "book", wxNullColour);
        book->Init(1, *wxWHITE);
        book->buttonSize = wxSize(70, 70);
        // AddPage answers the new page's index, which GetPage turns into the page itself. The
        // panels are created in the frame; the book makes itself their parent.
        for (const char *label : {"Shop", "Payment", "Taxes"})
            pages.push_back(
                book->GetPage(book->AddPage(Picture(32), Picture(32), new wxPanel(frame), Picture(32), label, true)));
        book->LayoutPages();
        // The change event travels up from the book to its frame. It is copied into the list
        // because the event object is gone once the handler returns.
        frame->Bind(wxEVT_TOOLBARBOOK_PAGE_CHANGED, [this](wxCommandEvent &e) { changes.push_back(e); });
        frame->Show();
    }
    ~Book() override { frame->Destroy(); }

    wxFrame *frame;
    vtToolBarBook *book;
    std::vector<ToolBarBookPage *> pages;
    std::vector<wxCommandEvent> changes;
};
}

TEST_F(Book, SelectPageShowsOnePageAndAnswersThePreviousOne)
{
    // SelectPage takes the id of the tab's button, not an index, and answers the index of the page
    // before: 0 on the first call, then 1 after page 1 was shown.
    EXPECT_EQ(book->SelectPage(pages[1]->buttonId), 0);
    EXPECT_EQ(book->GetSelection(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i]->page->IsShown(), i == 1) << i;
        // The tab of the shown page is disabled, so it cannot be clicked again while its page is
        // open.
        EXPECT_EQ(pages[i]->button->IsEnabled(), i != 1) << i;
        EXPECT_EQ(pages[i]->button->GetSize(), wxSize(70, 70));
        EXPECT_EQ(pages[i]->page->GetParent(), book);
    }
    EXPECT_EQ(book->SelectPage(pages[0]->buttonId), 1);
    // Indexes just outside 0 to 2 give null, so callers can test the result instead of checking
    // the range first.
    EXPECT_EQ(book->GetPage(-1), nullptr);
    EXPECT_EQ(book->GetPage(3), nullptr);
}

TEST_F(Book, ClickOnTheThirdTabSendsOneChange)
{
    book->SelectPage(pages[0]->buttonId);
    // A whole click is enter, press and release. Exactly one recorded change, for page 2, also
    // shows that the SelectPage call above sent none.
    MouseOn(pages[2]->button, wxEVT_ENTER_WINDOW);
    MouseOn(pages[2]->button, wxEVT_LEFT_DOWN);
    MouseOn(pages[2]->button, wxEVT_LEFT_UP);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].GetId(), 0);
    EXPECT_EQ(changes[0].GetInt(), 2);
    EXPECT_TRUE(pages[2]->page->IsShown());
    EXPECT_FALSE(pages[2]->button->IsEnabled());
}

TEST_F(Book, PagesFromTheSizerTakeTheirPictureAndLabel)
{
    vtToolBarBook *made = new vtToolBarBook(frame, wxSize(600, -1), "made", wxNullColour);
    // Each inner sizer describes one page: a bitmap for the tab, an optional text for its label,
    // and the panel to show. The first has no text and so gets an empty name.
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    auto *bare = new wxBoxSizer(wxVERTICAL);
    bare->Add(new wxStaticBitmap(made, wxID_ANY, Picture(32)));
    bare->Add(new wxPanel(made));
    auto *labelled = new wxBoxSizer(wxVERTICAL);
    labelled->Add(new wxStaticBitmap(made, wxID_ANY, Picture(32)));
    labelled->Add(new wxStaticText(made, wxID_ANY, "&Shipping"));
    labelled->Add(new wxPanel(made));
    sizer->Add(bare);
    sizer->Add(labelled);
    made->SetSizer(sizer);
    made->CreatePagesFromSizer();
    ASSERT_EQ(made->GetPageCount(), 2);
    EXPECT_EQ(made->GetPage(0)->name, "");
    // The "&" that marks a mnemonic is taken out of both the page's name and the button's label.
    EXPECT_EQ(made->GetPage(1)->name, "Shipping");
    EXPECT_EQ(made->GetPage(1)->button->GetLabel(), "Shipping");
}

TEST_F(Book, HoverFollowsEnterAndLeaveEvenWhenOneIsLost)
{
    CCustomToolBarBtn *tab = pages[1]->button;
    MouseOn(tab, wxEVT_ENTER_WINDOW);
    // A second enter without a leave between them stands for a lost event. Hovering is a yes or no
    // state, so one leave must end it; a counter would still be at 1.
    MouseOn(tab, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(tab->IsHovered());
    MouseOn(tab, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(tab->IsHovered());
    MouseOn(tab, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(tab->IsHovered());
}

TEST_F(Book, ToolBarGroupsAndFindButton)
{
    auto *bar = new CCustomToolBar(frame, "bar", CCustomToolBar::Horizontal);
    // The bar has its direction from the constructor, and asking for a vertical layout afterwards
    // must not change it.
    bar->CreateLayout(CCustomToolBar::Vertical);
    EXPECT_EQ(bar->GetOrientation(), CCustomToolBar::Horizontal);
    CCustomToolBarBtn *left = bar->AddButton(Picture(16), "a", 0, wxNullBitmap, wxNullBitmap, wxDefaultSize, true,
                                             new CCustomToolBarBtn);
    // The third argument puts this button in the second group, which lies towards the right end of
    // the bar. In a bar 400 wide it must therefore start beyond the middle at 200.
    CCustomToolBarBtn *right = bar->AddButton(Picture(16), "b", 1, wxNullBitmap, wxNullBitmap, wxDefaultSize, true,
                                              new CCustomToolBarBtn);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(bar->GetButtonCount(), 2);
    EXPECT_EQ(bar->FindButton(right->GetId()), right);
    EXPECT_EQ(bar->FindButton(wxID_HIGHEST + 999), nullptr);
    bar->SetSize(400, 40);
    // The buttons are placed by the layout, so it has to run after the new size is set and before
    // a position is read.
    bar->Layout();
    EXPECT_GT(right->GetPosition().x, 200);
}

TEST_F(Book, PullDownSendsItsOwnIdOrTheArrowsToItsParent)
{
    auto *bar = new CCustomToolBar(frame, "bar", CCustomToolBar::Horizontal);
    // The button gets two ids, 6 for its main part and 64 for the arrow.
    auto *item = new CCustomToolBarPulldown(bar, 6, Picture(32), Picture(16), "Preview", 64);
    EXPECT_EQ(item->GetSize(), wxSize(84, 55));
    std::vector<int> clicks;
    // Bound on the bar, not on the item, so a click counts once it has travelled up to the parent.
    bar->Bind(wxEVT_BUTTON, [&](wxCommandEvent &e) { clicks.push_back(e.GetId()); });
    auto press = [&](int x, wxEventType type) {
        wxMouseEvent ev(type);
        ev.SetPosition(wxPoint(x, 10));
        item->GetEventHandler()->ProcessEvent(ev);
    };
    press(10, wxEVT_LEFT_DOWN);
    press(10, wxEVT_LEFT_UP);
    // GetSplitX is where the arrow part begins. The first press at x = 10 falls in the main part
    // and gives 6; this one, 5 pixels past the split, gives 64.
    press(item->GetSplitX() + 5, wxEVT_LEFT_DOWN);
    press(item->GetSplitX() + 5, wxEVT_LEFT_UP);
    // Delivers clicks that were queued instead of sent at once, so the list is complete before it
    // is compared.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(clicks, (std::vector<int>{6, 64}));
    // The same rule as for the tabs: two enters followed by one leave must end the hovering.
    MouseOn(item, wxEVT_ENTER_WINDOW);
    MouseOn(item, wxEVT_ENTER_WINDOW);
    MouseOn(item, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(item->IsHovered());
}
