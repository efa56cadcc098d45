#pragma once
// A file written under a temporary name beside its target and put in place by one rename when it
// is complete: the target always holds either its old content or the whole new one. A new file gets
// the usual permissions (umask applied); a replaced one keeps its own.
#include <wx/string.h>

class AtomicFile
{
public:
    // Creates the empty temporary file; IsOk tells whether that worked.
    explicit AtomicFile(const wxString &targetPath);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool IsOk() const { return !m_tempPath.empty(); }
    // Where the writer puts the content (it may reopen the file by this name).
    const wxString &GetTempPath() const { return m_tempPath; }
    // Renames the temporary file over the target; false (and the target untouched) on failure.
    bool Commit();

private:
    wxString m_targetPath;
    wxString m_tempPath;
};
