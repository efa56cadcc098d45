/*
 * Describes one thing to transfer, a local file, a folder or a text held in memory, and answers
 * for its size, time, name and digest according to kind. The MD5 digest is worked out on the first
 * GetDigest and kept in the item. Errors from GetDigest and SetState both go through SetError,
 * which keeps the owning list's count of failed items in step.
 */
#include "publish/FileItem.h"

#include "foundation/Md5Digest.h"
#include "foundation/TraceLog.h"
#include "publish/NLKFileList.h"

#include <wx/datetime.h>

#include <atomic>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char *const MD5_MESSAGES[] = {
    "md5:000:Invalid Message Code.",
    "md5:001:Syntax Error -- check help for usage.",
    "md5:002:File Error Opening/Creating Files.",
    "md5:003:File I/O Error -- Note: file cleanup not done.",
    "md5:004:Missing input -- nothing to hash.",
    "md5:005:Error on output file close.",
    "md5:006:Syntax: Too many arguments.",
    "md5:007:Test Failure.",
};

const char *Md5Message(int code)
{
    // The bounds follow the table's last index: a code outside 1 to 7, such as 9, gets entry 0
    // instead of reading past the end.
    return MD5_MESSAGES[code >= 1 && code <= 7 ? code : 0];
}

bool StatPath(const wxString &path, struct stat &info)
{
    return stat(path.utf8_str(), &info) == 0;
}

std::atomic<int> g_itemIds{0};
} // namespace

FileItem::FileItem(int itemId, const wxFileName &path, int itemKind, const std::string &perms)
    : localPath(path), kind(itemKind), permissions(perms), id(itemId)
{
}

int FileItem::NextId()
{
    // Counts up before returning, so the first id is 1; the atomic counter keeps ids distinct
    // between threads.
    return ++g_itemIds;
}

int64_t FileItem::GetSize() const
{
    switch (kind) {
    case ItemLocalFile: {
        struct stat info;
        // A file that is missing or not regular gives 0, the same as an empty one.
        return StatPath(localPath.GetFullPath(), info) && S_ISREG(info.st_mode) ? int64_t(info.st_size) : 0;
    }
    case ItemBuffer:
        // What travels: the UTF-8 bytes.
        return int64_t(buffer.utf8_str().length());
    default:
        return 0;
    }
}

std::string FileItem::CalculateMD5(const wxString &path)
{
    int code = 0;
    std::string hex;
    const int fd = open(path.utf8_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        code = 2;
    } else {
        Md5Digest digest;
        // One block per thread, not a fresh (zeroed) one per file.
        thread_local std::vector<char> block(64 * 1024);
        for (;;) {
            const ssize_t got = read(fd, block.data(), block.size());
            if (got < 0) {
                code = 3;
                break;
            }
            if (got == 0)
                break;
            digest.Update(block.data(), size_t(got));
        }
        if (close(fd) != 0)
            code = 3;
        // The digest is finished only when every read and the close succeeded, so a partial one is
        // never returned. Empty text therefore means failure, which GetDigest relies on; an empty
        // file still has a digest.
        if (code == 0)
            hex = digest.FinishHex();
    }
    if (code != 0)
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("md5 error: %s", Md5Message(code)));
    return hex;
}

std::string FileItem::GetDigest()
{
    switch (kind) {
    case ItemFolder:
        m_digest.clear();
        break;
    case ItemLocalFile:
        // A digest once found is returned without looking at the file again. After a failure it is
        // still empty, so the next call tries anew.
        if (m_digest.empty()) {
            m_digest = CalculateMD5(localPath.GetFullPath());
            if (m_digest.empty())
                SetError(-1);
        }
        break;
    case ItemBuffer:
        if (m_digest.empty())
            m_digest = Md5HexText(buffer.utf8_string());
        break;
    default:
        break;
    }
    return m_digest;
}

bool FileItem::Exists() const
{
    switch (kind) {
    case ItemLocalFile:
        return localPath.FileExists();
    case ItemFolder:
        return localPath.DirExists();
    default:
        return false;
    }
}

wxString FileItem::GetName() const
{
    // The name is the last directory: for "/store/img/" that is "img", where GetFullName would
    // give an empty text. The root has no directories and gives an empty name.
    if (kind == ItemFolder) {
        const wxArrayString &dirs = localPath.GetDirs();
        return dirs.empty() ? wxString() : dirs.Last();
    }
    return localPath.GetFullName();
}

int64_t FileItem::GetModified() const
{
    // A buffer has no stored time: it counts as modified at the moment of the call.
    if (kind == ItemBuffer)
        return int64_t(wxDateTime::Now().GetTicks());
    if (kind != ItemLocalFile && kind != ItemFolder)
        return 0;
    struct stat info;
    return StatPath(localPath.GetFullPath(), info) ? int64_t(info.st_mtime) : 0;
}

wxString FileItem::GetPathText(wxPathFormat format) const
{
    return localPath.GetFullPath(format);
}

wxString FileItem::GetFolderText() const
{
    wxString text = localPath.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX);
    if (!text.EndsWith("/"))
        text += "/";
    return text;
}

void FileItem::SetError(int code)
{
    // Only a change between no error and some error moves the list's count: 0 to -1 adds one, -1
    // to 5 leaves it, 5 to 0 takes one off. The old code is needed for this, so m_error is set
    // last.
    if ((m_error != 0) != (code != 0) && m_list)
        m_list->CountError(code != 0 ? 1 : -1);
    m_error = code;
}

void FileItem::SetState(int state, int errorCode)
{
    WL_TRACE_WRITE(TS_VERBOSE,
                   wxString::Format("Set FileItem state for %s from %d to %d.", GetName(), m_state, state));
    // A jump such as 1 to 3 is logged but still carried out; a step back is not logged.
    if (state - m_state > 1)
        WL_TRACE_WRITE(TS_ERROR, "Attempt to skip a state.");
    m_state = state;
    // Code 0 leaves an earlier error standing; only SetError(0) clears it.
    if (errorCode != 0) {
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("Set FileItem error for %s to %d.", GetName(), errorCode));
        SetError(errorCode);
    }
}

void FileItem::SetRemoteFolder(const wxString &base, const wxString &subFolder)
{
    if (base.empty() && subFolder.empty()) {
        remoteFolder = "/";
        return;
    }
    // The result begins and ends with "/": base "www" with subfolder "\img\a" becomes "/www/",
    // then "img/a" is added, giving "/www/img/a/".
    wxString folder = base;
    if (!folder.StartsWith("/"))
        folder.Prepend("/");
    if (!folder.EndsWith("/"))
        folder += "/";
    if (!subFolder.empty()) {
        wxString sub = subFolder;
        sub.Replace("\\", "/");
        if (sub.StartsWith("/"))
            sub.Remove(0, 1);
        folder += sub;
        if (!folder.EndsWith("/"))
            folder += "/";
    }
    remoteFolder = folder;
}
