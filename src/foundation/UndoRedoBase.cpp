/*
 * Keeps one object's undo records in a list and walks two cursors over it: m_position is the
 * object's present place in its history, while m_descCursor serves the collecting of captions. A
 * change enters through a registration method, is announced to CUndoRedoManager, which may refuse
 * it or have older and redoable records deleted through calls back into this class, and then joins
 * the list. Undo and redo run the other way: the manager asks for a record, which moves the
 * position, and hands it to the object's own replay. Init comes before all of this; from then
 * until Done the list holds at least its head.
 */
#include "foundation/UndoRedoBase.h"

#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"

namespace {
// Pieces of the long caption. For an object named Plan and the caption "move a wall" the text
// reads: UNDO -> Object "Plan" will move a wall. Captions therefore have to make sense after the
// word "will".
const char *const kUndoPrefix = "UNDO -> Object \"";
const char *const kRedoPrefix = "REDO -> Object \"";
const char *const kMiddle = "\" will ";
}

CUndoRedoBase::~CUndoRedoBase()
{
    // The manager's steps hold plain pointers to participants, so they have to go while this
    // object still exists.
    CUndoRedoManager::ForgetParticipant(this);
    Done();
}

int CUndoRedoBase::Init(bool absolute, CUndoRedoInfoBase *initial, const wxString &objectName)
{
    WL_TRACE_ENTRY();
    // Tested before Done, so a refused call leaves an earlier set-up as it was.
    if (absolute && !initial)
        WL_RETURN(WL_BAD_PARAMS, "Absolute and NULL initial value are not compatible");
    Done();
    m_registerAllowed = true;
    m_absolute = absolute;
    m_name = objectName;
    // The head is added even when initial is null: it is the place the position rests on once
    // everything has been undone, and begin() stands for "nothing to undo" throughout.
    m_records.emplace_back(initial);
    m_position = m_records.begin();
    m_descCursor = m_position;
    m_initialized = true;
    WL_RETURN(WL_OK, "");
}

// Leaves both iterators dangling; the methods that use them test m_initialized first. The manager
// is not told, so steps that still name this object have to be dropped beforehand, as the
// destructor does.
void CUndoRedoBase::Done()
{
    if (!m_initialized)
        return;
    m_records.clear();
    m_registerAllowed = false;
    m_name.clear();
    m_initialized = false;
}

// When there is a head, its record is swapped and the list node stays, so a position or caption
// cursor resting on it remains valid. The previous record is deleted.
int CUndoRedoBase::SetInitialValue(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    if (m_records.empty())
        m_records.emplace_back(record);
    else
        m_records.front().reset(record);
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::SetObjectName(const wxString &name)
{
    WL_TRACE_ENTRY();
    m_name = name;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::GetObjectName(wxString &name) const
{
    WL_TRACE_ENTRY();
    name = m_name;
    WL_RETURN(WL_OK, "");
}

// The manager is asked before the list is touched, so after a refusal the record still belongs to
// the caller. Example: with head, r1, r2 and the position on r1, the manager has r2 deleted, then
// r3 is appended and the position moves to it, giving head, r1, r3.
int CUndoRedoBase::RegisterAction(CUndoRedoBase *object, CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!m_registerAllowed)
        WL_RETURN(WL_FAILED, "Object has disabled the actions register");
    if (!object || !record)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    bool enabled = false;
    if (manager->IsEnabledRegisterActions(enabled) != WL_OK || !enabled)
        WL_RETURN(WL_FAILED, "Undo/Redo manager does not accept register actions");
    // Drops the manager's redo part, which deletes the records after this participant's position.
    if (manager->RegisterAction(object) != WL_OK)
        WL_RETURN(WL_FAILED, "");
    // From here the list owns the record. The manager has already noted its entry, which keeps the
    // pairing both sides rely on: one entry in a step for one record here.
    m_records.emplace_back(record);
    m_position = std::prev(m_records.end());
    // Called last, so that a listener asking for the undo state or the captions finds the new
    // action in both lists.
    manager->CallbackOnRegisterAction();
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::RegisterActionAbsolute(CUndoRedoBase *object, CUndoRedoInfoBase *record,
                                          const wxString &description)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!m_absolute)
        WL_RETURN(WL_FAILED, "This is a relative object, use RegisterActionRelative");
    if (!record)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    const wxString old = record->stateDescription;
    record->stateDescription = description;
    if (RegisterAction(object, record) != WL_OK) {
        // The caller keeps a refused record, so it gets it back with its former text.
        record->stateDescription = old;
        WL_RETURN(WL_FAILED, "");
    }
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::RegisterActionRelative(CUndoRedoBase *object, CUndoRedoInfoBase *record,
                                          const wxString &undoDescription, const wxString &redoDescription)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_absolute)
        WL_RETURN(WL_FAILED, "");
    bool enabled = false;
    if (CUndoRedoManager::GetInstance()->IsEnabledRegisterActions(enabled) != WL_OK || !enabled)
        WL_RETURN(WL_FAILED, "");
    if (!record)
        WL_RETURN(WL_BAD_PARAMS, "Bad Params");
    record->undoDescription = undoDescription;
    record->redoDescription = redoDescription;
    WL_RETURN(RegisterAction(object, record) == WL_OK ? WL_OK : WL_FAILED, "");
}

void CUndoRedoBase::RecordRelative(std::unique_ptr<CUndoRedoInfoBase> record, const wxString &undoDescription,
                                   const wxString &redoDescription)
{
    // On success the list already holds the raw pointer, so the unique_ptr must let go or the
    // record would be deleted twice. On a refusal it deletes the record on leaving.
    if (RegisterActionRelative(this, record.get(), undoDescription, redoDescription) == WL_OK)
        record.release();
}

bool CUndoRedoBase::RecordingRelative() const
{
    bool enabled = false;
    return m_initialized && !m_absolute && CUndoRedoManager::GetInstance()->IsEnabledRegisterActions(enabled) == WL_OK &&
           enabled;
}

int CUndoRedoBase::CheckGroupable() const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_absolute)
        WL_RETURN(WL_FAILED, "Only for relative objects");
    if (!m_registerAllowed)
        WL_RETURN(WL_FAILED, "Object has disabled the actions register");
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::BeginGroupActions(const wxString &undoDescription, const wxString &redoDescription)
{
    WL_TRACE_ENTRY();
    WL_RETURN(MarkGroup(true, undoDescription, redoDescription), "");
}

int CUndoRedoBase::EndGroupActions()
{
    WL_TRACE_ENTRY();
    WL_RETURN(MarkGroup(false, "End Group Actions", "End Group Actions"), "");
}

// Nesting is not counted. For Begin, Begin, End, End the second Begin adds nothing and its
// captions are dropped, the first End closes the group, and the second End finds none open and
// returns WL_OK.
int CUndoRedoBase::MarkGroup(bool begin, const wxString &undoDescription, const wxString &redoDescription)
{
    // Relies on WL_OK being zero: whatever else CheckGroupable returns is passed on as the
    // refusal.
    if (int rc = CheckGroupable())
        return rc;
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    bool enabled = false, open = false;
    if (manager->IsEnabledRegisterActions(enabled) != WL_OK)
        return WL_FAILED;
    // With recording off there is nothing to group; reporting success lets a command run unchanged
    // in that state.
    if (!enabled)
        return WL_OK;
    if (manager->IsEnabledGroupActions(open) != WL_OK)
        return WL_FAILED;
    // A begin inside an open group joins it; an end without one has nothing to close.
    if (open == begin)
        return WL_OK;
    auto marker = std::make_unique<CUndoRedoInfoBase>();
    marker->undoDescription = undoDescription;
    marker->redoDescription = redoDescription;
    if ((begin ? BeginGroupActions(marker.get()) : EndGroupActions(marker.get())) != WL_OK)
        return WL_FAILED;
    marker.release();
    return WL_OK;
}

int CUndoRedoBase::BeginGroupActions(CUndoRedoInfoBase *marker)
{
    WL_TRACE_ENTRY();
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    // The group is opened first so that the marker, registered next, starts the new step. If the
    // marker is refused the group is closed again, otherwise later actions would join a group
    // without a beginning.
    if (manager->BeginGroupActions() != WL_OK)
        WL_RETURN(WL_FAILED, "");
    if (RegisterAction(this, marker) != WL_OK) {
        manager->EndGroupActions();
        WL_RETURN(WL_FAILED, "");
    }
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::EndGroupActions(CUndoRedoInfoBase *marker)
{
    WL_TRACE_ENTRY();
    // The reverse order of the opening: the marker is registered while the group is still open and
    // so becomes the last entry of its step. Closed first, the marker would form a step of its
    // own.
    if (RegisterAction(this, marker) != WL_OK)
        WL_RETURN(WL_FAILED, "");
    WL_RETURN(CUndoRedoManager::GetInstance()->EndGroupActions() == WL_OK ? WL_OK : WL_FAILED, "");
}

int CUndoRedoBase::ClearActions()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Everything but the head goes, and both cursors return to it because they may have stood on
    // erased nodes.
    m_records.erase(std::next(m_records.begin()), m_records.end());
    m_position = m_descCursor = m_records.begin();
    WL_RETURN(WL_OK, "");
}

// Called by the manager when the history is full. An absolute list S0, S1, S2 becomes S1, S2, so
// undo can then go back as far as S1; a relative list head, r1, r2 becomes head, r2. A list with
// nothing after its head is refused, since the head has to stay.
int CUndoRedoBase::DelFirstAction()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The oldest record: the head of an absolute list (the next state becomes the initial one),
    // the first record after the empty head of a relative one.
    auto oldest = m_absolute ? m_records.begin() : std::next(m_records.begin());
    if (oldest == m_records.end() || std::next(m_records.begin()) == m_records.end())
        WL_RETURN(WL_FAILED, "");
    // A position on it moves to what remains in its place: the next state of an absolute list,
    // the empty head of a relative one.
    const auto remaining = m_absolute ? std::next(oldest) : m_records.begin();
    if (m_position == oldest)
        m_position = remaining;
    if (m_descCursor == oldest)
        m_descCursor = remaining;
    m_records.erase(oldest);
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::DelNextAction()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const auto next = std::next(m_position);
    if (next == m_records.end())
        WL_RETURN(WL_FAILED, "");
    // The caption cursor may still stand on this record from an earlier query, so it steps back
    // before the node is erased.
    if (m_descCursor == next)
        m_descCursor = m_position;
    m_records.erase(next);
    WL_RETURN(WL_OK, "");
}

// Moves over a record without replaying it. The manager uses this and DecreaseItr for the markers
// at both ends of a group, which carry captions but no change.
int CUndoRedoBase::IncreaseItr()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (std::next(m_position) == m_records.end())
        WL_RETURN(WL_FAILED, "Can't increase iterator");
    ++m_position;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::DecreaseItr()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_position == m_records.begin())
        WL_RETURN(WL_FAILED, "Can't decrese iterator");
    --m_position;
    WL_RETURN(WL_OK, "");
}

// Absolute lists move first and hand out the state to return to: on S2 of S0, S1, S2 the result is
// S1. Relative lists hand out the change to reverse and then move: on r2 the result is r2 and the
// position ends on r1. The list keeps ownership of the record.
int CUndoRedoBase::GetUndoInfo(CUndoRedoInfoBase *&record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_position == m_records.begin())
        WL_RETURN(WL_FAILED, "There are not more actions to undo");
    if (m_absolute) {
        --m_position;
        record = m_position->get();
    } else {
        record = m_position->get();
        --m_position;
    }
    // The position has moved even when the record is null and the call fails; the manager answers
    // a failure by clearing the history.
    WL_RETURN(record ? 0 : WL_FAILED, record ? "" : "Returning a invalid pointer");
}

// Both kinds move first and return the record they land on: from S1 the state S2, from r1 the
// change r2.
int CUndoRedoBase::GetRedoInfo(CUndoRedoInfoBase *&record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (std::next(m_position) == m_records.end())
        WL_RETURN(WL_FAILED, "There are not more actions to redo");
    ++m_position;
    record = m_position->get();
    WL_RETURN(record ? 0 : WL_FAILED, record ? "" : "Returning a invalid pointer");
}

// Captions are read with a cursor of their own, so that listing them does not disturb the place
// undo and redo work from.
int CUndoRedoBase::StartQueryDescriptions()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    m_descCursor = m_position;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::IncreaseDescItr()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // May come to rest on end(), which the caption getters accept and answer without a text.
    if (m_descCursor != m_records.end())
        ++m_descCursor;
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::DecreaseDescItr()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_descCursor != m_records.begin())
        --m_descCursor;
    WL_RETURN(WL_OK, "");
}

wxString CUndoRedoBase::Describe(const CUndoRedoInfoBase *record, bool undo) const
{
    if (!record)
        return wxString();
    if (m_absolute)
        return record->stateDescription;
    return undo ? record->undoDescription : record->redoDescription;
}

int CUndoRedoBase::GetUndoDescription(std::vector<wxString> &texts, bool longForm)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Nothing to describe is a success that adds no text, so the caller has to count the texts,
    // not the calls.
    if (m_descCursor == m_records.begin() || m_descCursor == m_records.end())
        WL_RETURN(WL_OK, "");
    wxString text;
    if (m_absolute) {
        // Same order as GetUndoInfo: an absolute caption names the state undo would return to, not
        // the one being left.
        --m_descCursor;
        text = Describe(m_descCursor->get(), true);
    } else {
        text = Describe(m_descCursor->get(), true);
        --m_descCursor;
    }
    texts.push_back(longForm ? kUndoPrefix + m_name + kMiddle + text : text);
    WL_RETURN(WL_OK, "");
}

int CUndoRedoBase::GetRedoDescription(std::vector<wxString> &texts, bool longForm)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_descCursor == m_records.end() || std::next(m_descCursor) == m_records.end())
        WL_RETURN(WL_OK, "");
    ++m_descCursor;
    const wxString text = Describe(m_descCursor->get(), false);
    texts.push_back(longForm ? kRedoPrefix + m_name + kMiddle + text : text);
    WL_RETURN(WL_OK, "");
}

// Lists the records from the oldest on, without marking the position. A null head shows as "NULL
// pointer (Initial Value)".
int CUndoRedoBase::LogInternalInfo() const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    WL_TRACE_WRITE(TS_VERBOSE, "----> " + m_name + " REGISTERED ACTIONS:");
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        wxString line = m_name + ": ";
        if (!*it)
            line += "NULL pointer";
        else
            line += m_absolute ? (*it)->stateDescription : (*it)->redoDescription;
        if (it == m_records.begin())
            line += " (Initial Value)";
        WL_TRACE_WRITE(TS_VERBOSE, line);
    }
    WL_RETURN(WL_OK, "");
}
