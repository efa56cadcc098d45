/*
 * Moves files through a transaction according to the server's replies. A manifest reply decides
 * for each file whether it is already done or must be uploaded, and later replies complete items
 * or mark them as failed by job number. Progress figures are refreshed from the list after
 * removals. The close reply reports the final outcome, drops the list and sets the client's next
 * state.
 */
#include "publish/NLKUploadHandlers.h"

#include "publish/NLKFileList.h"
#include "publish/NLKJsonParser.h"
#include "publish/Netlocker.h"

#include <wx/intl.h>

bool NLKRespHandler_Transaction::Handle()
{
    NLKFileList *list = m_owner->FileList();
    if (list && Succeeded()) {
        // The second argument records the outcome for the items sent with this message: 0 for an
        // accepted page, 1 below for a refused one.
        list->CompleteByMessage(m_jobNumber, 0);
        const Json::Value &files = m_response["files"];
        if (files.isArray()) {
            for (const Json::Value &file : files) {
                const int id = int(NLKJsonParser::Integer(file["id"]));
                bool ok;
                // Code 0 means the file needs no upload, so its item is removed. A missing code is
                // not 0 and leads to the upload branch, where an empty url is refused.
                if (NLKJsonParser::IsExactly(file["upload_code"], 0)) {
                    ok = RemoveItem(id);
                    NetlockerProgress &progress = m_owner->Progress();
                    // The position is read after the removal, so the skipped file counts as done;
                    // the current-file figures are zeroed because nothing is being sent.
                    progress.bytesDone = list->GetPositionValue();
                    progress.currentFileBytes = 0;
                    progress.currentFileSize = 0;
                } else {
                    ok = StartUpload(id, NLKJsonParser::Text(file["upload_url"]));
                }
                // A failure marks this one item and the loop goes on, so one bad file doesn't hold
                // up the rest of the page.
                if (!ok)
                    list->SetErrorById(id);
            }
        }
    } else if (list) {
        list->CompleteByMessage(m_jobNumber, 1);
    }
    // The next page goes out even after a refused one, and the handler reports success either way.
    m_owner->SendNextManifestPage(m_userObject);
    return true;
}

bool NLKRespHandler_Upload::CheckFields()
{
    if (!CheckStatus())
        return false;
    // A missing or unreadable code becomes -1 and is refused with the out-of-range ones. Only 0
    // (nothing to send) and 1 (upload wanted) pass.
    const int64_t code = Has("upload_code") ? NLKJsonParser::Integer(m_response["upload_code"], -1) : -1;
    if (code < 0 || code > 1) {
        m_errorText = "Missing \"upload_code\" field or code is outof range.";
        return false;
    }
    if (code == 1 && !Has("upload_url")) {
        m_errorText = "Missing \"upload_url\" field.";
        return false;
    }
    return true;
}

bool NLKRespHandler_Upload::Handle()
{
    if (!CheckFields() || ReadError())
        return false;
    // Code 0 finishes the item that this job carries; code 1 starts an upload for the item whose
    // id the reply names.
    if (NLKJsonParser::Integer(m_response["upload_code"]) == 0)
        return CompleteJob();
    return StartUpload(int(NLKJsonParser::Integer(m_response["id"])), NLKJsonParser::Text(m_response["upload_url"]));
}

bool NLKRespHandler_AfterUpload::CheckFields()
{
    if (!CheckStatus())
        return false;
    if (!Has("file")) {
        m_errorText = "Missing \"file\" field.";
        return false;
    }
    if (!Has("error_code")) {
        m_errorText = "Missing \"error_code\" field.";
        return false;
    }
    return true;
}

bool NLKRespHandler_AfterUpload::Handle()
{
    Json::Value result(Json::objectValue);
    // The description is taken first because a success removes the item further down, after which
    // the job no longer leads to it.
    DescribeItem("add", result);
    NLKFileList *list = m_owner->FileList();
    // Only the success code itself accepts the file: another number, one beyond 32 bits, a text
    // or nothing at all is a refusal.
    const Json::Value &codeValue = m_response["error_code"];
    if (!Succeeded() || !NLKJsonParser::IsExactly(codeValue, 0)) {
        // The list needs a non-zero code to mark an error. A code of 12 stays 12, while a failed
        // status with code 0, a text "7" or 5000000000 becomes -1.
        const int code = codeValue.isInt() && codeValue.asInt() != 0 ? codeValue.asInt() : -1;
        // The item stays in the list, in error: it is not sent again in this transaction.
        if (list)
            list->SetErrorByJob(m_jobNumber, code);
        result["status"] = "failed";
        // The owner gets the server's value unchanged, not the -1 that the list may have received.
        result["error_code"] = codeValue;
    } else {
        result["status"] = "success";
        if (!list || !list->RemoveByJob(m_jobNumber)) {
            m_errorText = wxString::Format("Could not locate file item associated with job number \"%u\" for "
                                           "deletion.",
                                           unsigned(m_jobNumber));
            m_resultText = Compact(result);
            return false;
        }
    }
    m_resultText = Compact(result);
    if (list)
        m_owner->Progress().filesLeft = list->Count(true);
    // Cleared after a refusal too, since this transfer is over either way.
    m_owner->Progress().currentFile.clear();
    return true;
}

bool NLKRespHandler_TransactionClose::Handle()
{
    // Kept for the state change at the end: an acknowledged close leads to NLK_READY even if the
    // transaction failed, a refused one to NLK_IDLE.
    const bool acknowledged = Succeeded();
    // An acknowledged close is a success only when the transaction was complete: the close of
    // one that failed or was cancelled is acknowledged too.
    if (!acknowledged)
        m_owner->Fatal(FATAL_REFUSED, m_jobNumber, _("Transaction could not be closed as requested."));
    else if (m_owner->ClosedComplete())
        m_owner->Fatal(FATAL_CLOSED_COMPLETE, m_jobNumber, _("Transaction close request acknowledged."));
    else
        m_owner->Fatal(FATAL_UNFINISHED, m_jobNumber, m_owner->FailureText());
    // The list goes only after the outcome has been reported, and before the state changes.
    m_owner->DeleteFileList();
    m_owner->SetState(acknowledged ? NLK_READY : NLK_IDLE);
    return true;
}
