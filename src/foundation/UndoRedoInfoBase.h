#pragma once
// The base of every undo record: the texts that describe it. Participants derive their own record
// classes and add what their replay needs.
#include <wx/string.h>

class CUndoRedoInfoBase
{
public:
    virtual ~CUndoRedoInfoBase() = default;

    wxString stateDescription; // what an absolute participant's record shows
    wxString undoDescription;  // a relative participant's record: caption of its undo
    wxString redoDescription;  // and of its redo
};
