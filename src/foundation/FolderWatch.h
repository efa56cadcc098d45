#pragma once
// Whether anything in a folder may have changed since it was last asked about, from the kernel's
// notes of changes (inotify), so that a run need not look at every file of a folder nothing
// touched. A folder is watched from the first time it is asked about. It is quiet when, since the
// last time, no entry in it was made, written, given other attributes or times, moved or removed,
// the folder itself was neither moved nor removed, its path still names the same folder and no
// note was lost. Only a folder on a local file system, each of whose changes the kernel sees, can
// be quiet. A file changed through a name in another folder (another hard link to it, or the file
// a symbolic link in the folder points to) leaves the folder quiet: callers trust what they saw of
// a file only when it had one name and was no link. One thread.
#include <wx/string.h>

#include <sys/types.h>

#include <map>
#include <set>
#include <string>

class FolderWatch
{
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    // True when the folder (by this spelling of its path) was asked about before and nothing in
    // it may have changed since; it is watched afresh from now on either way. Ask once a run,
    // before looking at the folder's files: what is seen after the answer holds as long as the
    // next answers are quiet.
    bool Quiet(const wxString &folder);
    // The same question, answered by name: true with the names of the folder's entries that had
    // notes since it was last asked about (none when it is quiet), false when the whole folder is
    // to be looked at again (first asked about, notes lost, the folder itself changed, moved or
    // replaced). A name may be one that no longer exists.
    bool ChangedNames(const wxString &folder, std::set<std::string> &names);
    // The same of a path as the system's file calls take it.
    bool ChangedNames(const std::string &path, std::set<std::string> &names);

private:
    struct Folder
    {
        int watch = -1;
        dev_t device = 0;
        ino_t inode = 0;
        // Every entry is in doubt; else those named.
        bool whole = false;
        std::set<std::string> names;
    };
    // Marks the folders of every note that arrived since the last call; all of them when notes
    // were lost.
    void ReadNotes();
    void Forget(const std::string &path);

    int m_notes = -1;
    std::map<std::string, Folder> m_folders;
    // The folders of each watch: two paths may name one folder.
    std::multimap<int, std::string> m_byWatch;
};
