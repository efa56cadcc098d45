#pragma once
// Writes every request of the hosting service's web API as compact JSON (UTF-8): the envelope
// (message id, version, session id), the configured extra members, and each request's own members.
#include <json/json.h>

#include <wx/string.h>

#include <cstdint>
#include <string>

class FileItem;
class NLKFileList;

enum HostingMessage : int
{
    MSG_CONNECT = 100,
    MSG_USER_INFO = 100000,
    MSG_TRANSACTION = 200000,
    MSG_FOLDER_DOWNLOAD = 210000,
    MSG_TRANSACTION_CLOSE = 400000,
    MSG_CREATE_ACCOUNT = 500000,
    MSG_GET_FILE = 700000,
};

// A manifest page lists at most this many files.
constexpr size_t MANIFEST_PAGE_SIZE = 15;

class MessageFactory
{
public:
    // extraMembers: JSON of the extra request members ({"all": {...}, "200000": {...}}); a text
    // that does not parse adds none.
    void Init(const wxString &applicationId, const wxString &applicationVersion, const wxString &platform,
              const wxString &platformVersion, const wxString &language, const std::string &extraMembers);

    void SetSessionId(const std::string &sessionId) { m_sessionId = sessionId; }
    const std::string &SessionId() const { return m_sessionId; }
    // The last manifest page written held the list's last items.
    bool LastPage() const { return m_lastPage; }
    void SetLastPage(bool last) { m_lastPage = last; }

    void WriteEnvelope(Json::Value &request, int messageId) const;
    // Copies the extra members under the message id, then those under "all", that the request
    // does not have yet.
    void MergeExtraMembers(Json::Value &request, int messageId) const;
    std::string Write(const Json::Value &request) const;

    std::string BuildConnect() const;
    std::string BuildCreateAccount() const;
    std::string BuildUserInfo() const;
    std::string BuildGetFile(int accountId, const wxString &remotePath) const;
    // The next page of the manifest: up to 15 items still in state 0, which move to state 1.
    // target: the remote base folder of the upload.
    std::string BuildTransaction(NLKFileList &list, int accountId, int64_t totalBytes, const wxString &target);
    // page -1: the first page (no "page" member).
    std::string BuildFolderDownload(int page, int accountId, const wxString &remotePath, bool hash) const;
    std::string BuildTransactionClose(int reason) const;
    // One entry of a manifest's "files"; computes a missing digest.
    static void WriteFileEntry(FileItem &item, const wxString &target, Json::Value &entry);

private:
    Json::Value ClientData(int messageId) const;

    int m_clientVersion = 1;
    std::string m_sessionId;
    std::string m_applicationId;
    std::string m_applicationVersion;
    std::string m_platform;
    std::string m_platformVersion;
    std::string m_language;
    bool m_lastPage = false;
    Json::Value m_extraMembers;
    bool m_extraMembersLoaded = false;
};
