#pragma once
// Writes a set of files and folders into existing folders all or nothing. Everything is first
// written beside its place: a folder that does not exist yet is built whole under a hidden name in
// its parent, a file that replaces another is written to a hidden name beside it. Commit waits for
// the staged files to reach the disk and then moves everything into place, a new folder with one
// rename; when a move fails, the moves already made are undone and every replaced file is put
// back. Until Commit, and after a failed one, the targets are as they were, and a tree dropped
// without Commit leaves no staging behind. Inside the tree of a generation run (OutputTree)
// nothing waits for the disk and a file that holds the same bytes already is left as it was.
//
// With a journal, the moves are one step that a kill cannot cut: before the first move the
// journal lists every move, and FinishCommit, run by whoever next uses the tree's files, makes
// the moves a killed Commit did not make. The journal goes once every move is made or undone.
#include <wx/string.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

class StagedTree
{
public:
    StagedTree() = default;
    ~StagedTree();
    StagedTree(const StagedTree &) = delete;
    StagedTree &operator=(const StagedTree &) = delete;

    // Each call names an absolute path; owner is the caller's tag for what the path belongs to,
    // reported when its move fails. A path that exists with the other kind (a file where a folder
    // must go) fails. A new folder gets the mode less the umask; an existing one is left alone.
    bool AddFolder(const wxString &path, int mode, size_t owner);
    // Opens a staged file for the path (a second one for the same path replaces the first) with
    // the mode less the umask, and answers its descriptor, or -1. The caller writes and closes it.
    int OpenFile(const wxString &path, int mode, size_t owner);

    // The file that lists the moves while Commit makes them; none by default, nor when its folder
    // does not exist yet at the Commit (what lies below a new folder moves in with one rename).
    void SetJournal(const wxString &path) { m_journal = path; }
    // Makes the moves that the journal at path lists and a killed Commit left undone, then
    // removes the journal and the files the moves replaced. True when there is no journal or it
    // was finished; otherwise false with the system's error number in error, the journal kept.
    static bool FinishCommit(const wxString &journal, int *error = nullptr);

    // Moves everything into place; on failure failedOwner receives the owner of the move that
    // failed and nothing has changed.
    bool Commit(size_t *failedOwner = nullptr);
    // The system's error number of the last call that failed, for a message that tells why.
    int Error() const { return m_error; }

    // Removes what a staging killed before its Commit or its clean-up left directly in the folder:
    // the files, links and folders of its hidden names, a folder with all it holds. No link is
    // followed. Meant for a folder that a Commit has just written into. In a folder that other
    // programs may be staging into at the same time, only what was last changed at least minAge
    // seconds ago goes: a staging still in use is younger than that.
    // A staging named for one of ownNames (the entries that the caller alone saves into, under its
    // lock) goes whatever its age.
    static void RemoveLeftovers(const wxString &folder, long minAge = 0, const std::set<wxString> &ownNames = {});
    // Longer than any save takes: staging older than this was left by a save that was killed.
    static constexpr long kAbandonedAge = 24 * 60 * 60;

    // For tests of what a kill leaves: called before each step of a Commit that changes the
    // disk, counted from 0; answering false stops the Commit there as a kill would, nothing undone
    // and nothing cleaned up. Empty (the default) for every real run.
    using CutHook = std::function<bool(size_t step)>;
    static void SetCutHook(CutHook hook);

private:
    struct Place
    {
        wxString staged;  // where it is written now (the path itself for an existing folder)
        bool exists;      // an existing folder of the target tree
    };
    struct Move
    {
        wxString staged;
        wxString target;
        wxString backup;  // the replaced file while the moves run
        size_t owner;
        bool folder;
        bool replaces;
        bool kept = false; // the target held the same bytes and stays as it was
    };

    bool Folder(const wxString &path, size_t owner, Place &place);
    // The journal in place, or false with the error kept.
    bool WriteJournal();
    // Whether the Commit goes on to its next step.
    bool Step();
    void SyncStaged() const;
    static void SyncFolders(const std::set<wxString> &folders);
    // Keeps the error number for Error and answers false.
    bool Fail(int error);
    void Undo(size_t done);
    void Discard();

    std::map<wxString, Place> m_places;
    std::map<wxString, size_t> m_files;  // target path → its move
    std::vector<Move> m_moves;
    std::vector<wxString> m_written; // every file path, for the notes of a generation run
    std::vector<wxString> m_toSync;  // the staged files that must reach the disk before the moves
    static constexpr size_t kSyncedOneByOne = 64;
    bool m_committed = false;
    int m_error = 0;
    wxString m_journal;
    size_t m_step = 0;
};
