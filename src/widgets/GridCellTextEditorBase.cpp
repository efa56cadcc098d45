/*
 * Runs a text edit for subclasses, which supply the control and the text going in and out.
 * BeginEdit keeps the start text, EndEdit compares the edited text with it and keeps a changed
 * one, and ApplyEdit writes that one to the table, so it relies on an EndEdit that returned true.
 * Attach puts the focus guard on the control, and Unguard takes it off.
 */
#include "widgets/GridCellTextEditorBase.h"

#include "widgets/GridEditorFocus.h"

#include <wx/textentry.h>

void GridCellTextEditorBase::BeginEdit(int row, int col, wxGrid *grid)
{
    m_control->Freeze();
    m_start = StartText(grid->GetTable()->GetValue(row, col));
    // With a change event, so that the control checks the text as if it were typed.
    Entry()->SetValue(m_start);
    Entry()->SetInsertionPoint(0);
    m_control->SetFocus();
    m_control->Thaw();
}

bool GridCellTextEditorBase::EndEdit(int, int, const wxGrid *, const wxString &, wxString *newValue)
{
    const wxString edited = EditedText();
    const bool changed = edited != m_start;
    m_start.clear();
    if (!changed)
        return false;
    m_edited = edited;
    if (newValue)
        *newValue = edited;
    return true;
}

void GridCellTextEditorBase::ApplyEdit(int row, int col, wxGrid *grid)
{
    grid->GetTable()->SetValue(row, col, m_edited);
}

void GridCellTextEditorBase::Reset()
{
    Entry()->SetValue(m_start);
    Entry()->SetInsertionPointEnd();
}

void GridCellTextEditorBase::SetSize(const wxRect &rect)
{
    if (m_oneLarger)
        m_control->SetSize(rect.x, rect.y, rect.width + 1, rect.height + 1);
    else
        wxGridCellEditor::SetSize(rect);
}

void GridCellTextEditorBase::Attach(wxWindow *parent, wxWindowID id, wxEvtHandler *handler)
{
    wxGridCellEditor::Create(parent, id, handler);
    auto *grid = wxDynamicCast(parent->GetParent(), wxGrid);
    // Pushed after the toolkit's handler, so the guard sits on top and sees events first.
    if (grid)
        m_control->PushEventHandler(new GridEditorFocus(grid, m_control));
    m_guarded = grid != nullptr;
}

void GridCellTextEditorBase::StartingKey(wxKeyEvent &event)
{
    const wxChar typed = event.GetUnicodeKey();
    // Control characters and Delete are not text: they are passed on and the start text stays.
    if (typed == WXK_NONE || typed < ' ' || typed == WXK_DELETE) {
        event.Skip();
        return;
    }
    Entry()->SetValue(wxString(typed));
    Entry()->SetInsertionPointEnd();
}

GridCellTextEditorBase::~GridCellTextEditorBase()
{
    Unguard();
}

void GridCellTextEditorBase::Destroy()
{
    Unguard();
    wxGridCellEditor::Destroy();
}

void GridCellTextEditorBase::Unguard()
{
    // Pops the topmost handler and deletes it. Destroy and the destructor both come here, and the
    // flag keeps a second call from taking off a handler that is not the guard.
    if (m_control && m_guarded)
        m_control->PopEventHandler(true);
    m_guarded = false;
}
