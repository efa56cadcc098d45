#pragma once
// The handling of one kind of reply of the hosting service. The client keeps one object per reply
// id, resets it with each reply (ReadCommonFields) and asks it to handle the reply; the handler
// checks the members it needs, changes the client's tables, list and state, may send the next
// request, and leaves a result text for the owner and an error text for the client's report.
// Runs on the client's thread, under the client's lock.
#include <json/json.h>

#include <wx/string.h>

#include <cstdint>
#include <string>

class Netlocker;

class NLKRespHandler
{
public:
    virtual ~NLKRespHandler() = default;

    void SetJob(int jobNumber, int32_t userObject)
    {
        m_jobNumber = jobNumber;
        m_userObject = userObject;
    }
    // Resets the handler for a reply; false (with the error text) without "status" or
    // "session_id". Stores the session id with the client.
    bool ReadCommonFields(Netlocker *client, const Json::Value &response);
    virtual bool Handle() = 0;
    virtual wxString GetResult() const { return m_resultText; }
    virtual bool CheckFields() = 0;

    // errorCode := "error_code"; true (with the descriptions) when it is not 0, or an error text
    // is already there.
    bool ReadError();
    // True when "status" is "success"; otherwise the error list (or a general text) becomes the
    // error text.
    bool CheckStatus();

    const wxString &ErrorText() const { return m_errorText; }
    int ErrorCode() const { return m_errorCode; }
    const std::string &ErrorDescription() const { return m_errorDescription; }
    const std::string &ErrorDescriptionLocale() const { return m_errorDescriptionLocale; }

protected:
    bool Has(const char *member) const { return m_response.isObject() && m_response.isMember(member); }
    bool Succeeded() const { return m_response["status"] == "success"; }
    // CheckStatus, then each member present (or the text as the error).
    bool CheckStatusAndMember(const char *member, const wxString &missingText);
    bool StartUpload(int itemId, const wxString &uploadUrl);
    bool RemoveItem(int itemId);
    bool CompleteJob();
    // action, remote folder, name, size, time and account of the item that the job carries.
    void DescribeItem(const char *action, Json::Value &result);
    // The compact JSON text of a value, as wide text.
    static wxString Compact(const Json::Value &value);

    Json::Value m_response;
    int m_errorCode = 0;
    std::string m_errorDescription;
    std::string m_errorDescriptionLocale;
    wxString m_errorText;
    Netlocker *m_owner = nullptr;
    int m_jobNumber = 0;
    int32_t m_userObject = 0;
    wxString m_resultText;
};
