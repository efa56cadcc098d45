#include "foundation/UndoRedoBase.h"

#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"

namespace {
const char *const kUndoPrefix = "UNDO -> Object \"";
const char *const kRedoPrefix = "REDO -> Object \"";
const char *const kMiddle = "\" will ";
}

CUndoRedoBase::~CUndoRedoBase()
{
    CUndoRedoManager::ForgetParticipant(this);
    Done();
}

int CUndoRedoBase::Init(bool absolute, CUndoRedoInfoBase *initial, const wxString &objectName)
{
    WL_TRACE_ENTRY();
    if (absolute && !initial)
        WL_RETURN(-14997, "Absolute and NULL initial value are not compatible");
    Done();
    m_registerAllowed = true;
    m_absolute = absolute;
    m_name = objectName;
    m_records.emplace_back(initial);
    m_position = m_records.begin();
    m_descCursor = m_position;
    m_initialized = true;
    WL_RETURN(0, "");
}

void CUndoRedoBase::Done()
{
    if (!m_initialized)
        return;
    m_records.clear();
    m_registerAllowed = false;
    m_name.clear();
    m_initialized = false;
}

int CUndoRedoBase::SetInitialValue(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    if (m_records.empty())
        m_records.emplace_back(record);
    else
        m_records.front().reset(record);
    WL_RETURN(0, "");
}

int CUndoRedoBase::SetObjectName(const wxString &name)
{
    WL_TRACE_ENTRY();
    m_name = name;
    WL_RETURN(0, "");
}

int CUndoRedoBase::GetObjectName(wxString &name) const
{
    WL_TRACE_ENTRY();
    name = m_name;
    WL_RETURN(0, "");
}

int CUndoRedoBase::RegisterAction(CUndoRedoBase *object, CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (!m_registerAllowed)
        WL_RETURN(-14999, "Object has disabled the actions register");
    if (!object || !record)
        WL_RETURN(-14997, "Bad Params");
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    bool enabled = false;
    if (manager->IsEnabledRegisterActions(enabled) != 0 || !enabled)
        WL_RETURN(-14999, "Undo/Redo manager does not accept register actions");
    // Drops the manager's redo part, which deletes the records after this participant's position.
    if (manager->RegisterAction(object) != 0)
        WL_RETURN(-14999, "");
    m_records.emplace_back(record);
    m_position = std::prev(m_records.end());
    manager->CallbackOnRegisterAction();
    WL_RETURN(0, "");
}

int CUndoRedoBase::RegisterActionAbsolute(CUndoRedoBase *object, CUndoRedoInfoBase *record,
                                          const wxString &description)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (!m_absolute)
        WL_RETURN(-14999, "This is a relative object, use RegisterActionRelative");
    if (!record)
        WL_RETURN(-14997, "Bad Params");
    const wxString old = record->stateDescription;
    record->stateDescription = description;
    if (RegisterAction(object, record) != 0) {
        record->stateDescription = old;
        WL_RETURN(-14999, "");
    }
    WL_RETURN(0, "");
}

int CUndoRedoBase::RegisterActionRelative(CUndoRedoBase *object, CUndoRedoInfoBase *record,
                                          const wxString &undoDescription, const wxString &redoDescription)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (m_absolute)
        WL_RETURN(-14999, "");
    bool enabled = false;
    if (CUndoRedoManager::GetInstance()->IsEnabledRegisterActions(enabled) != 0 || !enabled)
        WL_RETURN(-14999, "");
    if (!record)
        WL_RETURN(-14997, "Bad Params");
    record->undoDescription = undoDescription;
    record->redoDescription = redoDescription;
    WL_RETURN(RegisterAction(object, record) == 0 ? 0 : -14999, "");
}

void CUndoRedoBase::RecordRelative(std::unique_ptr<CUndoRedoInfoBase> record, const wxString &undoDescription,
                                   const wxString &redoDescription)
{
    if (RegisterActionRelative(this, record.get(), undoDescription, redoDescription) == 0)
        record.release();
}

int CUndoRedoBase::CheckGroupable() const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (m_absolute)
        WL_RETURN(-14999, "Only for relative objects");
    if (!m_registerAllowed)
        WL_RETURN(-14999, "Object has disabled the actions register");
    WL_RETURN(0, "");
}

int CUndoRedoBase::BeginGroupActions(const wxString &undoDescription, const wxString &redoDescription)
{
    WL_TRACE_ENTRY();
    if (int rc = CheckGroupable())
        WL_RETURN(rc, "");
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    bool enabled = false, open = false;
    if (manager->IsEnabledRegisterActions(enabled) != 0)
        WL_RETURN(-14999, "");
    if (!enabled)
        WL_RETURN(0, "");
    if (manager->IsEnabledGroupActions(open) != 0)
        WL_RETURN(-14999, "");
    if (open)
        WL_RETURN(0, ""); // what follows joins the open group
    auto marker = std::make_unique<CUndoRedoInfoBase>();
    marker->undoDescription = undoDescription;
    marker->redoDescription = redoDescription;
    if (BeginGroupActions(marker.get()) != 0)
        WL_RETURN(-14999, "");
    marker.release();
    WL_RETURN(0, "");
}

int CUndoRedoBase::BeginGroupActions(CUndoRedoInfoBase *marker)
{
    WL_TRACE_ENTRY();
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    if (manager->BeginGroupActions() != 0)
        WL_RETURN(-14999, "");
    if (RegisterAction(this, marker) != 0) {
        manager->EndGroupActions();
        WL_RETURN(-14999, "");
    }
    WL_RETURN(0, "");
}

int CUndoRedoBase::EndGroupActions()
{
    WL_TRACE_ENTRY();
    if (int rc = CheckGroupable())
        WL_RETURN(rc, "");
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    bool enabled = false, open = false;
    if (manager->IsEnabledRegisterActions(enabled) != 0)
        WL_RETURN(-14999, "");
    if (!enabled)
        WL_RETURN(0, "");
    if (manager->IsEnabledGroupActions(open) != 0)
        WL_RETURN(-14999, "");
    if (!open)
        WL_RETURN(0, "");
    auto marker = std::make_unique<CUndoRedoInfoBase>();
    marker->undoDescription = marker->redoDescription = "End Group Actions";
    if (EndGroupActions(marker.get()) != 0)
        WL_RETURN(-14999, "");
    marker.release();
    WL_RETURN(0, "");
}

int CUndoRedoBase::EndGroupActions(CUndoRedoInfoBase *marker)
{
    WL_TRACE_ENTRY();
    if (RegisterAction(this, marker) != 0)
        WL_RETURN(-14999, "");
    WL_RETURN(CUndoRedoManager::GetInstance()->EndGroupActions() == 0 ? 0 : -14999, "");
}

int CUndoRedoBase::ClearActions()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    m_records.erase(std::next(m_records.begin()), m_records.end());
    m_position = m_descCursor = m_records.begin();
    WL_RETURN(0, "");
}

int CUndoRedoBase::DelFirstAction()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    // The oldest record: the head of an absolute list (the next state becomes the initial one),
    // the first record after the empty head of a relative one.
    auto oldest = m_absolute ? m_records.begin() : std::next(m_records.begin());
    if (oldest == m_records.end() || std::next(m_records.begin()) == m_records.end())
        WL_RETURN(-14999, "");
    // A position on it moves to what remains in its place: the next state of an absolute list,
    // the empty head of a relative one.
    const auto remaining = m_absolute ? std::next(oldest) : m_records.begin();
    if (m_position == oldest)
        m_position = remaining;
    if (m_descCursor == oldest)
        m_descCursor = remaining;
    m_records.erase(oldest);
    WL_RETURN(0, "");
}

int CUndoRedoBase::DelNextAction()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    const auto next = std::next(m_position);
    if (next == m_records.end())
        WL_RETURN(-14999, "");
    if (m_descCursor == next)
        m_descCursor = m_position;
    m_records.erase(next);
    WL_RETURN(0, "");
}

int CUndoRedoBase::IncreaseItr()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (std::next(m_position) == m_records.end())
        WL_RETURN(-14999, "Can't increase iterator");
    ++m_position;
    WL_RETURN(0, "");
}

int CUndoRedoBase::DecreaseItr()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (m_position == m_records.begin())
        WL_RETURN(-14999, "Can't decrese iterator");
    --m_position;
    WL_RETURN(0, "");
}

int CUndoRedoBase::GetUndoInfo(CUndoRedoInfoBase *&record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (m_position == m_records.begin())
        WL_RETURN(-14999, "There are not more actions to undo");
    if (m_absolute) {
        --m_position;
        record = m_position->get();
    } else {
        record = m_position->get();
        --m_position;
    }
    WL_RETURN(record ? 0 : -14999, record ? "" : "Returning a invalid pointer");
}

int CUndoRedoBase::GetRedoInfo(CUndoRedoInfoBase *&record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (std::next(m_position) == m_records.end())
        WL_RETURN(-14999, "There are not more actions to redo");
    ++m_position;
    record = m_position->get();
    WL_RETURN(record ? 0 : -14999, record ? "" : "Returning a invalid pointer");
}

int CUndoRedoBase::StartQueryDescriptions()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    m_descCursor = m_position;
    WL_RETURN(0, "");
}

int CUndoRedoBase::IncreaseDescItr()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (m_descCursor != m_records.end())
        ++m_descCursor;
    WL_RETURN(0, "");
}

int CUndoRedoBase::DecreaseDescItr()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (m_descCursor != m_records.begin())
        --m_descCursor;
    WL_RETURN(0, "");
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
        WL_RETURN(-14998, "The Object is not initialized");
    if (m_descCursor == m_records.begin() || m_descCursor == m_records.end())
        WL_RETURN(0, "");
    wxString text;
    if (m_absolute) {
        --m_descCursor;
        text = Describe(m_descCursor->get(), true);
    } else {
        text = Describe(m_descCursor->get(), true);
        --m_descCursor;
    }
    texts.push_back(longForm ? kUndoPrefix + m_name + kMiddle + text : text);
    WL_RETURN(0, "");
}

int CUndoRedoBase::GetRedoDescription(std::vector<wxString> &texts, bool longForm)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
    if (m_descCursor == m_records.end() || std::next(m_descCursor) == m_records.end())
        WL_RETURN(0, "");
    ++m_descCursor;
    const wxString text = Describe(m_descCursor->get(), false);
    texts.push_back(longForm ? kRedoPrefix + m_name + kMiddle + text : text);
    WL_RETURN(0, "");
}

int CUndoRedoBase::LogInternalInfo() const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, "The Object is not initialized");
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
    WL_RETURN(0, "");
}
