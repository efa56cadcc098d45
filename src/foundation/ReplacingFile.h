#pragma once
// Writes a file without ever leaving it half-written: the bytes go to a temporary file in the same
// folder, which is flushed to disk and renamed over the target only when everything was written.
// Until Commit succeeds the target is untouched; a ReplacingFile dropped without Commit removes
// its temporary file. A target that is a symbolic link keeps the link: the file it points to is
// replaced. After the rename the folder is synced too, so a crash right after a save keeps the new
// file. Inside the tree of a generation run (OutputTree) the file is output that can be made
// again: no wait for the disk, and a file that holds the same bytes already is left untouched.
#include <wx/file.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

class ReplacingFile
{
public:
    // Keeps the permissions of the file being replaced; a new file gets 0666 less the umask.
    static constexpr int KeepPermissions = -1;

    explicit ReplacingFile(const wxString &targetPath);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // Whether the temporary file could be created; the other calls fail when it could not.
    bool IsOpened() const { return m_file.IsOpened(); }
    bool Write(const void *data, size_t size);
    // Flushes, closes, sets the permissions and renames over the target. Output that can be made
    // again (generated pages) may skip waiting for the disk.
    bool Commit(int permissions = KeepPermissions, bool syncToDisk = true);

    // The whole file in one go.
    static bool WriteAll(const wxString &targetPath, const void *data, size_t size,
                         int permissions = KeepPermissions, bool syncToDisk = true);
    // As above, for a path given as the bytes of the system's file calls (see FileNameBytes):
    // callers that write thousands of files convert their paths once.
    static bool WriteAll(const std::string &targetPath, const void *data, size_t size,
                         int permissions = KeepPermissions, bool syncToDisk = true);
    // The file that writing to the path replaces: the path with its symbolic links followed, a
    // relative link read from its own folder; the path itself when it is no link or does not
    // exist yet. Empty for a loop of links.
    static wxString FinalPath(const wxString &path);
    // A byte copy of a regular file (a link is followed, a FIFO or device refused). Output that
    // can be made again may skip waiting for the disk.
    static bool CopyFile(const wxString &sourcePath, const wxString &targetPath, bool syncToDisk = true);

    // Replaces file after file, each as WriteAll does output that can be made again, in fewer
    // steps of the file system: a file that is already there trades places with a spare file
    // beside it, written in full first, so that the spare then holds the old file and is written
    // over for the next one, and no file is made and freed for each. Readers see each target
    // whole, old or new; the spare is removed when the series ends. One thread at a time.
    class Series
    {
    public:
        Series() = default;
        ~Series();
        Series(const Series &) = delete;
        Series &operator=(const Series &) = delete;

        // The path as the bytes of the system's file calls (see FileNameBytes).
        bool Write(const std::string &targetPath, const void *data, size_t size);

    private:
        void DropSpare();

        std::string m_spare;       // empty: none yet
        std::string m_folder;      // the spare's, with its trailing "/"
        unsigned m_spareMode = 0;  // what the spare holds now
        long long m_spareSize = 0;
    };

    // Gives a complete file, written by its caller beside the target (see FinalPath), the
    // target's place with the permissions asked for (KeepPermissions: the old file's); false, the
    // file left where it is, when that cannot be done.
    static bool TakePlace(const wxString &completePath, const wxString &targetPath, int permissions = KeepPermissions,
                          bool syncToDisk = true);

private:
    void Discard();
    // The target (as FileNameBytes gives it) holds the bytes already: only the permissions asked
    // for are set.
    static bool KeepAsItIs(const std::string &target, int permissions);

    wxString m_target;
    wxString m_temp;
    wxFile m_file;
    bool m_failed = false;
};
