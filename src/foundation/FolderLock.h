#pragma once
// An exclusive lock on a folder, held by one program at a time, taken without waiting and let go
// when the lock is destroyed (or the program ends, however it ends). Saves take it on the folder
// they write into, so that two programs never stage and sweep in one folder at once.
#include <wx/string.h>

class FolderLock
{
public:
    // A folder that does not exist (yet) is not locked, and counts as free.
    explicit FolderLock(const wxString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Another program (or another lock in this one) holds the folder.
    bool HeldElsewhere() const { return m_heldElsewhere; }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
};
