/*
 * Exercises a two-state picture switch and a tabbed book against a real undo history. The base
 * fixture prepares the history and a frame; a test changes a control through its own methods, then
 * calls Undo and Redo on the manager and looks at the state the control returns to. The texts held
 * by the history show how many actions were recorded. For the book, an event handler stands in as
 * main window and collects what a replay posts, once pending events are processed. Caption
 * placement is arithmetic and needs no window.
 */
#include "foundation/UndoRedoManager.h"
#include "widgets/CControlSwitch.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/MainWindowLink.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {
wxBitmap Picture(int width, int height = 60)
{
    return wxBitmap(wxImage(width, height));
}

// The history is initialised and recording is on before a derived constructor or a test body makes
// a control. Controls are children of the frame, so deleting the frame deletes them too and a test
// must not free a control that was really created.
class Undoable : public ::testing::Test
{
protected:
    Undoable() : frame(new wxFrame(nullptr, wxID_ANY, "controls"))
    {
        manager = CUndoRedoManager::GetInstance();
        manager->Init();
        manager->EnableRegisterActions(true);
    }
    ~Undoable() override
    {
        delete frame; // the controls end before the history they are part of
        delete manager;
    }

    // Returns the undo texts newest first: going from page 0 to 1 and then to 2 gives "Details"
    // before "Item List". The redo texts are fetched as well, but dropped.
    std::vector<wxString> UndoTexts()
    {
        int undo = -1, redo = 0;
        std::vector<wxString> undoTexts, redoTexts;
        manager->GetActionsDescriptions(undo, undoTexts, redo, redoTexts, false);
        return undoTexts;
    }

    CUndoRedoManager *manager;
    wxFrame *frame;
};

struct CaptionCase
{
    const char *name;
    int width;
    const char *first;
    const char *second;
    int firstX;
    int secondX;
};

class SwitchCaptions : public ::testing::TestWithParam<CaptionCase>
{
};
}

TEST_P(SwitchCaptions, CentredInEachHalfAtFivePixelsACharacter)
{
    const CaptionCase &c = GetParam();
    wxPoint first, second;
    CControlSwitch::CaptionPositions(c.width, c.first, c.second, first, second);
    EXPECT_EQ(first, wxPoint(c.firstX, 45));
    EXPECT_EQ(second, wxPoint(c.secondX, 45));
}

// At width 120 each half is 60. "Products" takes 8 * 5 = 40, leaving 20, so x is 10. "Pag" takes
// 15, leaving 45, and 22.5 rounds up to 23, so x is 60 + 23 = 83. "Categories and products" would
// take 115, so it starts at the edge of its half instead of at a negative offset.
INSTANTIATE_TEST_SUITE_P(Captions, SwitchCaptions,
                         ::testing::Values(CaptionCase{"HalfRoundedUp", 120, "Products", "Pag", 10, 83},
                                           CaptionCase{"LongerThanHalf", 120, "Categories and products",
                                                       "Static pages here", 0, 60},
                                           CaptionCase{"Empty", 120, "", "", 30, 90}),
                         [](const ::testing::TestParamInfo<CaptionCase> &info) {
                             return std::string(info.param.name);
                         });

namespace {
struct CreateCase
{
    const char *name;
    int missing;       // which picture is absent (0 none, 1..4)
    int narrowerOver;  // pImageOver this much narrower
    bool created;
};

class SwitchCreate : public Undoable, public ::testing::WithParamInterface<CreateCase>
{
};
}

// A rejected set of pictures still yields an object whose methods can be called: IsInitialized,
// IsEnable and Switch then return false.
TEST_P(SwitchCreate, PicturesAreCheckedBeforeTheWindowIsMade)
{
    const CreateCase &c = GetParam();
    const wxBitmap image = Picture(120), other = Picture(120), over = Picture(120 - c.narrowerOver), last = Picture(120);
    const wxBitmap *p[4] = {&image, &other, &over, &last};
    // The case counts pictures from 1 and the array from 0; zero leaves the four pointers alone.
    if (c.missing)
        p[c.missing - 1] = nullptr;
    auto *sw = new CControlSwitch(frame, wxID_ANY, p[0], p[1], p[2], p[3], "Products", "Pages", "", nullptr, nullptr);
    EXPECT_EQ(sw->IsInitialized(), c.created);
    bool state = true;
    EXPECT_EQ(sw->IsEnable(state), c.created);
    EXPECT_EQ(sw->Switch(), c.created);
    // A switch without a handle never became a child of the frame, so nothing else would free it.
    if (!sw->GetHandle())
        delete sw;
}

INSTANTIATE_TEST_SUITE_P(Create, SwitchCreate,
                         ::testing::Values(CreateCase{"AllFour", 0, 0, true}, CreateCase{"NoImage", 1, 0, false},
                                           CreateCase{"NoDisabledOver", 4, 0, false},
                                           CreateCase{"OverOnePixelNarrower", 0, 1, false}),
                         [](const ::testing::TestParamInfo<CreateCase> &info) { return std::string(info.param.name); });

TEST_F(Undoable, SwitchUndoAndRedoRestoreTheRecordedStates)
{
    const wxBitmap a = Picture(120), b = Picture(120), c = Picture(120), d = Picture(120);
    // Counts one call for the click, one for the undo and one for the redo; the direct Enable
    // calls add none.
    int callbacks = 0;
    auto *sw = new CControlSwitch(frame, wxID_ANY, &a, &b, &c, &d, "Products", "Pages", "Swap view",
                                  [](void *n) { ++*static_cast<int *>(n); }, &callbacks);
    bool state = false;
    sw->Enable(true); // the owner shows the first view before anything is clicked
    ASSERT_TRUE(sw->Switch());
    sw->IsEnable(state);
    EXPECT_FALSE(state);
    EXPECT_EQ(callbacks, 1);

    // The owner changes the view on its own; undoing the click still lands where it started.
    sw->Enable(false);
    ASSERT_EQ(manager->Undo(), 0);
    sw->IsEnable(state);
    EXPECT_TRUE(state);
    EXPECT_EQ(callbacks, 2);
    ASSERT_EQ(manager->Redo(), 0);
    sw->IsEnable(state);
    EXPECT_FALSE(state);
    EXPECT_EQ(callbacks, 3);

    // The redone click is still in the history, so two more make three entries. They take the
    // state from false to true and back to false, and two undos walk it back through true to
    // false.
    ASSERT_TRUE(sw->Switch());
    ASSERT_TRUE(sw->Switch());
    EXPECT_EQ(UndoTexts(), (std::vector<wxString>{"Change current view", "Change current view", "Change current view"}));
    ASSERT_EQ(manager->Undo(), 0);
    sw->IsEnable(state);
    EXPECT_TRUE(state);
    ASSERT_EQ(manager->Undo(), 0);
    sw->IsEnable(state);
    EXPECT_FALSE(state);
}

namespace {
class Notifications : public wxEvtHandler
{
public:
    Notifications() { Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent &e) { received.push_back(e.GetId()); }); }
    std::vector<int> received;
};

class NoteBook : public Undoable
{
protected:
    NoteBook()
    {
        book = new CCustomNoteBook(frame, 10037, "notebook");
        for (const char *title : {"Item List", "Details", "Grid"})
            book->AddPage(new wxPanel(book), title);
        book->ChangeName("Items");
        book->ChangeInitialValue();
        MainWindowLink::Install(nullptr, &mainWindow);
    }
    // The link must be cleared here: mainWindow is destroyed right after this body, before the
    // base destructor deletes the frame and the book.
    ~NoteBook() override { MainWindowLink::Install(nullptr, nullptr); }

    // Posted events wait in a queue, and no event loop runs in these tests, so they are dispatched
    // by hand.
    void Deliver() { wxTheApp->ProcessPendingEvents(); }

    CCustomNoteBook *book;
    Notifications mainWindow;
};
}

TEST_F(NoteBook, EachChangeOfTabIsOneActionAndTheSameTabNone)
{
    EXPECT_EQ(book->GetSelection(), 0);
    book->SetSelection(1);
    book->SetSelection(1);
    book->SetSelection(2);
    // Each undo names the page it goes back to.
    EXPECT_EQ(UndoTexts(), (std::vector<wxString>{"Set page \"Details\"", "Set page \"Item List\""}));
}

TEST_F(NoteBook, ReplaySelectsTheRecordedPageAndPostsOneNotification)
{
    book->SetSelection(2);
    ASSERT_EQ(manager->Undo(), 0);
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_TRUE(UndoTexts().empty()); // the replay recorded nothing
    // Nothing was delivered earlier, so an event posted by the first SetSelection would show up
    // here too; a single id proves that just the replay notifies.
    Deliver();
    EXPECT_EQ(mainWindow.received, std::vector<int>{10037});
    ASSERT_EQ(manager->Redo(), 0);
    EXPECT_EQ(book->GetSelection(), 2);
    Deliver();
    EXPECT_EQ(mainWindow.received, (std::vector<int>{10037, 10037}));
}

TEST_F(NoteBook, WithoutAMainWindowNothingIsPosted)
{
    MainWindowLink::Install(nullptr, nullptr);
    book->SetSelection(1);
    ASSERT_EQ(manager->Undo(), 0);
    Deliver();
    EXPECT_TRUE(mainWindow.received.empty());
    EXPECT_EQ(book->GetSelection(), 0);
}
