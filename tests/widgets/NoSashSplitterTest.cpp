/*
 * Drags and double-clicks the sash of a splitter with a simulated mouse and checks whether it
 * moved. The same steps run on NoSashSplitterWindow, whose sash must stay at 200, and on the
 * toolkit's splitter, whose sash must move. The second case gives the first its meaning, since a
 * mouse that reached no window would also leave the sash in place.
 */
#include "support/CaseName.h"
#include "support/RunUntil.h"
#include "widgets/NoSashSplitterWindow.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

namespace {
struct SashCase
{
    const char *what;
    bool fixed;       // a NoSashSplitterWindow, or the toolkit's splitter as the control case
    bool sashStays;
};

const SashCase kSashes[] = {
    {"fixed splitter", true, true},
    // Shows that the simulated mouse reaches a splitter at all.
    {"toolkit splitter", false, false},
};

class SashDrag : public ::testing::TestWithParam<SashCase>
{
};
}

TEST_P(SashDrag, DraggingAndDoubleClickingTheSash)
{
    const SashCase &c = GetParam();
    auto *frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxPoint(0, 0), wxSize(500, 300));
    // wxSP_PERMIT_UNSPLIT lets a user unsplit the window, so the fixed splitter has to stay split
    // even though its style allows it.
    const long style = wxBORDER_NONE | wxSP_PERMIT_UNSPLIT;
    wxSplitterWindow *splitter =
        c.fixed ? new NoSashSplitterWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "splitter")
                : new wxSplitterWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "splitter");
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND);
    frame->SetSizer(sizer);
    splitter->SplitVertically(new wxPanel(splitter), new wxPanel(splitter), 200);
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(RunUntil([&] { return splitter->IsShownOnScreen() && splitter->GetSashPosition() == 200; }));

    wxUIActionSimulator mouse;
    // Aims at the middle of the sash, in the screen coordinates that the simulator works with.
    const wxPoint sash = splitter->ClientToScreen(wxPoint(200 + splitter->GetSashSize() / 2, 100));
    mouse.MouseMove(sash);
    // The condition never holds, so the call waits out its whole time and keeps the mouse steps
    // apart.
    RunUntil([] { return false; }, 100);
    mouse.MouseDown();
    RunUntil([] { return false; }, 100);
    mouse.MouseMove(sash + wxPoint(120, 0));
    RunUntil([] { return false; }, 100);
    mouse.MouseUp();
    // Ends as soon as the sash moves. The toolkit's splitter gets up to 3000 for that, while the
    // fixed one, where nothing should happen, is watched for 300.
    const bool moved = RunUntil([&] { return splitter->GetSashPosition() != 200; }, c.sashStays ? 300 : 3000);
    EXPECT_EQ(moved, !c.sashStays);

    if (c.sashStays) {
        mouse.MouseMove(sash);
        RunUntil([] { return false; }, 100);
        mouse.MouseDblClick();
        RunUntil([&] { return !splitter->IsSplit(); }, 300);
        EXPECT_TRUE(splitter->IsSplit());
        EXPECT_EQ(splitter->GetSashPosition(), 200);
    }
    delete frame; // at once: a frame left to the idle time would cover the next test's windows
}

INSTANTIATE_TEST_SUITE_P(Cases, SashDrag, ::testing::ValuesIn(kSashes), NameFromField<&SashCase::what>());
