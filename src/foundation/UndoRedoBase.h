#pragma once
// An object whose changes can be undone: it keeps its own records in order with a position among
// them and replays them itself; CUndoRedoManager keeps the order of all participants' actions.
//
// Absolute participants record whole states (the head of the list is the initial state); relative
// participants record changes (the head is empty) and may open groups.
#include "foundation/UndoRedoInfoBase.h"

#include <list>
#include <memory>
#include <vector>

class CUndoRedoBase
{
public:
    CUndoRedoBase() = default;
    CUndoRedoBase(const CUndoRedoBase &) = delete;
    CUndoRedoBase &operator=(const CUndoRedoBase &) = delete;
    virtual ~CUndoRedoBase();

    // Replays: reverse a relative record or restore an absolute state. Negative means failure.
    virtual int UndoAction(CUndoRedoInfoBase *record) = 0;
    virtual int RedoAction(CUndoRedoInfoBase *record) = 0;

    // Set-up. Init takes ownership of the initial record (required for absolute participants).
    int Init(bool absolute, CUndoRedoInfoBase *initial, const wxString &objectName);
    void Done();
    int SetInitialValue(CUndoRedoInfoBase *record);
    int SetObjectName(const wxString &name);
    int GetObjectName(wxString &name) const;

    // Groups of a relative participant: the actions registered between them, of any participant,
    // undo and redo as one step described by the begin texts. Begin joins a group already open;
    // End does nothing when none is open, so a command may always end with it.
    int BeginGroupActions(const wxString &undoDescription, const wxString &redoDescription);
    int EndGroupActions();

    // For CUndoRedoManager only.
    int ClearActions();
    int DelFirstAction();
    int DelNextAction();
    int IncreaseItr();
    int DecreaseItr();
    int GetUndoInfo(CUndoRedoInfoBase *&record);
    int GetRedoInfo(CUndoRedoInfoBase *&record);
    int StartQueryDescriptions();
    int IncreaseDescItr();
    int DecreaseDescItr();
    int GetUndoDescription(std::vector<wxString> &texts, bool longForm);
    int GetRedoDescription(std::vector<wxString> &texts, bool longForm);
    int LogInternalInfo() const;

protected:
    // Registration of the participant's own changes. On success the list owns the record; on a
    // refusal the caller keeps it.
    int RegisterActionAbsolute(CUndoRedoBase *object, CUndoRedoInfoBase *record, const wxString &description);
    int RegisterActionRelative(CUndoRedoBase *object, CUndoRedoInfoBase *record,
                               const wxString &undoDescription, const wxString &redoDescription);
    // Relative registration that takes the record in every case, deleting it when it is refused
    // (as during a replay, when registering is off).
    void RecordRelative(std::unique_ptr<CUndoRedoInfoBase> record, const wxString &undoDescription,
                        const wxString &redoDescription);
    // Whether a relative registration now would be kept: while it would not (an import, a
    // replay), a bulk change need not build records and captions only to drop them.
    bool RecordingRelative() const;

private:
    using Records = std::list<std::unique_ptr<CUndoRedoInfoBase>>;

    int RegisterAction(CUndoRedoBase *object, CUndoRedoInfoBase *record);
    // Registers the marker that opens (begin) or closes a group, when there is one to open or close.
    int MarkGroup(bool begin, const wxString &undoDescription, const wxString &redoDescription);
    int BeginGroupActions(CUndoRedoInfoBase *marker);
    int EndGroupActions(CUndoRedoInfoBase *marker);
    int CheckGroupable() const;
    wxString Describe(const CUndoRedoInfoBase *record, bool undo) const;

    bool m_initialized = false;
    bool m_registerAllowed = false;
    bool m_absolute = false;
    wxString m_name;
    Records m_records;
    Records::iterator m_position;
    Records::iterator m_descCursor;
};
