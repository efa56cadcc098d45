/*
 * Builds result texts for replies about remote files by joining the reply with the request it
 * answers. The request is fetched by job number from the client's pending messages and parsed
 * again, because the results take the account and paths from there. The three actions share one
 * Handle and differ only in what Describe adds.
 */
#include "publish/NLKRemoteHandlers.h"

#include "publish/NLKJsonParser.h"
#include "publish/Netlocker.h"

bool NLKRespHandler_DirListing::CheckFields()
{
    return CheckStatusAndMember("files", "Missing \"files\" field.");
}

bool NLKRespHandler_DirListing::Handle()
{
    if (ReadError() || !CheckFields())
        return false;
    const Json::Value &files = m_response["files"];
    // A null "files" passes as an empty listing; only another type is refused.
    if (!files.isArray() && !files.isNull()) {
        m_errorText = "Missing \"files\" field or the field isn't an array.";
        return false;
    }
    NLKJsonParser request;
    // A request that can't be parsed only leaves the account as the reply had it; the listing is
    // still delivered.
    if (request.Parse(m_owner->GetPendingMessage(m_jobNumber)))
        m_response["nimbrel_account"] = request.Root()["nimbrel_account"];
    m_resultText = Compact(m_response);
    return true;
}

bool NLKRemoteActionHandler::Handle()
{
    // The status check comes first, so a failed status ends here with its error list and the error
    // descriptions are not read.
    if (!CheckFields() || ReadError())
        return false;
    NLKJsonParser request;
    // Without a readable request holding "path" the result text stays empty, yet the reply counts
    // as handled.
    if (request.Parse(m_owner->GetPendingMessage(m_jobNumber)) && request.Root().isMember("path")) {
        Json::Value result(Json::objectValue);
        result["path"] = NLKJsonParser::Text(request.Root()["path"]).utf8_string();
        result["nimbrel_account"] = Json::Int64(NLKJsonParser::Integer(request.Root()["nimbrel_account"]));
        Describe(request.Root(), result);
        m_resultText = Compact(result);
    }
    return true;
}

void NLKRespHandler_Delete::Describe(const Json::Value &, Json::Value &result) const
{
    result["action"] = "delete";
}

void NLKRespHandler_AfterMove::Describe(const Json::Value &request, Json::Value &result) const
{
    result["action"] = "move";
    result["new_path"] = NLKJsonParser::Text(request["new_path"]).utf8_string();
}

void NLKRespHandler_AfterMakeDir::Describe(const Json::Value &request, Json::Value &result) const
{
    result["action"] = "mkdir";
    // "777" stands in only when the request has no "mode" member.
    result["mode"] = request.isMember("mode") ? NLKJsonParser::Text(request["mode"]).utf8_string() : "777";
}
