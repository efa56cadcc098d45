#pragma once
// One file or folder of a hosting-service transaction: where it lies locally (or its content in
// memory), the remote folder that holds it, its size, time and MD5 digest, and its progress
// through the transaction (state, the job that carries it, an error). Owned by an NLKFileList,
// whose lock guards it.
#include <wx/filename.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

class NLKFileList;

enum FileItemKind : int
{
    ItemLocalFile = 0,
    ItemFolder = 1,
    // A file the service supplies from its own resources; its digest names the resource.
    ItemResource = 2,
    ItemBuffer = 3,
};

enum FileItemFlags : int
{
    // The item's digest equals the digest the transfer request expects.
    ITEM_ARCHIVE = 0x1,
};

class FileItem
{
public:
    FileItem(int id, const wxFileName &localPath, int kind, const std::string &permissions);
    virtual ~FileItem() = default;
    FileItem(const FileItem &) = delete;
    FileItem &operator=(const FileItem &) = delete;

    // Bytes: a local file's size on disk, a memory item's UTF-8 length, 0 for folders and resources.
    virtual int64_t GetSize() const;
    // The MD5 digest, computed on first use and kept; empty for folders, and for a local file that
    // cannot be read (its error becomes -1). A resource's digest is the resource path it was given.
    std::string GetDigest();
    wxString GetDigestText() { return wxString::FromUTF8(GetDigest()); }
    bool Exists() const;
    // A folder's own name; otherwise the file name with its extension.
    wxString GetName() const;
    // Seconds since 1970: the time on disk, now for a memory item, 0 when unknown.
    int64_t GetModified() const;
    wxString GetPathText(wxPathFormat format = wxPATH_NATIVE) const;
    // The folders of the local path in "/" form, ending with "/".
    wxString GetFolderText() const;

    int Error() const { return m_error; }
    // Tells the list, which counts the items in error.
    void SetError(int code);
    int JobNumber() const { return m_jobNumber; }
    int State() const { return m_state; }
    // Moves to a state; a jump of two or more is logged but made. A non-zero code becomes the error.
    void SetState(int state, int errorCode);
    // "/" for an empty base and sub-folder; otherwise "/base/sub/" with backslashes of the
    // sub-folder turned into "/".
    void SetRemoteFolder(const wxString &base, const wxString &subFolder);
    void SetDigest(const std::string &digest) { m_digest = digest; }

    // The MD5 digest of a file's bytes, read in 64 KiB blocks; empty (and a logged reason) when it
    // cannot be read.
    static std::string CalculateMD5(const wxString &path);
    // A fresh item id from the process-wide counter (the first is 1).
    static int NextId();

    wxFileName localPath;
    wxString remoteFolder = "/";
    wxString buffer;
    int kind;
    std::string permissions;
    int flags = 0;
    const int id;
    int64_t remoteSize = 0;
    int64_t modifiedMs = -1;
    std::string serverHash;
    int transactionNumber = 0;

private:
    friend class NLKFileList;

    std::string m_digest;
    int m_state = 0;
    int m_jobNumber = 0;
    int m_error = 0;
    NLKFileList *m_list = nullptr;
};
