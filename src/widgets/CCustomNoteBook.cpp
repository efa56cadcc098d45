/*
 * Records the user's tab changes as undoable actions and shows the recorded page again on undo or
 * redo. Create makes the native notebook, gives the undo base its starting record and only then
 * binds the page events. While the user switches tabs, the changing event runs the prepare
 * callback and the changed event registers a record. Replay goes the other way and selects with
 * ChangeSelection.
 */
#include "widgets/CCustomNoteBook.h"

#include "foundation/TraceReturn.h"
#include "widgets/MainWindowLink.h"

#include <wx/intl.h>

CCustomNoteBook::CCustomNoteBook(wxWindow *parent, wxWindowID id, const wxString &name)
{
    Create(parent, id, name);
}

wxString CCustomNoteBook::Describe(int page) const
{
    // A number outside the notebook reads like no page at all: with three pages, both -1 and 3
    // give "Set page -1".
    if (page < 0 || page >= int(GetPageCount()))
        return _("Set page -1");
    return wxString::Format(_("Set page \"%s\""), GetPageText(page));
}

bool CCustomNoteBook::Create(wxWindow *parent, wxWindowID id, const wxString &name)
{
    WL_TRACE_ENTRY();
    if (m_initialized)
        WL_RETURN(false, "The Object is now initialized");
    if (!wxNotebook::Create(parent, id, wxDefaultPosition, wxDefaultSize, 0, name))
        WL_RETURN(false, "Calling to the method wxNotebook::Create");
    // Without pages the selection is -1, so the starting record reads "Set page -1". Init receives
    // the released pointer, so nothing here may delete it afterwards.
    auto initial = std::make_unique<CCustomNoteBookUndoRedoInfo>(GetSelection());
    initial->stateDescription = Describe(GetSelection());
    CUndoRedoBase::Init(true, initial.release(), name);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CCustomNoteBook::OnTabChanging, this);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CCustomNoteBook::OnTabChanged, this);
    m_initialized = true;
    WL_RETURN(true, "");
}

int CCustomNoteBook::ChangeInitialValue()
{
    if (!m_initialized)
        return -14998;
    ChangeSelection(0);
    auto initial = std::make_unique<CCustomNoteBookUndoRedoInfo>(0);
    initial->stateDescription = Describe(0);
    SetInitialValue(initial.release());
    return 0;
}

int CCustomNoteBook::ChangeName(const wxString &name)
{
    if (!m_initialized)
        return -14998;
    SetName(name);
    SetObjectName(name);
    return 0;
}

void CCustomNoteBook::PrepareToShow(int page)
{
    if (m_beforeShowing && page >= 0 && page < int(GetPageCount()))
        m_beforeShowing(GetPage(size_t(page)));
}

void CCustomNoteBook::OnTabChanging(wxBookCtrlEvent &event)
{
    event.Skip();
    if (event.GetEventObject() == this)
        PrepareToShow(event.GetSelection());
}

void CCustomNoteBook::OnTabChanged(wxBookCtrlEvent &event)
{
    event.Skip();
    // Only this notebook's own changes, not those of a notebook nested in one of its pages.
    if (event.GetEventObject() != this)
        return;
    const int previous = event.GetOldSelection();
    const int selection = event.GetSelection();
    // An old selection of -1 means no page was shown before, as when the first one is added, so
    // there is nothing to go back to.
    if (previous == -1 || previous == selection)
        return;
    auto record = std::make_unique<CCustomNoteBookUndoRedoInfo>(selection);
    // The record is given up only when registration returns 0; on any other result the unique_ptr
    // deletes it.
    if (RegisterActionAbsolute(this, record.get(), Describe(selection)) == 0)
        record.release();
}

// Undo and redo share this because a record holds the page to show, not a step between pages. A
// page number out of range selects nothing, yet the notification is still posted and the result is
// 0.
int CCustomNoteBook::Replay(CUndoRedoInfoBase *record)
{
    if (!m_initialized)
        return -14998;
    auto *info = dynamic_cast<CCustomNoteBookUndoRedoInfo *>(record);
    if (!info)
        return -14997;
    // Changing the selection this way sends no event, so nothing new is recorded.
    if (info->page >= 0 && info->page < int(GetPageCount())) {
        PrepareToShow(info->page);
        ChangeSelection(info->page);
    }
    auto *changing = new wxBookCtrlEvent(wxEVT_NOTEBOOK_PAGE_CHANGING, GetId(), -1, -1);
    changing->SetEventObject(this);
    MainWindowLink::Post(changing);
    return 0;
}

int CCustomNoteBook::UndoAction(CUndoRedoInfoBase *record)
{
    return Replay(record);
}

int CCustomNoteBook::RedoAction(CUndoRedoInfoBase *record)
{
    return Replay(record);
}
