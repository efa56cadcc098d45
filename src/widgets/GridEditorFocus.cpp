#include "widgets/GridEditorFocus.h"

#include <wx/grid.h>

namespace {
// The grid's open editor when its control is this one (compared before it is touched: the
// control of a closed edit may be gone), else none; a reference the caller gives back.
wxGridCellEditor *OpenEditor(const wxGrid &grid, wxWindow *control)
{
    if (!grid.IsCellEditControlShown())
        return nullptr;
    wxGridCellEditor *editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
    if (editor->GetWindow() == control)
        return editor;
    editor->DecRef();
    return nullptr;
}
}

GridEditorFocus::GridEditorFocus(wxGrid *grid, wxWindow *control) : m_grid(grid), m_control(control)
{
    Bind(wxEVT_KILL_FOCUS, &GridEditorFocus::OnKillFocus, this);
    Bind(wxEVT_KEY_DOWN, &GridEditorFocus::OnKeyDown, this);
}

void GridEditorFocus::OnKillFocus(wxFocusEvent &event)
{
    // The control's own handlers still hear of it; the toolkit's closing handler below does not.
    static_cast<wxEvtHandler *>(m_control)->ProcessEventLocally(event);
    // Whatever those handlers said, the event stops here.
    event.Skip(false);
    wxGrid *grid = m_grid;
    wxWindow *control = m_control;
    grid->CallAfter([grid, control] {
        wxGridCellEditor *editor = OpenEditor(*grid, control);
        if (!editor)
            return;
        editor->DecRef();
        if (!control->IsDescendant(wxWindow::FindFocus()))
            grid->DisableCellEditControl();
    });
}

void GridEditorFocus::OnKeyDown(wxKeyEvent &event)
{
    wxGridCellEditor *editor =
        event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() ? OpenEditor(*m_grid, m_control) : nullptr;
    if (!editor) {
        event.Skip();
        return;
    }
    // The toolkit would close the edit only a moment later, when the keys typed after Escape may
    // have opened the next one: it ends now, as it was before it began.
    editor->Reset();
    editor->DecRef();
    m_grid->DisableCellEditControl();
}
