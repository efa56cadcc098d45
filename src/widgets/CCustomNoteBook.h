#pragma once
// A notebook whose page changes by the user are undoable: every change of the selected tab is an
// action "Set page "<title>"", and replaying one selects the recorded page again and tells the
// main window with one queued page-changing notification carrying the notebook's id.
#include "foundation/UndoRedoBase.h"
#include "foundation/UndoRedoInfoBase.h"

#include <wx/notebook.h>

#include <functional>

class CCustomNoteBookUndoRedoInfo : public CUndoRedoInfoBase
{
public:
    explicit CCustomNoteBookUndoRedoInfo(int index) : page(index) {}
    int page;
};

class CCustomNoteBook : public wxNotebook, public CUndoRedoBase
{
public:
    CCustomNoteBook(wxWindow *parent, wxWindowID id, const wxString &name);

    bool Create(wxWindow *parent, wxWindowID id, const wxString &name);
    // Selects page 0 and makes it the state before any action.
    int ChangeInitialValue();
    int ChangeName(const wxString &name);

    int UndoAction(CUndoRedoInfoBase *record) override;
    int RedoAction(CUndoRedoInfoBase *record) override;

    // The action text for a page: "Set page "<title>"", or "Set page -1" for none.
    wxString Describe(int page) const;

    // Called with a page before it is selected, by the user, a program or a replayed action, while
    // it is still hidden: a page made when first shown is made there, never shown half made.
    void SetBeforeShowing(std::function<void(wxWindow *page)> prepare) { m_beforeShowing = std::move(prepare); }

private:
    void OnTabChanging(wxBookCtrlEvent &event);
    void OnTabChanged(wxBookCtrlEvent &event);
    void PrepareToShow(int page);
    int Replay(CUndoRedoInfoBase *record);

    bool m_initialized = false;
    std::function<void(wxWindow *page)> m_beforeShowing;
};
