// The rich-text editor view: its tool bar, the tools' commands, hiding, and how it looks with a
// description loaded and spelling on.
#include "RichEditorFixture.h"
#include "support/CaseName.h"
#include "support/CutLabels.h"
#include "support/ScreenShot.h"
#include "widgets/CRichEditorView.h"
#include "widgets/CRichTextHtmlConverter.h"

#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <set>

namespace {
// Fills every picture slot with the same plain 16 by 16 bitmap. These tests look at ids, states
// and layout, so the pictures need a valid size but no particular content.
RichEditorPictures Pictures()
{
    const wxBitmap picture(wxImage(16, 16));
    RichEditorPictures pictures;
    for (auto &pair : pictures.menu)
        pair = {picture, picture};
    for (auto &pair : pictures.tools)
        pair = {picture, picture};
    return pictures;
}

class RichEditorViewTest : public RichEditorFixture
{
protected:
    RichEditorViewTest()
        : view(new CRichEditorView(frame, Pictures(), wxPoint(0, 0), wxSize(560, 340), "description", 1000))
    {
    }

    // Sends the tool event directly to the tool bar. A real click would also flip a check tool's
    // own state; this does not, so a state read afterwards with GetToolState was set by the code
    // that handled the command.
    void Click(int tool)
    {
        wxCommandEvent click(wxEVT_TOOL, tool);
        click.SetEventObject(view->GetToolbar());
        view->GetToolbar()->ProcessWindowEvent(click);
    }

    CRichEditorView *view;
};
}

TEST_F(RichEditorViewTest, HoldsTheToolsInOrderAndTheFontSize)
{
    CRichEditorToolbar *toolbar = view->GetToolbar();
    ASSERT_TRUE(toolbar);
    // The editing tools in the tool bar, then links, raw HTML and spelling in the link bar.
    std::vector<int> ids;
    // The cast gives both entries of the list the same pointer type, which the loop needs. Eight
    // tools from the first bar and four from the link bar make the twelve ids below.
    for (wxToolBar *bar : {static_cast<wxToolBar *>(toolbar), toolbar->GetLinkBar()})
        for (size_t i = 0; i < bar->GetToolsCount(); ++i)
            ids.push_back(bar->GetToolByPos(int(i))->GetId());
    EXPECT_EQ(toolbar->GetToolsCount(), 8u);
    EXPECT_EQ(ids, (std::vector<int>{5300, 5301, 5302, 5303, 5304, 5305, 5306, 5318, 5311, 5312, 5313, 5314}));
    EXPECT_EQ(toolbar->GetId(), 1500);
    EXPECT_EQ(toolbar->GetToolShortHelp(5318), "Font Color");
    // The font size's label and box in their own bar beside the tools.
    wxToolBar *sizeBar = toolbar->GetFontSizeBar();
    ASSERT_TRUE(sizeBar);
    // The label and the box are controls placed in the bar, and a tool bar counts each control as
    // a tool.
    EXPECT_EQ(sizeBar->GetToolsCount(), 2u);
    // "staticText" is the name wxWidgets gives a static text when none is passed, so the label can
    // be found without an id of its own.
    auto *label = dynamic_cast<wxStaticText *>(sizeBar->FindWindow("staticText"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetLabel(), " Font Size: ");
    wxSpinCtrl *size = toolbar->GetFontSizeControl();
    ASSERT_TRUE(size);
    EXPECT_EQ(size->GetId(), 5319);
    EXPECT_EQ(size->GetValue(), 14);
    // Never below the least the toolkit draws it at, which it warns about on the console.
    EXPECT_GE(size->GetSize().x, size->GetBestSize().x);
    // The box holds values from 8 to 36 and pulls others to the nearer end: 60 becomes 36 and 2
    // becomes 8.
    size->SetValue(60);
    EXPECT_EQ(size->GetValue(), 36);
    size->SetValue(2);
    EXPECT_EQ(size->GetValue(), 8);
    EXPECT_EQ(size->GetParent(), sizeBar);
}

namespace {
// One window width and the number of rows the tool bars are expected to wrap into at that width.
struct WidthCase
{
    const char *name;
    int width;
    size_t rows; // of tool bars
};

// The description editor is 403 pixels wide in a main window of the size it opens with.
const WidthCase kWidths[] = {{"Wide", 900, 1}, {"Medium", 475, 2}, {"AsTheDescriptionEditor", 403, 2}};

// Takes the parameter through WithParamInterface because the fixture already brings the googletest
// base class; TestWithParam would add that base a second time.
class RichEditorToolRows : public RichEditorFixture, public ::testing::WithParamInterface<WidthCase>
{
};
}

TEST_P(RichEditorToolRows, ShowEveryToolWholeAboveTheEditor)
{
    const WidthCase &c = GetParam();
    // Sets the client size, so that the frame's borders and title take nothing from the width
    // under test.
    frame->SetClientSize(c.width, 400);
    auto *view = new CRichEditorView(frame, Pictures(), wxPoint(0, 0), wxSize(c.width, 340), "description", 1000);
    frame->Show();
    std::set<int> rows;
    int bottom = 0;
    for (wxToolBar *bar : view->GetToolbar()->GetBars()) {
        // Bars in one row can differ in height, so rows are told apart by the bars' vertical
        // middle. A bar at 0 of height 30 and one at 2 of height 26 both have their middle at 15
        // and count as one row.
        rows.insert(bar->GetPosition().y + bar->GetSize().y / 2);
        // GetBottom is the last pixel row inside the rectangle, so one more is the first free row.
        // A bar at 0 with height 30 gives 29 + 1 = 30.
        bottom = std::max(bottom, bar->GetRect().GetBottom() + 1);
    }
    EXPECT_EQ(rows.size(), c.rows);
    // The editor must start exactly under the lowest bar, with neither a gap nor an overlap,
    // whatever the number of rows.
    EXPECT_EQ(view->GetEditor()->GetPosition(), wxPoint(0, bottom));
    const wxImage shot = GrabScreen(view);
    const std::vector<wxString> cut = CutLabels(view);
    const wxString saved = KeepScreenshot(shot, wxString("editor-tools-") + c.name + ".png", !cut.empty());
    EXPECT_TRUE(cut.empty()) << JoinLines(cut) << saved;
}

INSTANTIATE_TEST_SUITE_P(Views, RichEditorToolRows, ::testing::ValuesIn(kWidths), NameFromField<&WidthCase::name>());

TEST_F(RichEditorViewTest, ToolsRunTheEditorsCommands)
{
    CustomRichEditorControl *editor = view->GetEditor();
    editor->WriteText("bold text");
    // The range 0 to 4 covers "bold" without the blank after it. The selection is still there for
    // the delete tool below, which is why " text" keeps its leading blank.
    editor->SetSelection(0, 4);
    Click(CRichEditorToolbar::ID_BOLD);
    EXPECT_TRUE(editor->IsSelectionBold());
    EXPECT_TRUE(view->GetToolbar()->GetToolState(CRichEditorToolbar::ID_BOLD));
    EXPECT_EQ(UndoCount(), 1u);
    Click(CRichEditorToolbar::ID_DELETE);
    EXPECT_EQ(editor->GetValue(), " text");

    // The tool's state has to follow the editor both ways, so the same tool is clicked twice.
    Click(CRichEditorToolbar::ID_CHECK_SPELLING);
    EXPECT_TRUE(editor->IsSpellChecking());
    EXPECT_TRUE(view->GetToolbar()->GetToolState(CRichEditorToolbar::ID_CHECK_SPELLING));
    Click(CRichEditorToolbar::ID_CHECK_SPELLING);
    EXPECT_FALSE(editor->IsSpellChecking());
    EXPECT_FALSE(view->GetToolbar()->GetToolState(CRichEditorToolbar::ID_CHECK_SPELLING));
}

TEST_F(RichEditorViewTest, HidingDisablesTheEditorAndHidesTheToolbar)
{
    frame->Show();
    ASSERT_TRUE(view->ShowEditor(false));
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(view->GetEditor()->IsEnabled());
    // IsShown reports a window's own flag and not whether its parents are visible. A hidden view
    // is therefore not enough: the tool bar and its companion bars must each have been hidden
    // themselves.
    EXPECT_FALSE(view->GetToolbar()->IsShown());
    for (wxToolBar *bar : view->GetToolbar()->GetBars())
        EXPECT_FALSE(bar->IsShown()) << bar->GetName();
    ASSERT_TRUE(view->ShowEditor(true));
    EXPECT_TRUE(view->GetEditor()->IsEnabled());
    for (wxToolBar *bar : view->GetToolbar()->GetBars())
        EXPECT_TRUE(bar->IsShown()) << bar->GetName();
}

TEST_F(RichEditorViewTest, ShowsTheStoredRedTextAndTheYellowMarkOnScreen)
{
    const wxString example = "<span><span style=\"font-size:12px;\">Hello<br /></span>"
                             "<span style=\"font-size:18px;color:#FF0000;\">big</span></span>";
    CustomRichEditorControl *editor = view->GetEditor();
    ASSERT_TRUE(CRichTextHtmlConverter::GetInstance()->LoadHtml(view, example));
    // The new word goes behind "big", and its leading blank keeps "teh" a word of its own instead
    // of making it "bigteh".
    editor->SetInsertionPointEnd();
    editor->SetDefaultStyle(wxRichTextAttr()); // black: the red comes from "big" alone
    editor->WriteText(" teh");
    Click(CRichEditorToolbar::ID_CHECK_SPELLING);
    frame->Show();
    const wxImage image = GrabScreen(editor);
    // Counts pixels of exactly pure red and pure yellow. Smoothed letter edges are blends and are
    // not counted, so the limits of 20 and 100 lie well below the area the words cover.
    int red = 0, yellow = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned char r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            red += r == 255 && g == 0 && b == 0;
            yellow += r == 255 && g == 255 && b == 0;
        }
    // The last argument is the exact opposite of the two expectations below. When a limit changes,
    // it has to change in both places.
    const wxString saved = KeepScreenshot(image, "rich_editor_view.png", red <= 20 || yellow <= 100);
    EXPECT_GT(red, 20) << "the red word \"big\"; screenshot in " << saved;
    EXPECT_GT(yellow, 100) << "behind \"teh\"; screenshot in " << saved;
}

TEST_F(RichEditorViewTest, ReskinningStopsAtTheFirstMissingPicture)
{
    CRichEditorToolbar *toolbar = view->GetToolbar();
    // The tools are gone after the failed call, not kept in their old form. Code that runs after a
    // failure must be ready for an empty bar and a null font size control.
    EXPECT_FALSE(toolbar->SetSkinToolbar()) << "no main window gives pictures";
    EXPECT_EQ(toolbar->GetToolsCount(), 0u);
    EXPECT_EQ(toolbar->GetFontSizeControl(), nullptr);
}

TEST_F(RichEditorViewTest, TabGoesToTheOwnersCallback)
{
    int calls = 0;
    // A lambda without captures turns into a plain function pointer, so the counter travels
    // through the data pointer instead.
    ASSERT_TRUE(view->SetTabCallback([](void *data) { ++*static_cast<int *>(data); }, &calls));
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    view->GetEditor()->ProcessWindowEvent(tab);
    EXPECT_EQ(calls, 1);
    // The key belongs to the owner of the view, so no tab character may end up in the text.
    EXPECT_EQ(view->GetEditor()->GetValue(), "");
}
