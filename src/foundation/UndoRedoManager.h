#pragma once
// The one undo/redo history of the program. It keeps only the order in which the participants'
// actions happened, grouped into steps, and the current position; the participants keep and replay
// their own records. Interface thread only.
#include "foundation/ResultCodes.h"

#include <functional>
#include <list>
#include <map>
#include <vector>

#include <wx/string.h>

class CUndoRedoBase;

class CUndoRedoManager
{
public:
    static CUndoRedoManager *GetInstance();
    // Deletes the manager when there is one; the next GetInstance makes a new one.
    static void DeleteInstance();
    ~CUndoRedoManager();

    // notify runs after every registration while something can be undone (the main window enables
    // Undo and disables Redo).
    int Init(std::function<void()> notify = {});
    void Done();
    int ClearActions();

    int EnableRegisterActions(bool enabled);
    int IsEnabledRegisterActions(bool &enabled) const;
    int IsEnabledGroupActions(bool &open) const;
    int BeginGroupActions();
    int EndGroupActions();

    int RegisterAction(CUndoRedoBase *participant);
    int CallbackOnRegisterAction();

    // A replay that fails leaves the participants' states unknown, so the history is cleared and
    // the user told; the result is then WL_FAILED.
    int Undo();
    int Redo();

    int GetUndoRedoState(bool &canUndo, bool &canRedo) const;
    // Appends up to undoCount (redoCount) descriptions, -1 meaning all, and reports how many the
    // lists then hold.
    int GetActionsDescriptions(int &undoCount, std::vector<wxString> &undoTexts, int &redoCount,
                               std::vector<wxString> &redoTexts, bool longForm);
    int LogInternalInfo() const;

    // Called by a participant that is being destroyed: a history that still refers to it is
    // cleared, so that nothing replays into a dead object.
    static void ForgetParticipant(CUndoRedoBase *participant);

    static constexpr int kHistoryLimit = 30;

private:
    using Step = std::vector<CUndoRedoBase *>;
    using History = std::list<Step>;

    CUndoRedoManager() = default;
    void ResetHistory();
    void Release(CUndoRedoBase *participant);
    int ReplayFailed(const wxString &what);

    bool m_initialized = false;
    bool m_registerEnabled = false;
    bool m_groupOpen = false;
    bool m_groupStartPending = false;
    History m_history;
    History::iterator m_position;
    std::map<CUndoRedoBase *, int> m_participants;
    std::function<void()> m_notify;
};
