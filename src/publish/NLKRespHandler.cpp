/*
 * Holds the steps that the reply handlers share: taking in a reply, judging its status and error
 * code, and moving list items on. ReadCommonFields must run before the other steps, since it sets
 * the client and the reply they use. Steps that fail return false and leave a reason in the error
 * text. Items are found by id when the reply names them and by job number when the reply answers a
 * transfer.
 */
#include "publish/NLKRespHandler.h"

#include "publish/FileItem.h"
#include "publish/NLKFileList.h"
#include "publish/NLKJsonParser.h"
#include "publish/Netlocker.h"

#include <wx/filename.h>
#include <wx/intl.h>

bool NLKRespHandler::ReadCommonFields(Netlocker *client, const Json::Value &response)
{
    // Handlers are reused, and ReadError takes a leftover error text for a failure, so results of
    // the previous reply must go first.
    m_errorText.clear();
    m_errorCode = 0;
    m_errorDescription.clear();
    m_errorDescriptionLocale.clear();
    m_resultText.clear();
    m_owner = client;
    m_response = response;
    if (!Has("status") || !Has("session_id")) {
        m_errorText = "The message does not contain all expected common fields.";
        return false;
    }
    const Json::Value &session = m_response["session_id"];
    // A session id that is not text is stored as an empty one; only its absence makes the reply
    // fail.
    client->SetSessionId(session.isString() ? session.asString() : std::string());
    return true;
}

bool NLKRespHandler::ReadError()
{
    m_errorCode = Has("error_code") ? int(NLKJsonParser::Integer(m_response["error_code"])) : 0;
    // Code 0 is not enough for a clean result: with an error text already set, this still returns
    // true and reads the descriptions.
    if (m_errorCode == 0 && m_errorText.empty())
        return false;
    m_errorDescription = NLKJsonParser::Text(m_response["error_description"]).utf8_string();
    m_errorDescriptionLocale = NLKJsonParser::Text(m_response["error_description_locale"]).utf8_string();
    return true;
}

bool NLKRespHandler::CheckStatus()
{
    if (Succeeded())
        return true;
    const Json::Value &errors = m_response["errors"];
    // The listed errors are preferred; the general sentence serves only when "errors" is not an
    // array.
    m_errorText = errors.isArray() ? NLKJsonParser::ErrorListText(errors)
                                   : wxString("The message status field reported a failure.");
    return false;
}

bool NLKRespHandler::CheckStatusAndMember(const char *member, const wxString &missingText)
{
    if (!CheckStatus())
        return false;
    if (!Has(member)) {
        m_errorText = missingText;
        return false;
    }
    return true;
}

bool NLKRespHandler::StartUpload(int itemId, const wxString &uploadUrl)
{
    NLKFileList *list = m_owner->FileList();
    FileItem *item = list ? list->FindById(itemId) : nullptr;
    if (!item) {
        m_errorText = wxString::Format("Could not locate file item with id %d in file list.", itemId);
        return false;
    }
    // A folder has no content to transfer, so it is finished at once and leaves the list; its url
    // is not looked at.
    if (item->kind == ItemFolder)
        return RemoveItem(itemId);
    if (uploadUrl.empty()) {
        m_errorText = wxString::Format(_("Upload request for file: \"%s\" failed because target url is empty."),
                                       item->GetPathText());
        return false;
    }
    // A buffer item has no file on disk to look for. For the others this catches a file deleted
    // between listing and upload.
    if (item->kind != ItemBuffer && !item->localPath.FileExists()) {
        m_errorText = wxString::Format(_("Source file: \"%s\" has disappeared since preparing the manifest."),
                                       item->GetPathText());
        return false;
    }
    // A result of 0 means nothing was queued; the error text is passed along for the client to
    // fill.
    return m_owner->QueueUpload(*item, uploadUrl, m_userObject, item->transactionNumber, m_errorText) != 0;
}

bool NLKRespHandler::RemoveItem(int itemId)
{
    NLKFileList *list = m_owner->FileList();
    if (!list || !list->RemoveById(itemId)) {
        m_errorText = wxString::Format("Could not locate file item with id \"%u\" for deletion.", unsigned(itemId));
        return false;
    }
    // The number is counted afresh after the removal instead of being decremented, so it can't
    // drift from the list.
    m_owner->Progress().filesLeft = list->Count(true);
    return true;
}

bool NLKRespHandler::CompleteJob()
{
    // The item is found by the job set with SetJob, so this suits only replies whose job carries a
    // file.
    NLKFileList *list = m_owner->FileList();
    if (!list || !list->RemoveByJob(m_jobNumber)) {
        m_errorText = wxString::Format("Could not locate file item associated with job number \"%u\" for deletion.",
                                       unsigned(m_jobNumber));
        return false;
    }
    m_owner->Progress().filesLeft = list->Count(true);
    m_owner->Progress().currentFile.clear();
    return true;
}

void NLKRespHandler::DescribeItem(const char *action, Json::Value &result)
{
    result["action"] = action;
    NLKFileList *list = m_owner->FileList();
    // The item must still be in the list, so call this before removing it. Without an item the
    // result holds the action alone.
    FileItem *item = list ? list->FindByJob(m_jobNumber) : nullptr;
    if (!item)
        return;
    result["path"] = item->remoteFolder.utf8_string();
    result["name"] = item->GetName().utf8_string();
    result["size"] = Json::Int64(item->GetSize());
    result["date"] = Json::Int64(item->GetModified());
    result["nimbrel_account"] = m_owner->Request().accountId;
}

wxString NLKRespHandler::Compact(const Json::Value &value)
{
    return wxString::FromUTF8(NLKJsonParser::Compact(value));
}
