#pragma once
// An exclusive lock on a folder, held by one program at a time, taken without waiting and let go
// when the lock is destroyed (or the program ends, however it ends). Saves take it on the folder
// they write into, so that two programs never stage and sweep in one folder at once.
#include <wx/string.h>

class FolderLock
{
public:
    // A folder that does not exist yet is locked through the folder that is to hold it: two
    // programs making it at once find each other. Without that folder either, nothing is locked
    // and the folder counts as free.
    explicit FolderLock(const wxString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Another program (or another lock in this one) holds the folder.
    bool HeldElsewhere() const { return m_heldElsewhere; }
    // Once a folder locked through its parent exists, moves the lock onto it; false when another
    // program holds it by then (it began a save as soon as the folder appeared).
    bool Settle();

private:
    // The lock on one existing folder: false when it does not exist or another holds it.
    bool Take(const wxString &folder);

    wxString m_folder;
    int m_fd = -1;
    bool m_throughParent = false;
    bool m_heldElsewhere = false;
};
