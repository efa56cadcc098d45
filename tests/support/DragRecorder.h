#pragma once
// Records the product drags the views start while it lives, instead of running the toolkit's
// drag loop.
#include "views/ViewSeams.h"

#include <vector>

class DragRecorder
{
public:
    DragRecorder()
    {
        m_old = ViewSeams::SetDragStarter([this](wxWindow *, const wxString &text) { texts.push_back(text); });
    }
    ~DragRecorder() { ViewSeams::SetDragStarter(m_old); }
    DragRecorder(const DragRecorder &) = delete;
    DragRecorder &operator=(const DragRecorder &) = delete;

    std::vector<wxString> texts;

private:
    ViewSeams::DragStarter m_old;
};
