/*
 * Holds the common history of all participants as a row of steps, each naming the participants
 * whose records make up one undo; the records themselves stay with the participants. Registering
 * adds an entry and trims both ends of the history, while undo and redo walk the steps and have
 * each participant move in its own list and replay. This works only while both sides agree: an
 * entry in a step matches one record in that participant's list, in the same order. When a replay
 * fails that agreement is lost, so everything is cleared. Init must be followed by
 * EnableRegisterActions(true) before actions are accepted.
 */
#include "foundation/UndoRedoManager.h"

#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoBase.h"
#include "foundation/UserPrompt.h"

#include <wx/intl.h>

namespace {
CUndoRedoManager *g_instance = nullptr;
}

CUndoRedoManager *CUndoRedoManager::GetInstance()
{
    if (!g_instance)
        g_instance = new CUndoRedoManager;
    return g_instance;
}

void CUndoRedoManager::DeleteInstance()
{
    // The destructor sets g_instance to null, so a later GetInstance makes a new manager, which
    // needs its own Init.
    delete g_instance;
}

CUndoRedoManager::~CUndoRedoManager()
{
    Done();
    if (g_instance == this)
        g_instance = nullptr;
}

// The history starts with a placeholder step holding one null participant. The position rests on
// it when nothing can be undone, so code that walks the steps has to stop at begin() or test for
// null.
void CUndoRedoManager::ResetHistory()
{
    m_history.clear();
    m_history.push_back(Step{nullptr});
    m_position = m_history.begin();
}

int CUndoRedoManager::Init(std::function<void()> notify)
{
    WL_TRACE_ENTRY();
    Done();
    ResetHistory();
    m_participants.clear();
    m_notify = std::move(notify);
    m_registerEnabled = false;
    m_groupOpen = m_groupStartPending = false;
    m_initialized = true;
    WL_RETURN(WL_OK, "");
}

// Participants keep their own records; only the manager's side is emptied. m_position is invalid
// afterwards, which is why the public calls test m_initialized first.
void CUndoRedoManager::Done()
{
    m_history.clear();
    m_participants.clear();
    m_registerEnabled = m_groupOpen = m_groupStartPending = false;
    m_initialized = false;
}

int CUndoRedoManager::ClearActions()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ResetHistory();
    // The map holds just the participants with entries in the history, so the others, having none
    // to drop, are not visited.
    for (auto &entry : m_participants)
        entry.first->ClearActions();
    m_participants.clear();
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::EnableRegisterActions(bool enabled)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    m_registerEnabled = enabled;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::IsEnabledRegisterActions(bool &enabled) const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    enabled = m_registerEnabled;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::IsEnabledGroupActions(bool &open) const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    open = m_groupOpen;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::BeginGroupActions()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!m_registerEnabled)
        WL_RETURN(WL_FAILED, "Undo/Redo manager has disabled the actions register");
    if (m_groupOpen)
        WL_RETURN(WL_FAILED, "You can't make a group action inside another one");
    // The pending flag makes the next registered action, the begin marker, start a new step; after
    // that, actions join this step until the group is closed.
    m_groupOpen = m_groupStartPending = true;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::EndGroupActions()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!m_registerEnabled || !m_groupOpen)
        WL_RETURN(WL_FAILED, "");
    m_groupOpen = m_groupStartPending = false;
    WL_RETURN(WL_OK, "");
}

// The map counts a participant's entries over all steps. In the step {A, B, A} A counts two and B
// one; at zero the participant leaves the map.
void CUndoRedoManager::Release(CUndoRedoBase *participant)
{
    auto it = m_participants.find(participant);
    if (it != m_participants.end() && --it->second <= 0)
        m_participants.erase(it);
}

int CUndoRedoManager::RegisterAction(CUndoRedoBase *participant)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!m_registerEnabled)
        WL_RETURN(WL_FAILED, "Undo/Redo manager has disabled the actions register");
    if (!participant)
        WL_RETURN(WL_BAD_PARAMS, "pNewAction can't be NULL");

    // A new action drops whatever could have been redone.
    while (std::next(m_position) != m_history.end()) {
        // One DelNextAction for each entry removes just this step's records. If {A} and {A, B, A}
        // had been undone, A loses three records and B one.
        auto step = std::next(m_position);
        for (CUndoRedoBase *p : *step) {
            p->DelNextAction();
            Release(p);
        }
        m_history.erase(step);
    }
    ++m_participants[participant];

    const bool newStep = !m_groupOpen || m_groupStartPending;
    // The size includes the placeholder. With a limit of 3, a placeholder and three steps make 4,
    // so the oldest step goes and the new one brings the count back to three. Actions joining an
    // open group do not trim, as they add no step.
    if (newStep && int(m_history.size()) > kHistoryLimit) {
        auto oldest = std::next(m_history.begin());
        for (CUndoRedoBase *p : *oldest) {
            p->DelFirstAction();
            Release(p);
        }
        m_history.erase(oldest);
    }
    if (newStep) {
        m_history.push_back(Step{participant});
        m_position = std::prev(m_history.end());
        m_groupStartPending = false;
    } else {
        // The position already stands on this step, since redoable steps were dropped above and
        // the begin marker moved it here.
        m_history.back().push_back(participant);
    }
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::CallbackOnRegisterAction()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // An empty std::function would throw when called, hence the test.
    if (m_history.size() > 1 && m_notify)
        m_notify();
    WL_RETURN(WL_OK, "");
}

// After a failure part way through a step, some participants have moved and others have not, so no
// further undo or redo could be matched to its records. The history is cleared before the prompt
// is shown.
int CUndoRedoManager::ReplayFailed(const wxString &what)
{
    WL_TRACE_WRITE(TS_ERROR, what + " The undo history is cleared.");
    ClearActions();
    UserPrompt::Get().Ask(_("Warning"), what + "\n" + _("The undo history has been cleared."), UserPrompt::OkOnly);
    return WL_FAILED;
}

// Registering must be off while this runs, because a new action would alter the history in the
// middle of the replay; neither Undo nor Redo switches it.
int CUndoRedoManager::Undo()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_position == m_history.begin())
        WL_RETURN(WL_FAILED, "There are not more actions to undo");
    const Step &step = *m_position;
    auto replay = [](CUndoRedoBase *p) {
        CUndoRedoInfoBase *record = nullptr;
        return p->GetUndoInfo(record) == WL_OK && p->UndoAction(record) >= 0;
    };
    bool ok = true;
    if (step.size() == 1) {
        ok = replay(step.front());
    } else {
        // A step with several entries is read as a closed group, its first and last entries being
        // the markers, which are moved over and not replayed. The two may belong to different
        // participants.
        ok = step.back()->DecreaseItr() == WL_OK;
        // Runs backwards over the inner entries: for four entries it replays index 2, then 1. With
        // two entries, an empty group, it replays nothing.
        for (size_t i = step.size() - 1; ok && i-- > 1;)
            ok = replay(step[i]);
        ok = ok && step.front()->DecreaseItr() == WL_OK;
    }
    if (!ok)
        WL_RETURN(ReplayFailed(_("The last action could not be undone.")), "Undo fails");
    --m_position;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::Redo()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (std::next(m_position) == m_history.end())
        WL_RETURN(WL_FAILED, "There are not more actions to redo");
    // Moved before the replay, as the step to redo is the one after the position. If the replay
    // fails, clearing the history sets the position anew.
    ++m_position;
    const Step &step = *m_position;
    auto replay = [](CUndoRedoBase *p) {
        CUndoRedoInfoBase *record = nullptr;
        return p->GetRedoInfo(record) == WL_OK && p->RedoAction(record) >= 0;
    };
    bool ok = true;
    if (step.size() == 1) {
        ok = replay(step.front());
    } else {
        ok = step.front()->IncreaseItr() == WL_OK;
        for (size_t i = 1; ok && i + 1 < step.size(); ++i)
            ok = replay(step[i]);
        ok = ok && step.back()->IncreaseItr() == WL_OK;
    }
    if (!ok)
        WL_RETURN(ReplayFailed(_("The last action could not be redone.")), "Redo fails");
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::GetUndoRedoState(bool &canUndo, bool &canRedo) const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    canUndo = m_position != m_history.begin();
    canRedo = std::next(m_position) != m_history.end();
    WL_RETURN(WL_OK, "");
}

// The counts go in as the largest number of steps wanted, negative for no limit, and come out as
// the sizes of the vectors. Texts are appended, so the vectors should be empty on entry for the
// counts to fit.
int CUndoRedoManager::GetActionsDescriptions(int &undoCount, std::vector<wxString> &undoTexts, int &redoCount,
                                             std::vector<wxString> &redoTexts, bool longForm)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    auto startQuery = [this] {
        for (auto &entry : m_participants)
            entry.first->StartQueryDescriptions();
    };

    startQuery();
    int taken = 0;
    for (auto it = m_position; it != m_history.begin() && (undoCount < 0 || taken < undoCount); --it, ++taken) {
        const Step &step = *it;
        // Moves the caption cursors back over all entries but the first, last entry first, so that
        // the front participant's cursor stands on the begin marker, whose text describes the
        // whole group.
        for (size_t i = step.size(); i-- > 1;)
            if (step[i])
                step[i]->DecreaseDescItr();
        step.front()->GetUndoDescription(undoTexts, longForm);
    }
    undoCount = int(undoTexts.size());

    // The undo pass has moved the cursors back, so they are set to the present position again
    // before going forward.
    startQuery();
    taken = 0;
    for (auto it = std::next(m_position); it != m_history.end() && (redoCount < 0 || taken < redoCount); ++it, ++taken) {
        const Step &step = *it;
        // Going forward the begin marker comes first, so its caption is read before the other
        // entries are skipped.
        step.front()->GetRedoDescription(redoTexts, longForm);
        for (size_t i = 1; i < step.size(); ++i)
            if (step[i])
                step[i]->IncreaseDescItr();
    }
    redoCount = int(redoTexts.size());
    WL_RETURN(WL_OK, "");
}

int CUndoRedoManager::LogInternalInfo() const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The number includes the placeholder, which is listed below as NULL.
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("CUndoRedoManager has %d registered actions. (first is NULL)", int(m_history.size())));
    for (const Step &step : m_history) {
        const bool group = step.size() > 1;
        if (group)
            WL_TRACE_WRITE(TS_VERBOSE, " ------------- Begin Complex Action ---------------");
        for (CUndoRedoBase *p : step) {
            wxString name = "NULL";
            if (p)
                p->GetObjectName(name);
            WL_TRACE_WRITE(TS_VERBOSE, name);
        }
        if (group)
            WL_TRACE_WRITE(TS_VERBOSE, " ------------- End Complex Action ---------------");
    }
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("CUndoRedoManager has %d registered objects.", int(m_participants.size())));
    for (const auto &entry : m_participants)
        entry.first->LogInternalInfo();
    WL_RETURN(WL_OK, "");
}

void CUndoRedoManager::ForgetParticipant(CUndoRedoBase *participant)
{
    // Uses g_instance directly, so that destroying a participant does not create a manager. A
    // participant without entries is named in no step and needs no clearing.
    if (g_instance && g_instance->m_participants.count(participant)) {
        // Taken out first so that ClearActions does not call into the object being destroyed. The
        // whole history goes, since its steps may mix this participant with others.
        g_instance->m_participants.erase(participant);
        g_instance->ClearActions();
    }
}
