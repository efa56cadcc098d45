#include "widgets/DialogPlacement.h"

#include "widgets/IdleNarrowing.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <memory>

namespace {
struct Settling
{
    bool active = false;
    bool drawn = false;
    // A window manager that shifts every move would make each centring ask for another.
    int centrings = 0;
};
constexpr int kMostCentrings = 3;

// Whether the sizer needs more room than the box has.
bool Cramped(wxTopLevelWindow &box)
{
    wxSizer *sizer = box.GetSizer();
    if (!sizer)
        return false;
    const wxSize needed = sizer->GetMinSize();
    const wxSize has = box.GetClientSize();
    return needed.x > has.x || needed.y > has.y;
}

void Fit(wxTopLevelWindow &box)
{
    if (wxSizer *sizer = box.GetSizer()) {
        box.InvalidateBestSize();
        sizer->SetSizeHints(&box);
        box.Layout();
    }
}
}

void DialogPlacement::Keep(wxTopLevelWindow &box)
{
    auto state = std::make_shared<Settling>();
    // A box may come up while a task's progress window narrows the idle turns.
    IdleNarrowing::AskForIdle(box);
    box.Bind(wxEVT_SHOW, [&box, state](wxShowEvent &event) {
        event.Skip();
        *state = Settling();
        state->active = event.IsShown();
    });
    box.Bind(wxEVT_PAINT, [state](wxPaintEvent &event) {
        event.Skip();
        state->drawn = true;
    });
    box.Bind(wxEVT_IDLE, [&box, state](wxIdleEvent &event) {
        event.Skip();
        if (!state->active || !box.IsShownOnScreen())
            return;
        bool moved = false;
        if (Cramped(box)) {
            Fit(box);
            moved = true;
        }
        const wxPoint before = box.GetPosition();
        if ((moved || !state->drawn) && state->centrings < kMostCentrings) {
            box.Centre(wxBOTH);
            if (box.GetPosition() != before)
                ++state->centrings;
        }
        if (state->drawn && !moved)
            state->active = false;
        else
            event.RequestMore();
    });
}
