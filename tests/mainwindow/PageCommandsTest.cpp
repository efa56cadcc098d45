// The static pages commands of the real main window over the real pages manager: pages added,
// deleted, moved and renamed through the pages list's buttons, the page fields filled from the
// selected page and stored as typed, and the list and the pages notebook following each other.
#include "PropertiesFixture.h"

#include "catalogue/PagesManager.h"
#include "foundation/PageRecord.h"
#include "support/CaseName.h"
#include "support/DialogAnswers.h"
#include "support/ExpectWarning.h"
#include "support/RunUntil.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/NoSashSplitterWindow.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/PictureAction.h"

#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
const wxString kTaken = "\nA page already exists with that name. Please use another name.";
// The five counts added pages only: the test that reaches the limit ends with eight names, the
// three a new shop starts with plus five.
const wxString kMaximum =
    "\nMaximum number of static pages reached. Only 5 static pages can be added in this version.";
const wxString kDeleteQuestion = "\nAre you sure you want to delete this page?";

// The fixture keeps no copy of the window's state: the helpers read the live controls and the
// CPagesManager singleton at each call. Positions are zero-based and shared by the list, the
// notebook and the manager, so the first page added to a new shop lands at 3.
class PageWindow : public PropertiesWindow
{
protected:
    static const PageSideControls &side() { return window().PageSide(); }
    static wxListBox *list() { return side().pagesList; }
    static wxNotebook *book() { return window().Frame().staticPagesNoteBook; }
    static CPagesManager *pages() { return CPagesManager::GetInstance(); }
    // The buttons are static bitmaps, which send no button event, so a command is started by the
    // left press itself.
    static void Click(wxStaticBitmap *button) { Mouse(button, wxEVT_LEFT_DOWN); }

    // The user picks the page in the list.
    static void SelectInList(int position)
    {
        // SetSelection on a wxListBox sends no event, so the pick is made in two steps: first the
        // list's own state, then the event a user's click would bring. A handler that reads the
        // list instead of the event then sees the same position.
        list()->SetSelection(position);
        wxCommandEvent pick(wxEVT_LISTBOX, list()->GetId());
        pick.SetEventObject(list());
        pick.SetInt(position);
        // ProcessEvent runs the handlers before it returns, so a caller can check the result on
        // its next line.
        list()->GetEventHandler()->ProcessEvent(pick);
    }
    // A static page added as the Add Page command adds it, answered with the name.
    static void AddPage(const wxString &name) { wxTEST_DIALOG(Click(side().addPage), TypeText(name)); }
    // The names in the list; each must be the pages manager's and the notebook's at that place.
    static std::vector<wxString> Names()
    {
        std::vector<wxString> names;
        // These are EXPECT and not ASSERT because a failing ASSERT returns without a value, which
        // a function returning a vector cannot do. A mismatch is reported and the names are still
        // returned.
        EXPECT_EQ(book()->GetPageCount(), list()->GetCount());
        EXPECT_EQ(pages()->GetOrder().size(), list()->GetCount());
        // The loop follows the list's count, so a page that only the manager or the notebook holds
        // is caught by the two count checks above, not here.
        for (unsigned n = 0; n < list()->GetCount(); ++n) {
            PageRecord page;
            EXPECT_EQ(pages()->GetPage(int(n), page), WL_OK);
            EXPECT_EQ(page.name, list()->GetString(n)) << n;
            EXPECT_EQ(book()->GetPageText(n), list()->GetString(n)) << n;
            names.push_back(list()->GetString(n));
        }
        return names;
    }
    // The list, the notebook and the pages manager agree on the selected page.
    static int Selected()
    {
        // Both start at -1, which is also wxNOT_FOUND, so a position that was never filled in
        // cannot pass for the first page.
        int position = -1, id = -1;
        EXPECT_EQ(pages()->GetSelectedPage(position, id), WL_OK);
        EXPECT_EQ(book()->GetSelection(), list()->GetSelection());
        // The id has to be passed to the call but is not compared; the agreement is about
        // positions.
        EXPECT_EQ(position, list()->GetSelection());
        return position;
    }
    static const std::vector<wxString> &NewShop()
    {
        // Built once, on the first call, and returned by reference, so callers must not change it;
        // With works on its own copy.
        static const std::vector<wxString> names = {"Shop Home", "Categories", "View Cart"};
        return names;
    }
    // The first vector is taken by value on purpose: appending to it leaves the shared NewShop
    // names as they were.
    static std::vector<wxString> With(std::vector<wxString> names, const std::vector<wxString> &more)
    {
        names.insert(names.end(), more.begin(), more.end());
        return names;
    }
};

// A table of cases over the window.
template <class Case>
class PageTable : public PageWindow, public ::testing::WithParamInterface<Case>
{
};

using PageCommands = PageWindow;

TEST_F(PageCommands, AddingTrimsAndCutsTheNameAndSelectsTheNewPage)
{
    // An ASSERT, because the positions and names expected below make sense only from the three
    // starting pages.
    ASSERT_EQ(Names(), NewShop());
    // The two leading spaces show the order of the steps. Trimming first and then cutting to 25
    // characters gives "An about page for the who"; cutting first would use up two places on the
    // spaces and leave "An about page for the w".
    const wxString typed = "  An about page for the whole shop  ";
    AddPage(typed);
    EXPECT_EQ(Names(), With(NewShop(), {"An about page for the who"}));
    // The new page goes after positions 0 to 2 and takes the selection, which is why the delete
    // button must act straight away.
    EXPECT_EQ(Selected(), 3);
    EXPECT_TRUE(PictureAction::Acts(side().deletePage));
    EXPECT_TRUE(side().deletePage->GetBitmap().IsSameAs(window().GetPropertiesPictures().remove));
}

TEST_F(PageCommands, ATakenNameIsRefusedAndAskedAgain)
{
    // One click brings three dialogs in this order: the name prompt, the warning, and the prompt
    // again. The second answer is accepted, so only "About" is added.
    wxTEST_DIALOG(Click(side().addPage), TypeText("Shop Home"), ExpectWarning("Warning", kTaken, wxYES),
                  TypeText("About"));
    EXPECT_EQ(Names(), With(NewShop(), {"About"}));
    // This time the taken name is an added page's, not a built in one's. The prompt comes back
    // after the warning, so it has to be cancelled, and the names stay unchanged.
    wxTEST_DIALOG(Click(side().addPage), TypeText("About"), ExpectWarning("Warning", kTaken, wxYES),
                  wxExpectDismissableModal<wxTextEntryDialog>(wxID_CANCEL));
    EXPECT_EQ(Names(), With(NewShop(), {"About"}));
}

TEST_F(PageCommands, TheFifthPageStopsAddPageUntilOneIsDeleted)
{
    for (const char *name : {"One", "Two", "Three", "Four"})
        AddPage(name);
    // With four pages added the button must still act, otherwise the click below could not bring
    // the fifth.
    ASSERT_TRUE(PictureAction::Acts(side().addPage));
    // The maximum warning comes along with the fifth page, not in place of it: "Five" is in the
    // names checked next.
    wxTEST_DIALOG(Click(side().addPage), TypeText("Five"), ExpectWarning("Warning", kMaximum, wxYES));
    EXPECT_EQ(Names(), With(NewShop(), {"One", "Two", "Three", "Four", "Five"}));
    EXPECT_FALSE(PictureAction::Acts(side().addPage));
    EXPECT_TRUE(side().addPage->GetBitmap().IsSameAs(window().GetPropertiesPictures().addDisabled));
    Click(side().addPage); // no dialog may open

    // Position 4 is "Two": three built in pages at 0 to 2, then "One" at 3.
    SelectInList(4);
    wxTEST_DIALOG(Click(side().deletePage), ExpectWarning("Warning", kDeleteQuestion, wxYES));
    EXPECT_EQ(Names(), With(NewShop(), {"One", "Three", "Four", "Five"}));
    // Four added pages are below the limit again, so deleting one must switch the button back on.
    EXPECT_TRUE(PictureAction::Acts(side().addPage));
}

TEST_F(PageCommands, OnlyStaticPagesAreDeletedAndOnlyOnYes)
{
    AddPage("About");
    // Position 1 is "Categories", a built in page, so the delete button is off and shows its
    // disabled picture.
    SelectInList(1);
    EXPECT_FALSE(PictureAction::Acts(side().deletePage));
    EXPECT_TRUE(side().deletePage->GetBitmap().IsSameAs(window().GetPropertiesPictures().removeDisabled));
    SelectInList(3);
    ASSERT_TRUE(PictureAction::Acts(side().deletePage));
    wxTEST_DIALOG(Click(side().deletePage), ExpectWarning("Warning", kDeleteQuestion, wxNO));
    EXPECT_EQ(Names(), With(NewShop(), {"About"}));
    wxTEST_DIALOG(Click(side().deletePage), ExpectWarning("Warning", kDeleteQuestion, wxYES));
    EXPECT_EQ(Names(), NewShop());
    // Which page is selected after the deletion is left open. Selected checks that the three
    // holders agree, and the next line that some page is selected; only built in ones remain, so
    // the delete button must be off.
    const int selected = Selected();
    EXPECT_GE(selected, 0);
    EXPECT_FALSE(PictureAction::Acts(side().deletePage));
}

// Renaming the page at a position: the answer typed, the warning it brings (then the prompt is
// cancelled) and the name the page ends with.
struct RenameCase
{
    const char *what;
    // 0 to 2 are built in pages; the test body adds "About Us" at 3 and "Terms" at 4.
    int position;
    wxString typed;
    wxString warning; // empty: none, the page takes the name
    // In a row with a warning this is the name the page had before.
    wxString after;
};

using PageRename = PageTable<RenameCase>;

TEST_P(PageRename, RenamesOrSaysWhyNot)
{
    const RenameCase &c = GetParam();
    // The order of these two calls fixes the positions 3 and 4 that the table uses.
    AddPage("About Us");
    AddPage("Terms");
    SelectInList(c.position);
    if (c.warning.empty()) {
        wxTEST_DIALOG(Click(side().editPage), TypeText(c.typed));
    } else {
        // A refused name brings the prompt back after the warning, so a third expectation is
        // needed to close it; an accepted name ends with the first prompt.
        wxTEST_DIALOG(Click(side().editPage), TypeText(c.typed), ExpectWarning("Warning", c.warning, wxYES),
                      wxExpectDismissableModal<wxTextEntryDialog>(wxID_CANCEL));
    }
    EXPECT_EQ(Names()[size_t(c.position)], c.after);
}

// A page's own name counts as taken too. "About_Us" is no page's name, yet it is refused because
// it clashes with the file name of "About Us". Unlike deleting, renaming is open to built in
// pages.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageRename,
    ::testing::Values(
        RenameCase{"own name", 3, "About Us", kTaken, "About Us"},
        RenameCase{"another pages name", 4, "About Us", kTaken, "Terms"},
        RenameCase{"only invalid characters", 3, "???",
                   "\nThe name for the page could not be empty, or only contains invalid characters.", "About Us"},
        RenameCase{"another pages file name", 4, "About_Us", "\nThe name for the file you entered already exists.",
                   "Terms"},
        RenameCase{"a free name", 4, "  Terms of Sale  ", "", "Terms of Sale"},
        RenameCase{"a built in page", 0, "Welcome", "", "Welcome"}),
    NameFromField<&RenameCase::what>());

// A button of the list moving the page at a position: the order after, and the page stays selected.
struct MoveCase
{
    const char *what;
    int position;
    bool up;
    std::vector<wxString> order;
    // The moved page's position afterwards; at an edge it equals the starting position.
    int selected;
};

using PageMove = PageTable<MoveCase>;

TEST_P(PageMove, MovesOnePlaceExceptAtTheEdges)
{
    const MoveCase &c = GetParam();
    // With this page there are four, so 0 and 3 are the edges the table tries to move past.
    AddPage("About");
    SelectInList(c.position);
    Click(c.up ? side().moveUp : side().moveDown);
    EXPECT_EQ(Names(), c.order);
    // The selection goes with the page, not with the place: "About" moved up from 3 must be
    // selected at 2.
    EXPECT_EQ(Selected(), c.selected);
}

// "last up" puts "About" at 2 and pushes "View Cart" to 3. "first down" shows that built in pages
// can be moved as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageMove,
    ::testing::Values(MoveCase{"first up", 0, true, {"Shop Home", "Categories", "View Cart", "About"}, 0},
                      MoveCase{"last down", 3, false, {"Shop Home", "Categories", "View Cart", "About"}, 3},
                      MoveCase{"last up", 3, true, {"Shop Home", "Categories", "About", "View Cart"}, 2},
                      MoveCase{"first down", 0, false, {"Categories", "Shop Home", "View Cart", "About"}, 1}),
    NameFromField<&MoveCase::what>());

TEST_F(PageCommands, TypedTextsGoToTheSelectedPageWithTheirCounters)
{
    AddPage("About");
    AddPage("Terms");
    SelectInList(3);
    // SetValue sends a text event, unlike ChangeValue, and storing depends on that event. The
    // counters show what is left of 256: 250 letters leave 6, and the 10 characters of "Who we
    // are" leave 246.
    side().keywords->SetValue(wxString('k', 250));
    side().description->SetValue("Who we are");
    side().titleText->SetValue("About our shop");
    EXPECT_EQ(side().keywordsCount->GetLabel(), "6");
    EXPECT_EQ(side().descriptionCount->GetLabel(), "246");
    PageRecord about;
    ASSERT_EQ(pages()->GetPage(3, about), WL_OK);
    EXPECT_EQ(about.metakeywords, wxString('k', 250));
    EXPECT_EQ(about.metadescription, "Who we are");
    EXPECT_EQ(about.headertext, "About our shop");

    // "Terms" was never typed into, so its fields must come up empty with the full 256 left, and
    // not keep the texts of "About".
    SelectInList(4);
    EXPECT_EQ(side().keywords->GetValue(), "");
    EXPECT_EQ(side().keywordsCount->GetLabel(), "256");
    SelectInList(3);
    EXPECT_EQ(side().keywords->GetValue(), wxString('k', 250));
    EXPECT_EQ(side().description->GetValue(), "Who we are");
    EXPECT_EQ(side().titleText->GetValue(), "About our shop");
    EXPECT_EQ(side().descriptionCount->GetLabel(), "246");
    // Showing a page's texts stores nothing again.
    PageRecord terms;
    // Filling the fields on a change of page must not be taken for typing. If it were, the
    // keywords of "About" could end up in "Terms".
    ASSERT_EQ(pages()->GetPage(4, terms), WL_OK);
    EXPECT_EQ(terms.metakeywords, "");
}

TEST_F(PageCommands, TheListAndTheNotebookFollowEachOther)
{
    AddPage("About");
    SelectInList(1);
    EXPECT_EQ(Selected(), 1);
    // SetSelection on a notebook sends the page change events, as a click on a tab does, so the
    // list has to follow here; in the step before, the notebook followed the list.
    book()->SetSelection(3);
    EXPECT_EQ(Selected(), 3);
    EXPECT_TRUE(PictureAction::Acts(side().deletePage));
    book()->SetSelection(0);
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(PictureAction::Acts(side().deletePage));
}

TEST_F(PageCommands, ThePropertiesPagesOfferTheOtherOneInTheViewMenu)
{
    wxMenuBar *menus = window().GetMenuBar();
    CCustomNoteBook *properties = window().Frame().propertiesNoteBook;
    // Going to page 0 first makes the next line a real change of page, whichever page was open
    // before.
    properties->SetSelection(0);
    properties->SetSelection(1);
    // Item 47 is enabled while page 1 is open and item 48 while page 0 is, so exactly one of the
    // two is on at a time.
    EXPECT_TRUE(menus->IsEnabled(47));
    EXPECT_FALSE(menus->IsEnabled(48));
    properties->SetSelection(0);
    EXPECT_FALSE(menus->IsEnabled(47));
    EXPECT_TRUE(menus->IsEnabled(48));
}

// Tab and Shift+Tab among the pages list and the page fields, with the pages side shown.
struct FocusCase
{
    const char *what;
    // A pointer to member, because the table is built before any test runs; Control looks the
    // field up in the window's controls during the test.
    CCustomTextCtrl *PageSideControls::*from; // null: the list
    bool shift;
    CCustomTextCtrl *PageSideControls::*to;   // null: the list
    // Whether the whole text is selected on arrival; not read when the target is the list.
    bool selected;
};

class PageFocus : public PageTable<FocusCase>
{
protected:
    void SetUp() override
    {
        PageWindow::SetUp();
        // A hidden control cannot take the focus, so the pages side must be shown before a test
        // moves it.
        ShowPages(true);
        AddPage("About");
        // ChangeValue sends no event, so these texts stay in the fields and are not stored. They
        // must not be empty: in an empty field nothing selected and everything selected look the
        // same.
        side().keywords->ChangeValue("shirts, scarves");
        side().description->ChangeValue("Who we are");
        side().titleText->ChangeValue("About us");
    }
    void TearDown() override { ShowPages(false); }
    static void ShowPages(bool pagesSide)
    {
        const MainFrameControls &f = window().Frame();
        f.mainSizer->Show(f.productsSplitter, !pagesSide);
        f.mainSizer->Show(f.pagesSplitter, pagesSide);
        // Showing or hiding a sizer's item does not arrange the window again, so Layout has to
        // follow both calls.
        f.mainPanel->Layout();
    }
    static wxWindow *Control(CCustomTextCtrl *PageSideControls::*field)
    {
        // The cast gives both branches one type; a text control pointer and a list box pointer
        // have no common type the operator could pick.
        return field ? static_cast<wxWindow *>(side().*field) : list();
    }
};

TEST_P(PageFocus, MovesAlongThePagesSide)
{
    const FocusCase &c = GetParam();
    window().SetShiftQuery([&] { return c.shift; });
    wxWindow *from = Control(c.from);
    wxWindow *to = Control(c.to);
    // Shift is given twice, through the window's query above and in the key event, so a handler
    // gets the same answer whichever it reads.
    Key(from, wxEVT_CHAR, WXK_TAB, WXK_TAB, c.shift ? wxMOD_SHIFT : 0);
    // The focus may change only after events have been handled, so the test waits for it; on
    // failure it prints the window that has the focus.
    EXPECT_TRUE(RunUntil([&] { return to->HasFocus(); })) << wxWindow::FindFocus();
    // The list is not a text control, so the cast gives null and the selection check is skipped.
    if (auto *text = dynamic_cast<wxTextCtrl *>(to)) {
        EXPECT_EQ(SelectionLength(text) == text->GetLastPosition(), c.selected);
    }
}

using P = PageSideControls;
// The cycle runs list, keywords, description, title text and back to the list. Going back from the
// description to the keywords is the one arrival in a text field that does not select the whole
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageFocus,
    ::testing::Values(FocusCase{"list forward", nullptr, false, &P::keywords, true},
                      FocusCase{"list back", nullptr, true, &P::titleText, true},
                      FocusCase{"keywords forward", &P::keywords, false, &P::description, true},
                      FocusCase{"keywords back", &P::keywords, true, nullptr, false},
                      FocusCase{"description forward", &P::description, false, &P::titleText, true},
                      FocusCase{"description back", &P::description, true, &P::keywords, false},
                      FocusCase{"title forward", &P::titleText, false, nullptr, false},
                      FocusCase{"title back", &P::titleText, true, &P::description, true}),
    NameFromField<&FocusCase::what>());
}
