// Panes and header bars on the list window: stacking, collapsing, states, tooltips, the label
// editor and what the bar asks of the window.
#include "ListWindowFixture.h"
#include "support/ExpectWarning.h"
#include "support/HeldKeys.h"
#include "support/StderrCapture.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {
class CategoryPaneTest : public ListWindowTest
{
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        clothes = NewCategory("Clothes");
        shirts = NewCategory("Shirts", clothes);
        // A pane is made for a category the model already holds, and the parent's comes before the
        // child's, because the subcategory's pane is placed under it.
        main = AddPane(clothes, "Clothes");
        sub = AddPane(shirts, "Shirts", clothes);
    }
    wxPoint HeaderPoint(CCollapsable *pane, const wxPoint &offset)
    {
        // Worked out from the bar's current rectangle at each call, since a bar moves when a pane
        // above it collapses. A point stored earlier can be stale.
        return pane->GetHeader().GetRect().GetPosition() + offset;
    }
    int clothes = -1, shirts = -1;
    CCollapsable *main = nullptr;
    CCollapsable *sub = nullptr;
};

TEST_F(CategoryPaneTest, FocusLossReachesAFieldWithoutAWindowManager)
{
    // Not deleted here: the canvas is its parent window and destroys it along with itself.
    auto *field = new wxTextCtrl(canvas, wxID_ANY, "x", wxPoint(300, 300));
    bool lost = false;
    field->Bind(wxEVT_KILL_FOCUS, [&lost](wxFocusEvent &event) {
        // Skip() passes the event on to the control's own handling, which a text field needs when
        // it loses the focus.
        lost = true;
        event.Skip();
    });
    field->SetFocus();
    // The field must really have the focus before it is taken away, or there would be no loss to
    // observe.
    ASSERT_TRUE(RunUntil([field] { return wxWindow::FindFocus() == field; }));
    canvas->FocusList();
    EXPECT_TRUE(RunUntil([&lost] { return lost; }));
}

TEST_F(CategoryPaneTest, ASubcategoryPaneShowsItsParentAndIsIndented)
{
    EXPECT_EQ(main->GetHeader().GetShownLabel(), "Clothes");
    EXPECT_EQ(sub->GetHeader().GetShownLabel(), wxString::FromUTF8("Clothes \xC2\xBB Shirts"));
    EXPECT_EQ(main->GetHeader().GetRect(), wxRect(10, 10, canvas->GetClientSize().x - 20, 38));
    const wxRect subBar = sub->GetHeader().GetRect();
    EXPECT_EQ(subBar.x, 10 + CCollapsable::kSubcategoryIndent);
    EXPECT_EQ(subBar.height, 26);
    // Below the main bar and the tile area.
    EXPECT_EQ(subBar.y, 48 + 218 + 10);

    sub->SelectLabelField();
    ASSERT_NE(sub->GetHeader().GetLabelEditor(), nullptr);
    // The bar shows the parent's name in front, but the editor holds the category's own name
    // alone. Otherwise an edit would write the parent's name into the label.
    EXPECT_EQ(sub->GetHeader().GetLabelEditor()->GetValue(), "Shirts");
    EXPECT_EQ(sub->GetHeader().GetLabelEditor()->GetSize(), wxSize(240, 19));

    // Renaming the parent composes the subcategory's label again through the list view.
    window.calls.clear();
    main->ChangeLabel("Wear");
    // The request carries the bare name of the subcategory, not the composed label; the receiver
    // is the one that puts the parent's new name in front.
    EXPECT_EQ(window.Calls("ChangeLabelCategory"),
              std::vector<wxString>{wxString::Format("ChangeLabelCategory %d Shirts", shirts)});
}

TEST_F(CategoryPaneTest, TheExpanderCollapsesTheTilesAndWithShiftTheSubcategories)
{
    const wxPoint expander = HeaderPoint(main, wxPoint(12, 16));
    Mouse(wxEVT_LEFT_DOWN, expander);
    EXPECT_FALSE(main->IsExpanded());
    EXPECT_EQ(main->GetInnerRect().height, 0);
    // The tile area's height drops to 0, so the child's bar goes from 276 to 48 + 10 = 58.
    EXPECT_EQ(sub->GetHeader().GetRect().y, 48 + 10) << "the subcategory pane stays, moved up";
    EXPECT_TRUE(window.Calls("CollapseCategory").empty());
    int state = -1;
    cm->GetExpandCollapse(clothes, state);
    EXPECT_EQ(state, 0);

    Mouse(wxEVT_LEFT_DOWN, expander);
    EXPECT_TRUE(main->IsExpanded());
    {
        // The inner block limits how long Shift is held to this one click. The two clicks before
        // it had to leave the subcategory alone.
        HeldKeys shift({WXK_SHIFT});
        Mouse(wxEVT_LEFT_DOWN, expander);
    }
    EXPECT_FALSE(main->IsExpanded());
    EXPECT_EQ(window.Calls("CollapseCategory"),
              std::vector<wxString>{wxString::Format("CollapseCategory %d 0", shirts)});
    // A click on the expander is reported as a header click as well, so all three are counted.
    EXPECT_EQ(headerClicks.size(), 3u);
}

TEST_F(CategoryPaneTest, SelectedAndHighlightedTogetherEndHighlighted)
{
    main->SetFlags(1, true, true, true, true);
    EXPECT_EQ(main->GetHeader().GetState(), CCollapsableHeaderForWLM::Highlighted);
    int highlighted = -1;
    cm->GetHighLightCategory(highlighted);
    EXPECT_EQ(highlighted, clothes);
    // Selection and highlight are kept apart: taking the selection away leaves the highlight
    // standing, and the bar returns to Normal only when both are gone.
    main->GetHeader().Select(false);
    EXPECT_EQ(main->GetHeader().GetState(), CCollapsableHeaderForWLM::Highlighted);
    main->GetHeader().HighLighting(false);
    EXPECT_EQ(main->GetHeader().GetState(), CCollapsableHeaderForWLM::Normal);
    // Selecting switches Add Category and Add Product; back to normal only Add Category.
    int empty = 0;
    cm->GetEmptyCategorySize(empty);
    // The first number depends on the model: 1 when it counts no empty category, otherwise 2. It
    // is read here so that the expected text fits the store the fixture built.
    const wxString addCategory = wxString::Format("SetAddCommandsState %d 0 0 0", empty == 0 ? 1 : 2);
    window.calls.clear();
    main->GetHeader().Select(true);
    main->GetHeader().Select(false);
    // The first two calls come from selecting and the third from going back to normal.
    EXPECT_EQ(window.Calls("SetAddCommandsState"),
              (std::vector<wxString>{addCategory, "SetAddCommandsState 0 0 0 1", addCategory}));
}

TEST_F(CategoryPaneTest, A51stLabelCharacterIsRefusedWithAWarning)
{
    main->GetHeader().Select(true);
    main->SelectLabelField();
    CCustomTextCtrl *editor = main->GetHeader().GetLabelEditor();
    ASSERT_NE(editor, nullptr);
    // ChangeValue() sends no text event, so the 50 characters go in without any reaction.
    // AppendText() does send one, which is where the limit is checked.
    editor->ChangeValue(wxString(50, 'a'));
    wxTEST_DIALOG(editor->AppendText("b"),
                  ExpectWarning("Warning", "\nYou have reach the maximum characters allowed.", wxOK));
    EXPECT_EQ(editor->GetValue(), wxString(50, 'a'));
}

TEST_F(CategoryPaneTest, ARenameInTheEditorIsOneUndoStep)
{
    main->GetHeader().Select(true);
    const size_t steps = UndoSteps();
    main->SelectLabelField();
    CCustomTextCtrl *editor = main->GetHeader().GetLabelEditor();
    ASSERT_TRUE(RunUntil([editor] { return wxWindow::FindFocus() == editor; }));
    editor->ChangeValue("");
    // Typed one character at a time, each with its own text event. The model follows at once and
    // reads "Wear", while the number of undo steps stays put until the editor loses the focus; the
    // whole edit then becomes one step.
    for (const char *typed : {"W", "e", "a", "r"})
        editor->AppendText(typed);
    wxString label;
    cm->GetLabel(clothes, label);
    EXPECT_EQ(label, "Wear");
    EXPECT_EQ(UndoSteps(), steps);
    canvas->FocusList();
    ASSERT_TRUE(RunUntil([this, steps] { return UndoSteps() == steps + 1; }));
    EXPECT_FALSE(editor->IsShown());
    ASSERT_EQ(undo->Undo(), WL_OK);
    cm->GetLabel(clothes, label);
    EXPECT_EQ(label, "Clothes");
}

// Scrolled by the wheel or a load, the label editor stays on its label, shown or shown again after
// it ended, and the toolkit says nothing about the ended one.
TEST_F(CategoryPaneTest, TheLabelEditorScrollsWithItsLabelAndAnEndedOneGivesNoComplaint)
{
    for (int i = 0; i < 6; ++i)
        AddPane(NewCategory(wxString::Format("More %d", i)), "More");
    // The test scrolls as far as step 5. On a shorter canvas the scroll would be cut off and the
    // position checks would pass without any movement.
    ASSERT_GT(canvas->GetVirtualSize().y, canvas->GetClientSize().y + 5 * CategoryListCanvas::kScrollUnit);
    main->GetHeader().Select(true);
    main->SelectLabelField();
    CCustomTextCtrl *editor = main->GetHeader().GetLabelEditor();
    ASSERT_NE(editor, nullptr);
    // The editor is a child window placed in window coordinates, while the bar's rectangle is
    // unscrolled. Once the bar is converted, the difference between them must be the same at any
    // scroll position.
    const auto onLabel = [&] { return editor->GetPosition() - canvas->ToDevice(main->GetHeader().GetRect().GetPosition()); };
    const wxPoint offset = onLabel();
    canvas->Scroll(0, 2);
    Pump();
    EXPECT_EQ(onLabel(), offset) << "shown";

    canvas->FocusList();
    ASSERT_TRUE(RunUntil([editor] { return !editor->IsShown(); }));
    // Capturing starts after the editor is hidden, so the text holds just what scrolling past an
    // ended editor prints.
    const StderrCapture console;
    for (int step = 3; step <= 5; ++step)
        canvas->Scroll(0, step);
    Pump();
    EXPECT_EQ(console.Text(), "");
    main->SelectLabelField();
    // The hidden editor is used again and not replaced. It missed no rebuild that would place it,
    // so showing it has to bring it to where the label is after the scrolling in between.
    ASSERT_EQ(main->GetHeader().GetLabelEditor(), editor);
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(onLabel(), offset) << "shown again";
}

TEST_F(CategoryPaneTest, EachZoneOfTheBarGivesItsTooltip)
{
    // The buttons keep their distance from the bar's right edge, so their points are counted back
    // from its width, while the expander and the label are measured from the left. The texts
    // expected below are those of an expanded, published category.
    const int w = main->GetHeader().GetRect().width;
    const struct
    {
        wxPoint at;
        const char *text;
    } zones[] = {
        {wxPoint(200, 2), "Double-Click to Show Category Details"},
        {wxPoint(12, 16), "Click to Collapse"},
        {wxPoint(40, 15), "Click to Edit"},
        {wxPoint(w - 86, 13), "Add Subcategory"},
        {wxPoint(w - 66, 13), "Don't Publish Category"},
        {wxPoint(w - 47, 11), "Move Category Up"},
        {wxPoint(w - 27, 11), "Move Category Down"},
    };
    for (const auto &zone : zones) {
        SCOPED_TRACE(zone.text);
        Mouse(wxEVT_MOTION, HeaderPoint(main, zone.at));
        EXPECT_EQ(canvas->GetToolTipText(), zone.text);
    }
    // The publish toggle's text follows the flag at once.
    main->SetUpload(false);
    EXPECT_EQ(canvas->GetToolTipText(), "Publish Category");
    // The pointer leaves the toggle and comes back, so the second check covers the text chosen on
    // entering the zone and not the one set when the flag changed.
    Mouse(wxEVT_MOTION, HeaderPoint(main, wxPoint(40, 15)));
    Mouse(wxEVT_MOTION, HeaderPoint(main, wxPoint(w - 66, 13)));
    EXPECT_EQ(canvas->GetToolTipText(), "Publish Category");
}

TEST_F(CategoryPaneTest, TheBarsButtonsAskTheWindowAndTheList)
{
    const int w = main->GetHeader().GetRect().width;
    Mouse(wxEVT_LEFT_DOWN, HeaderPoint(main, wxPoint(w - 86, 13)));
    Mouse(wxEVT_LEFT_DOWN, HeaderPoint(main, wxPoint(w - 47, 11)));
    main->EnableArrowDownButton(false);
    Mouse(wxEVT_LEFT_DOWN, HeaderPoint(main, wxPoint(w - 27, 11)));
    EXPECT_EQ(window.Calls("AddSubCategory"), std::vector<wxString>{wxString::Format("AddSubCategory %d", clothes)});
    // The last number is the direction: 0 moves the category up and 1 moves it down.
    EXPECT_EQ(window.Calls("ReArrangeCategories"),
              (std::vector<wxString>{wxString::Format("ReArrangeCategories %d 0", clothes),
                                     wxString::Format("ReArrangeCategories %d 1", clothes)}));
    // A subcategory has no add-subcategory button.
    const int sw = sub->GetHeader().GetRect().width;
    // The same distance from the right edge as on the main bar, but higher up, since a
    // subcategory's bar is 26 high and not 38.
    Mouse(wxEVT_LEFT_DOWN, HeaderPoint(sub, wxPoint(sw - 86, 7)));
    EXPECT_EQ(window.Calls("AddSubCategory").size(), 1u);
}

TEST_F(CategoryPaneTest, ARightClickSelectsTheCategoryThenAsksForItsMenu)
{
    Mouse(wxEVT_RIGHT_DOWN, HeaderPoint(main, wxPoint(200, 20)));
    EXPECT_EQ(headerClicks, std::vector<int>{clothes});
    EXPECT_EQ(window.Calls("PopupWLMMenuForGroups"),
              std::vector<wxString>{wxString::Format("PopupWLMMenuForGroups %d", clothes)});
    // Emptied so that the double click is judged by its own requests.
    window.calls.clear();
    Mouse(wxEVT_LEFT_DCLICK, HeaderPoint(main, wxPoint(200, 20)));
    EXPECT_EQ(window.Calls("OnDetailMenu").size(), 1u);
}
}
