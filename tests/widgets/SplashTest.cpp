/*
 * Checks when the splash window closes and how its progress gauge moves. The window hides once it
 * has had both a close request and a timer tick, in either order, and then runs its callback a
 * single time, which the fixture counts. Most tests call OnTimer themselves instead of waiting;
 * one uses the real timer with an event loop.
 */
#include "support/RunUntil.h"
#include "widgets/CCustomTimer.h"
#include "widgets/WareloomSplash.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>

namespace {
class Splash : public ::testing::Test
{
protected:
    Splash() : splash(new WareloomSplash(nullptr, "WareloomSplash", wxSize(600, 350)))
    {
        splash->afterClose = [](void *count) { ++*static_cast<int *>(count); };
        splash->afterCloseData = &closed;
        splash->Show();
    }
    ~Splash() override { splash->Destroy(); }

    int closed = 0;
    WareloomSplash *splash;
};
}

TEST_F(Splash, EarlyCloseWaitsForTheTickAndCallsBackOnce)
{
    splash->RequestClose();
    splash->RequestClose();
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(closed, 0);
    splash->OnTimer();
    EXPECT_FALSE(splash->IsShown());
    EXPECT_EQ(closed, 1);
    splash->RequestClose();
    EXPECT_EQ(closed, 1);
}

TEST_F(Splash, CloseAfterTheTickHidesAtOnceAndCallsBackOnce)
{
    splash->OnTimer();
    EXPECT_TRUE(splash->IsShown());
    splash->RequestClose();
    EXPECT_FALSE(splash->IsShown());
    splash->RequestClose();
    EXPECT_EQ(closed, 1);
}

// A clipboard query waits for the clipboard's answer only, holding input and painting back: a
// dialog opened from a tick inside it would hang the program.
TEST_F(Splash, ATickWhileTheToolkitWaitsForTheClipboardComesAgainAfterTheWait)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    splash->RequestClose();
    // The sleep is far longer than the 1 ms timer, so the tick is already due when the loop yields
    // for clipboard events alone. It must be put off there and take effect later, in the normal
    // loop that RunUntil runs.
    splash->Timer().StartOnce(1);
    wxMilliSleep(20);
    loop.YieldFor(wxEVT_CATEGORY_CLIPBOARD);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(splash->IsShown());
    EXPECT_TRUE(RunUntil([&] { return closed == 1; }));
    EXPECT_FALSE(splash->IsShown());
}

TEST_F(Splash, ProgressStopsAtTheGaugeRangeAndKeepsTheLastText)
{
    splash->SetProgress("Initializing Wareloom");
    splash->SetProgress("");
    EXPECT_EQ(splash->StatusText(), "Initializing Wareloom");
    // An empty text keeps the old words but still moves the gauge, so two calls give 2. With the
    // range at 3, the first of the 40 calls below reaches the end and the others change nothing.
    EXPECT_EQ(splash->Gauge()->GetValue(), 2);
    splash->Gauge()->SetRange(3); // as the project loader may set it
    for (int i = 0; i < 40; ++i)
        splash->SetProgress("Loading the shop");
    EXPECT_EQ(splash->Gauge()->GetValue(), 3);
}

TEST(CCustomTimer, CallsBackOnlyWithBothCallbackAndUserData)
{
    int ticks = 0;
    auto count = [](void *n) { ++*static_cast<int *>(n); };
    // Three timers share one counter, which ends at 1 because just the first has both a function
    // and data. Without that rule the second would write through a null pointer.
    CCustomTimer full(count, &ticks), noData(count, nullptr), noCallback(nullptr, &ticks);
    full.Notify();
    noData.Notify();
    noCallback.Notify();
    EXPECT_EQ(ticks, 1);
}
