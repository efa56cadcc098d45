// The main window's life: its skin, the undoable note books once registration is on, the splash's
// minimum time, and what its destruction leaves behind.
#include "MainWindowFixture.h"
#include "ShownDialogs.h"
#include "support/RunUntil.h"
#include "core/Core.h"
#include "catalogue/CatalogueHost.h"
#include "foundation/UndoRedoManager.h"
#include "mainwindow/CGeneralSettings.h"
#include "mainwindow/HelpDialogs.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/SkinArchive.h"
#include "widgets/WareloomSplash.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

namespace {
// Samples the single pixel at (300, 175), so the named picture must be at least 301 by 176 pixels.
// It uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
// that returns a colour.
wxColour CentreOf(const CInterfaz &window, const wxString &name)
{
    wxBitmap picture;
    EXPECT_TRUE(window.GetSkinBitmap(name, picture)) << name;
    const wxImage image = picture.ConvertToImage();
    return wxColour(image.GetRed(300, 175), image.GetGreen(300, 175), image.GetBlue(300, 175));
}
}

TEST_F(MainWindowFixture, ChangingToTheSameSkinReadsNothingAndAnotherReplacesThePictures)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    const wxColour pro = CentreOf(window, "About&SplashImage.png");
    // The count is taken after the first picture has been fetched, so entries read for that fetch
    // do not disturb the comparison below.
    const size_t read = SkinArchive::GetInstance()->EntriesRead();
    // A new window already wears this skin: the change succeeds, yet the number of entries read
    // stays the same.
    EXPECT_TRUE(window.ChangeSkin("Default_Pro"));
    EXPECT_EQ(SkinArchive::GetInstance()->EntriesRead(), read);
    EXPECT_TRUE(window.ChangeSkin("Default_Free"));
    EXPECT_NE(CentreOf(window, "About&SplashImage.png"), pro);
}

TEST_F(MainWindowFixture, AClickOnDetailsIsUndoneBackToTheProductList)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // The simulated mouse acts on the real screen, so the window has to be shown before its tab
    // can be clicked.
    window.ShowWindow();
    CCustomNoteBook *items = window.Frame().itemsNoteBook;
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    // Registration goes on only after the window is built and just before the click, so the click
    // is what Undo takes back.
    undo->EnableRegisterActions(true);

    // The tab strip has its place once the toolkit has laid the shown window out.
    wxPoint details(-1, -1);
    // Probes the strip on a grid, every 4 pixels across and every 3 down from y = 2 to 59, until a
    // point hits page 1. It returns false while nothing is hit, so RunUntil can try again after
    // more layout; a found point is kept and ends both loops.
    auto findDetails = [&] {
        for (int y = 2; y < 60 && details.x < 0; y += 3)
            for (int x = 2; x < items->GetSize().x && details.x < 0; x += 4)
                if (items->HitTest(wxPoint(x, y)) == 1)
                    details = wxPoint(x, y);
        return details.x >= 0;
    };
    ASSERT_TRUE(RunUntil(findDetails)) << "no point of the tab strip hits \"Details\"";
    wxUIActionSimulator mouse;
    // HitTest works in the note book's own coordinates, the simulator in those of the screen.
    mouse.MouseMove(items->ClientToScreen(details));
    mouse.MouseClick();
    // The click arrives through the event loop, so the selection cannot be checked right after
    // MouseClick.
    ASSERT_TRUE(RunUntil([&] { return items->GetSelection() == 1; }));

    // Both flags start as the opposite of what is expected, so a call that left them untouched
    // would fail the test.
    bool canUndo = false, canRedo = true;
    undo->GetUndoRedoState(canUndo, canRedo);
    EXPECT_TRUE(canUndo);
    EXPECT_FALSE(canRedo);
    ASSERT_EQ(undo->Undo(), WL_OK);
    // The action the click registered is the one Redo would now replay.
    int undoCount = 0, redoCount = -1;
    std::vector<wxString> undoTexts, redoTexts;
    undo->GetActionsDescriptions(undoCount, undoTexts, redoCount, redoTexts, false);
    EXPECT_EQ(redoTexts, (std::vector<wxString>{"Set page \"Details\""}));
    EXPECT_EQ(items->GetPageText(items->GetSelection()), "Product List");
}

TEST_F(MainWindowFixture, TheSplashClosesOnceFromTheEventLoopAfterTwoSeconds)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    // Started before the splash is shown, so the time measured covers the splash's whole life.
    wxStopWatch watch;
    ASSERT_TRUE(window.ShowSplashScreen());
    // A static can be used by lambdas that capture nothing, such as the close callback. It is set
    // to zero separately because its initialiser would not run again if the test were repeated in
    // the same process.
    static int closed;
    closed = 0;
    window.GetSplash()->afterClose = [](void *) { ++closed; };
    EXPECT_EQ(window.GetSplash()->StatusText(), "Initializing Wareloom");
    // CloseSplash returns while the splash is still up; the two checks below hold because the
    // event loop has not run since.
    window.CloseSplash();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(window.GetSplash()->IsShown());
    ASSERT_TRUE(RunUntil([] { return closed > 0; }));
    EXPECT_GE(watch.Time(), 2000);
    // The condition is never met, so the loop simply keeps running for a while and a second close
    // would be counted.
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window.GetSplash()->IsShown());
}

TEST_F(MainWindowFixture, ADestroyedWindowLetsGoOfTheCoreAndStoresItsPlace)
{
    CCore *core = CCore::GetInstance();
    ASSERT_EQ(core->Init(), WL_OK) << core->GetLastError();
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    ASSERT_EQ(core->SetInterfacePointer(&window), WL_OK);
    window.SetSize(40, 60, 700, 500);
    // Read back rather than taken from the numbers above, since the window manager may place or
    // size the window differently.
    const wxRect rect = window.GetRect();
    // Destroys the window inside the test; the reference is dead from here on, and TearDown's own
    // reset finds nothing left to delete.
    m_window.reset();
    EXPECT_EQ(core->GetInterfacePointer(), nullptr);
    EXPECT_EQ(CatalogueHost::MainWindow(), nullptr);
    const WindowPlacement stored = ConfigWLM::GetInstance()->GetMainWindowPlacement();
    EXPECT_EQ(wxRect(stored.left, stored.top, stored.width, stored.height), rect);
    // The fixture knows nothing of the core, so the test that created it also deletes it.
    delete core;
}

// Start-up leaves the program and help options unbuilt; each command builds its dialog once.
TEST_F(MainWindowFixture, TheOptionsDialogsAreBuiltWhenFirstOpenedAndKept)
{
    CInterfaz &window = MakeWindow();
    ASSERT_TRUE(created) << window.GetLastError();
    ASSERT_TRUE(window.InitPostShowInterface()) << window.GetLastError();
    EXPECT_EQ(window.GetChildDialog<CGeneralSettings>(), nullptr);
    EXPECT_EQ(window.GetChildDialog<HelpDialogs>(), nullptr);
    std::vector<wxString> titles;
    // Notes the title of each dialog handed to it and answers wxID_CANCEL, so no user is needed.
    ShownDialogs shown([&titles](wxDialog *dialog) {
        titles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    });
    // ProcessWindowEvent runs the handlers before it returns, so the results can be checked
    // straight after each command.
    auto command = [&window](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        window.ProcessWindowEvent(event);
    };
    // The same ids that the menu bar gives to "Settings..." and "Help Dialogs".
    const int programOptions = 29, helpOptions = 53;
    command(programOptions);
    command(helpOptions);
    auto *options = window.GetChildDialog<CGeneralSettings>();
    auto *help = window.GetChildDialog<HelpDialogs>();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(help, nullptr);
    command(programOptions);
    EXPECT_EQ(window.GetChildDialog<CGeneralSettings>(), options);
    // Three openings in order, though only two dialogs were built.
    EXPECT_EQ(titles, (std::vector<wxString>{"General Settings", "Help and Warning Dialogs", "General Settings"}));
    // Counts the children as well, because a second settings dialog could exist while the lookup
    // still returned the first.
    size_t optionDialogs = 0;
    for (wxWindow *child : window.GetChildren())
        optionDialogs += dynamic_cast<CGeneralSettings *>(child) != nullptr;
    EXPECT_EQ(optionDialogs, 1u);
}
