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

private:
    struct Folder
    {
        int watch = -1;
        dev_t device = 0;
        ino_t inode = 0;
        bool changed = false;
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
