#pragma once
// The files of one project save, written all or nothing. Each file goes to a hidden name beside its
// place (a folder that does not exist yet is built whole under a hidden name); only when every file
// was written are they moved into place, the files held back for last at the very end, and a move
// that fails puts back those before it. Dropped without Commit, it changes nothing on disk.
#include "foundation/StagedTree.h"

#include <wx/string.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

class ProjectSaveBatch
{
public:
    // New folders get folderMode, files folderMode without the execute bits (less the umask).
    explicit ProjectSaveBatch(int folderMode) : m_folderMode(folderMode) {}
    ~ProjectSaveBatch();
    ProjectSaveBatch(const ProjectSaveBatch &) = delete;
    ProjectSaveBatch &operator=(const ProjectSaveBatch &) = delete;

    bool AddFolder(const wxString &path);
    // The file that makes the Commit's moves one step (see StagedTree).
    void SetJournal(const wxString &path) { m_tree.SetJournal(path); }
    // False when the file cannot be staged; one that fails half-written also fails the Commit.
    bool Write(const wxString &path, const void *data, size_t size);
    // The same in pieces, one file at a time (other files may be written meanwhile): Open,
    // Append as often as needed, Close.
    bool Open(const wxString &path);
    bool Append(const void *data, size_t size);
    bool Close();
    // Kept in memory and moved in after every other file: the file that makes the save visible.
    void WriteLast(const wxString &path, const void *data, size_t size);
    // Runs once everything is in place, such as records taking the new files' paths.
    void AfterCommit(std::function<void()> action) { m_after.push_back(std::move(action)); }
    bool Commit();

    // Every file written (absolute paths as given).
    const std::set<wxString> &Files() const { return m_files; }
    // The first thing that failed, with the system's reason, as a phrase; empty while none did.
    const wxString &Error() const { return m_error; }

private:
    bool Fail(const wxString &what, int error);
    // Every byte into the file: 0, or the system's error.
    static int WriteBytes(int fd, const void *data, size_t size);
    // Records a file written to its end (error 0) or not.
    bool Finished(const wxString &path, int error);

    StagedTree m_tree;
    int m_folderMode;
    std::vector<std::pair<wxString, std::string>> m_last;
    std::vector<std::function<void()>> m_after;
    std::set<wxString> m_files;
    int m_fd = -1; // the file being written in pieces
    int m_pieceError = 0;
    wxString m_path;
    bool m_failed = false;
    wxString m_error;
};
