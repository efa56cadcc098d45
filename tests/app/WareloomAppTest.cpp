// The application object's start-up and shut-down, in order, with every failing step's message
// and clean-up, over recording parts and a recording window.
#include "StartupJournal.h"
#include "app/WareloomApp.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Ends every message in kFailing, after the step's own error text where there is one.
const std::string kSupport = "\n\n\nPlease contact Vantorell support for assistance.";

// The steps of a start-up that succeeds, as the journal holds them.
const Journal kStartup = {
    "RegisterImageHandlers",
    "EnableFatalExceptions",
    "StartLog",
    "OpenSettings",
    "NameApplication",
    "CreateCore",
    "InitCore",
    "CreateWindow",
    "window Create Wareloom 1050x750",
    "window ShowWindow",
    "window RepaintNow",
    "SetInterfacePointer",
    "window ShowSplashScreen",
    "window SetSplashProgress Loading the shop",
    "LoadStartupProject",
    "window RepaintNow",
    "window InitPostShowInterface",
    "InitThemes",
    "window InitCheckForUpdates",
    "window CloseSplash",
    "EnableUndoRegistration",
};

// A second application object beside the test program's own, which stays the toolkit's.
class AppUnderTest
{
public:
    AppUnderTest(Journal &journal, int failStep)
    {
        // Constructing a wxApp makes it the global instance, so the test program's own is
        // remembered first and put back afterwards; otherwise wxTheApp would point to the object
        // under test.
        wxAppConsole *own = wxAppConsole::GetInstance();
        app = std::make_unique<WareloomApp>(std::make_unique<RecordingParts>(journal, failStep));
        wxAppConsole::SetInstance(own);
    }
    ~AppUnderTest()
    {
        wxAppConsole *own = wxAppConsole::GetInstance();
        app.reset();
        wxAppConsole::SetInstance(own);
    }

    std::unique_ptr<WareloomApp> app;
};

struct FailingStep
{
    int step;
    const char *name;
    // The whole text, expected alike in the trace and in the error box.
    std::string message;
    // The journal line after which the step fails.
    const char *lastStep;
    // Whether an object exists to clean up, not whether its set-up worked: step 7 fails in
    // InitCore with the core already made, and step 9 fails in Create with the window already
    // made.
    bool coreMade;
    bool windowMade;
};

// The numbers are start-up's own, not positions in kStartup: SetInterfacePointer is step 11 but
// the twelfth line, since a RepaintNow comes before it.
const FailingStep kFailing[] = {
    {4, "Settings", "Could not initialize an instance of the configuration object.\nsettings error" + kSupport,
     "OpenSettings", false, false},
    {6, "CoreMade", "Could not create an instance of the core application." + kSupport, "CreateCore", false, false},
    {7, "CoreInit", "Could not initialize an instance of the core application.\ncore error" + kSupport, "InitCore",
     true, false},
    {8, "WindowMade", "Cannot create the application interface." + kSupport, "CreateWindow", true, false},
    {9, "WindowCreate", "Could not initialize an instance of the interface application.\nwindow error" + kSupport,
     "window Create Wareloom 1050x750", true, true},
    {10, "WindowShown", "Cannot display the interface." + kSupport, "window ShowWindow", true, true},
    {11, "InterfacePointer", "Cannot set the interface pointer in the core.\ncore error" + kSupport,
     "SetInterfacePointer", true, true},
    {14, "Project", "Cannot create or load a new project.\nproject error" + kSupport, "LoadStartupProject", true, true},
    {16, "PostShow", "Could not initialize the post interface initializations.\nwindow error" + kSupport,
     "window InitPostShowInterface", true, true},
    {17, "Themes", "Could not initialize Style Manager.\nthemes error" + kSupport, "InitThemes", true, true},
};

class FailingStartup : public ::testing::TestWithParam<FailingStep>
{
};
}

TEST(WareloomStartup, RunsItsStepsInOrderAndShutsDownInOrder)
{
    // Declared before the application, so it is destroyed after it and can still take the lines of
    // its parts.
    Journal journal;
    AppUnderTest under(journal, 0);
    ASSERT_TRUE(under.app->OnInit());
    EXPECT_EQ(journal, kStartup);

    // The toolkit destroys the window when it is closed; OnExit does not touch it.
    delete under.app->GetMainWindow();
    // Also drops the "~window" line that the deletion above has just written, leaving the
    // shut-down's lines alone to compare.
    journal.clear();
    EXPECT_EQ(under.app->OnExit(), 0);
    EXPECT_EQ(journal, (Journal{"DeleteCore", "StopLog", "SaveWeightUnitDigits", "DeleteSettings", "DeleteUndoRedo",
                                "ToolkitExit"}));
}

// Step 7, traced: the seven lines up to InitCore, TraceError, ShowError, DeleteCore and the four
// closing lines make 14, with no window lines.
TEST_P(FailingStartup, ShowsItsMessageAndCleansUpWithoutTheToolkitsExit)
{
    const FailingStep &c = GetParam();
    Journal journal;
    AppUnderTest under(journal, c.step);
    EXPECT_FALSE(under.app->OnInit());

    // The + 1 takes in the failing step's own line. lastStep must match a line of kStartup
    // exactly, or find returns the end and the range runs past it.
    Journal expected(kStartup.begin(), std::find(kStartup.begin(), kStartup.end(), std::string(c.lastStep)) + 1);
    expected.push_back("TraceError " + c.message);
    // Depends on the window's existence alone, so it is expected even at step 9, before a splash
    // screen was shown. It comes ahead of the error box.
    if (c.windowMade)
        expected.push_back("window CloseSplashNow");
    expected.push_back("ShowError Error " + c.message);
    if (c.coreMade)
        expected.push_back("DeleteCore");
    // The core goes before the window, the reverse of the order in which they were made.
    if (c.windowMade)
        expected.push_back("~window");
    for (const char *line : {"StopLog", "SaveWeightUnitDigits", "DeleteSettings", "DeleteUndoRedo"})
        expected.push_back(line);
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(under.app->GetMainWindow(), nullptr);
}

// The name field becomes part of each test's name, so it must be unique and hold only characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Steps, FailingStartup, ::testing::ValuesIn(kFailing), NameFromField<&FailingStep::name>());
