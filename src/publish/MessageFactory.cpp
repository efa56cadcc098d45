/*
 * Builds the JSON text of the service's requests. A builder starts an object, lets WriteEnvelope
 * put in the id, version, session and extra members, then assigns its own members and serializes
 * the result. Because its own members come last, they replace extras of the same name. Init must
 * run first to supply the client data, and the session id is read at the moment a request is
 * built. BuildTransaction is the one builder that changes state: it advances the file list and
 * records whether the page was the last.
 */
#include "publish/MessageFactory.h"

#include "publish/NLKFileList.h"
#include "publish/NLKJsonParser.h"


void MessageFactory::Init(const wxString &applicationId, const wxString &applicationVersion,
                          const wxString &platform, const wxString &platformVersion, const wxString &language,
                          const std::string &extraMembers)
{
    m_clientVersion = 1;
    m_applicationId = applicationId.utf8_string();
    m_applicationVersion = applicationVersion.utf8_string();
    m_platform = platform.utf8_string();
    m_platformVersion = platformVersion.utf8_string();
    m_language = language.utf8_string();
    NLKJsonParser parser;
    // A text that parses to something other than an object, such as an array, also counts as not
    // loaded: MergeExtraMembers looks members up by name, which JsonCpp allows only on an object
    // or null.
    m_extraMembersLoaded = parser.ParseText(extraMembers) && parser.Root().isObject();
    m_extraMembers = m_extraMembersLoaded ? parser.Root() : Json::Value();
}

void MessageFactory::WriteEnvelope(Json::Value &request, int messageId) const
{
    request["message_id"] = messageId;
    request["message_version"] = 1;
    // Without a session the member is left out rather than sent empty.
    if (!m_sessionId.empty())
        request["session_id"] = m_sessionId;
    MergeExtraMembers(request, messageId);
}

void MessageFactory::MergeExtraMembers(Json::Value &request, int messageId) const
{
    if (!m_extraMembersLoaded)
        return;
    // The message's own extras come first, so they win over "all": with {"all": {"a": 1},
    // "200000": {"a": 2}} a transaction gets a = 2. The lookup is on a const value, so a missing
    // key yields null and inserts nothing.
    for (const std::string &key : {std::to_string(messageId), std::string("all")}) {
        const Json::Value &extra = m_extraMembers[key];
        if (!extra.isObject())
            continue;
        for (const std::string &name : extra.getMemberNames())
            if (!request.isMember(name))
                request[name] = extra[name];
    }
}

std::string MessageFactory::Write(const Json::Value &request) const
{
    return NLKJsonParser::Compact(request);
}

Json::Value MessageFactory::ClientData(int messageId) const
{
    Json::Value request(Json::objectValue);
    WriteEnvelope(request, messageId);
    request["client_version"] = m_clientVersion;
    request["application_id"] = m_applicationId;
    request["application_version"] = m_applicationVersion;
    request["platform"] = m_platform;
    request["platform_version"] = m_platformVersion;
    request["language"] = m_language;
    return request;
}

std::string MessageFactory::BuildConnect() const
{
    return Write(ClientData(MSG_CONNECT));
}

std::string MessageFactory::BuildCreateAccount() const
{
    return Write(ClientData(MSG_CREATE_ACCOUNT));
}

std::string MessageFactory::BuildUserInfo() const
{
    Json::Value request(Json::objectValue);
    WriteEnvelope(request, MSG_USER_INFO);
    return Write(request);
}

std::string MessageFactory::BuildGetFile(int accountId, const wxString &remotePath) const
{
    Json::Value request(Json::objectValue);
    WriteEnvelope(request, MSG_GET_FILE);
    request["nimbrel_account"] = accountId;
    request["path"] = remotePath.utf8_string();
    return Write(request);
}

// Call it again until LastPage() is true. With 20 unsent items the pages hold 15 and 5; with 30
// they hold 15, 15 and 0, and only the third says "last".
std::string MessageFactory::BuildTransaction(NLKFileList &list, int accountId, int64_t totalBytes,
                                             const wxString &target)
{
    Json::Value request(Json::objectValue);
    WriteEnvelope(request, MSG_TRANSACTION);
    request["nimbrel_account"] = accountId;
    // The total goes out as a JSON string, unlike the numeric "size" of an entry.
    request["bytes_total"] = std::to_string(totalBytes);
    request["application_id"] = m_applicationId;
    // Held until the page is written, so that no other thread can remove an item whose raw pointer
    // is in use here. TakeUnsent locks again, which the recursive mutex permits.
    std::lock_guard<std::recursive_mutex> guard(list.Lock());
    const std::vector<FileItem *> page = list.TakeUnsent(MANIFEST_PAGE_SIZE);
    // An empty page has no "files" member at all.
    if (!page.empty()) {
        Json::Value &files = request["files"] = Json::Value(Json::arrayValue);
        for (FileItem *item : page) {
            WriteFileEntry(*item, target, files.append(Json::Value(Json::objectValue)));
            // NLKFileList::MarkSent later gives the request's job only to taken items that are in
            // state 1.
            item->SetState(1, 0);
        }
    }
    // A full page may have been the last one: the next, empty, page then says so.
    m_lastPage = page.size() < MANIFEST_PAGE_SIZE;
    request["last"] = m_lastPage ? 1 : 0;
    return Write(request);
}

std::string MessageFactory::BuildFolderDownload(int page, int accountId, const wxString &remotePath,
                                                bool hash) const
{
    Json::Value request(Json::objectValue);
    WriteEnvelope(request, MSG_FOLDER_DOWNLOAD);
    request["nimbrel_account"] = accountId;
    if (page != -1)
        request["page"] = page;
    request["hash"] = hash ? 1 : 0;
    request["path"] = remotePath.utf8_string();
    return Write(request);
}

std::string MessageFactory::BuildTransactionClose(int reason) const
{
    Json::Value request(Json::objectValue);
    WriteEnvelope(request, MSG_TRANSACTION_CLOSE);
    request["reason_code"] = reason;
    return Write(request);
}

void MessageFactory::WriteFileEntry(FileItem &item, const wxString &target, Json::Value &entry)
{
    wxString path = target;
    // One trailing slash is dropped and no separator is added: target "www/" with remote folder
    // "/img" gives "www/img".
    if (path.EndsWith("/"))
        path.RemoveLast();
    path += item.remoteFolder;
    entry["id"] = item.id;
    entry["hash"] = item.GetDigest();
    entry["name"] = item.GetName().utf8_string();
    entry["path"] = path.utf8_string();
    entry["archive"] = (item.flags & ITEM_ARCHIVE) ? 1 : 0;
    entry["size"] = Json::Int64(item.GetSize());
    // Only the exact text "0666" counts as writable; empty permissions give 0.
    entry["writable"] = item.permissions == "0666" ? 1 : 0;
    entry["modified"] = Json::Int64(item.GetModified());
    // Memory items go out as "file" too, like any kind that is neither folder nor resource.
    entry["type"] = item.kind == ItemFolder ? "folder" : item.kind == ItemResource ? "resource" : "file";
}
