// The main window after start-up: every control under its id with its kind and initial text, the
// note books' final tabs, and which side of the window shows.
#include "MainWindowFixture.h"
#include "mainwindow/MainWindowIds.h"
#include "support/CaseName.h"
#include "views/CategoryListCanvas.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/NoSashSplitterWindow.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace {
// The cast accepts classes derived from T too, so a wxPanel row would also pass for a
// wxScrolledWindow; a null window gives false.
template <class T>
bool Is(wxWindow *window)
{
    return dynamic_cast<T *>(window) != nullptr;
}

// One row of the layout table. The check is held as a plain function pointer, so rows for
// different control classes fit in one array.
struct ControlCase
{
    int id;
    const char *kind;
    bool (*isKind)(wxWindow *);
    // The label, or the value of a text field.
    const char *text;
};

// Expands to two initialisers, the class name as text and the address of its check, so the name
// shown in a case cannot drift from the class that is tested.
#define KIND(T) #T, &Is<T>
// Each id may stand here once: the case names are built from it, and GoogleTest refuses two cases
// of one name. The text of wxChoice and wxComboBox rows is not compared, so an empty string there
// says nothing about their contents.
const ControlCase kControls[] = {
    {10003, KIND(wxStatusBar), ""},
    {10006, KIND(wxPanel), ""},
    {10036, KIND(wxPanel), ""},
    {10055, KIND(wxToolBar), ""},
    {10039, KIND(wxChoice), ""},
    {10038, KIND(CCustomTextCtrl), ""},
    {10040, KIND(wxButton), "Clear"},
    {10044, KIND(wxBitmapButton), ""},
    {10045, KIND(wxBitmapButton), ""},
    {10046, KIND(wxBitmapButton), ""},
    {10047, KIND(wxBitmapButton), ""},
    {10060, KIND(wxButton), "Configure Columns"},
    {10051, KIND(wxPanel), ""},
    {10052, KIND(wxPanel), ""},
    {10064, KIND(wxPanel), ""},
    {10001, KIND(NoSashSplitterWindow), ""},
    {10037, KIND(CCustomNoteBook), ""},
    {10004, KIND(CategoryListCanvas), ""},
    {10041, KIND(wxScrolledWindow), ""},
    {10059, KIND(wxPanel), ""},
    {10019, KIND(CCustomNoteBook), ""},
    {10035, KIND(NoSashSplitterWindow), ""},
    {10049, KIND(wxNotebook), ""},
    {10050, KIND(wxNotebook), ""},
    {10053, KIND(wxScrolledWindow), ""},
    {10054, KIND(wxListBox), ""},
    {10057, KIND(CCustomTextCtrl), ""},
    {10021, KIND(wxStaticText), "Remaining characters:"},
    {10073, KIND(wxStaticText), "50"},
    {10058, KIND(CCustomTextCtrl), ""},
    {10074, KIND(wxStaticText), "Remaining characters:"},
    {10075, KIND(wxStaticText), "50"},
    {10028, KIND(wxPanel), ""},
    {10020, KIND(CCustomTextCtrl), ""},
    {10061, KIND(wxScrolledWindow), ""},
    {10007, KIND(wxScrolledWindow), ""},
    {10005, KIND(CCustomTextCtrl), ""},
    {10008, KIND(CCustomTextCtrl), ""},
    {10002, KIND(CCustomTextCtrl), ""},
    {10032, KIND(CCustomTextCtrl), ""},
    {10033, KIND(wxCheckBox), ""},
    {10034, KIND(wxTextCtrl), ""},
    {10013, KIND(wxComboBox), ""},
    {10014, KIND(CCustomTextCtrl), ""},
    {10015, KIND(CCustomTextCtrl), ""},
    {10048, KIND(wxCheckBox), ""},
    {10042, KIND(wxCheckBox), "Feature product"},
    {10009, KIND(wxCheckBox), " Publish product"},
    {10018, KIND(wxScrolledWindow), ""},
    {10022, KIND(CCustomNumericalTextCtrl), "0.000"},
    {10023, KIND(wxChoice), ""},
    {10076, KIND(wxCheckBox), "Show weight on product page"},
    {10062, KIND(wxChoice), ""},
    {10063, KIND(wxPanel), ""},
    {10027, KIND(wxCheckBox), "Enable optional field sharing"},
    {10066, KIND(wxCheckBox), "Require user to choose an option"},
    {10012, KIND(wxRadioButton), "Use Default:"},
    {10011, KIND(CCustomTextCtrl), ""},
    {10024, KIND(wxRadioButton), "Use Range:"},
    {10016, KIND(CCustomTextCtrl), ""},
    {10017, KIND(CCustomTextCtrl), ""},
    {10025, KIND(wxRadioButton), "Let Buyer Choose"},
    {10043, KIND(CCustomTextCtrl), ""},
    {10010, KIND(CCustomTextCtrl), ""},
    {10056, KIND(wxCheckBox), "Show remaining on product page"},
    {10067, KIND(wxScrolledWindow), ""},
    {20057, KIND(CCustomTextCtrl), ""},
    {10069, KIND(wxStaticText), "Remaining characters:"},
    {10071, KIND(wxStaticText), "50"},
    {10068, KIND(CCustomTextCtrl), ""},
    {10070, KIND(wxStaticText), "Remaining characters:"},
    {10072, KIND(wxStaticText), "50"},
};
#undef KIND

// The cases share one window, so whatever a case changes in it stays changed for those that
// follow.
class MainWindowControls : public SharedMainWindow<ControlCase>
{
};

// The id comes first and keeps names apart where the kind repeats, as with the panels 10006 and
// 10036.
std::string ControlName(const ::testing::TestParamInfo<ControlCase> &info)
{
    return std::to_string(info.param.id) + CaseName(info.param.kind);
}

// Joins each tab's title and its image index with a space, so one comparison covers title, order
// and picture: page "Details" with image 1 becomes "Details 1". A page without an image would end
// in -1.
std::vector<wxString> Tabs(wxBookCtrlBase *book)
{
    std::vector<wxString> tabs;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        tabs.push_back(book->GetPageText(i) + wxString::Format(" %d", book->GetPageImage(i)));
    return tabs;
}
}

TEST_P(MainWindowControls, StandsUnderItsId)
{
    // The suite's set-up only stores the result of Create, so each case checks it before it uses
    // the window.
    ASSERT_TRUE(s_created) << s_window->GetLastError();
    const ControlCase &c = GetParam();
    // The " More Options " page's controls are made with the page, when it is first shown.
    s_window->MakeMoreOptionsPage();
    // The search goes down through all descendants, so the table need not say which panel or note
    // book holds a control.
    wxWindow *control = s_window->FindWindow(c.id);
    ASSERT_TRUE(control);
    EXPECT_TRUE(c.isKind(control)) << control->GetClassInfo()->GetClassName();
    // The order of the branches matters. Fields with a hint are taken first and asked for their
    // real value; any other text entry is compared by its value, and what remains by its label.
    if (auto *field = dynamic_cast<CCustomTextCtrlThreeClick *>(control)) {
        // The search field shows its hint while empty.
        EXPECT_EQ(field->GetRealValue(), c.text);
    } else if (auto *entry = dynamic_cast<wxTextEntry *>(control); entry && !Is<wxComboBox>(control)) {
        // A wxComboBox is a wxTextEntry as well, which is why the condition above leaves it out by
        // name.
        EXPECT_EQ(entry->GetValue(), c.text);
    } else if (!Is<wxChoice>(control) && !Is<wxComboBox>(control)) {
        // Choices and combo boxes reach neither comparison; for them the case proves only that the
        // control exists and has the right kind.
        EXPECT_EQ(control->GetLabel(), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, MainWindowControls, ::testing::ValuesIn(kControls), ControlName);

TEST_F(MainWindowFixture, ShowsTheProductsSideWithItsFinalTabs)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    const MainFrameControls &f = window.Frame();
    // The number after each title is the tab's image index, as Tabs writes it.
    EXPECT_EQ(Tabs(f.itemsNoteBook), (std::vector<wxString>{"Product List 0", "Details 1", "Product Grid 2"}));
    EXPECT_EQ(Tabs(f.propertiesNoteBook), (std::vector<wxString>{"Basic Info 0", "More Options 1", "SEO 2"}));
    EXPECT_EQ(Tabs(f.pagePropertiesNoteBook), (std::vector<wxString>{"Basic Info 0"}));
    // The static pages' note book starts without a page, while the page properties beside it
    // already have their one tab.
    EXPECT_EQ(f.staticPagesNoteBook->GetPageCount(), 0u);
    EXPECT_EQ(f.itemsNoteBook->GetSelection(), 0);
    EXPECT_EQ(f.propertiesNoteBook->GetSelection(), 0);
    // IsShown reports a window's own flag, not whether its parents are visible, so the two sides
    // can be told apart without showing the main window.
    EXPECT_TRUE(f.productsSplitter->IsShown());
    EXPECT_FALSE(f.pagesSplitter->IsShown());
    EXPECT_TRUE(f.productsSplitter->IsSplit());
    EXPECT_EQ(f.statusBar->GetFieldsCount(), 1);
    EXPECT_FALSE(f.viewPanel->IsShown());
    // The quantity modes start on "Use Default:" and every box is off.
    const PropertiesControls &p = window.Properties();
    EXPECT_TRUE(p.defaultMode->GetValue());
    // One expectation covers both other modes: it fails as soon as either of them is on.
    EXPECT_FALSE(p.rangeMode->GetValue() || p.buyerMode->GetValue());
    for (wxCheckBox *box : {p.asPercent, p.defaultShipping, p.feature, p.publish, p.showWeight, p.sharing,
                            p.requireOption, p.showRemaining}) {
        // The id is added to the message because the loop would otherwise not tell which box was
        // on.
        EXPECT_FALSE(box->GetValue()) << box->GetId();
    }
}
