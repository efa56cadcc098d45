/*
 * Takes the client through login as a chain in which one reply triggers the next request. A
 * connect reply fills the action and page tables, then asks for user information if a user name is
 * known, or for a new account otherwise. A created account supplies the credentials and leads to
 * the same user information request. That reply ends the chain by storing the accounts and moving
 * the client to the connected state.
 */
#include "publish/NLKSessionHandlers.h"

#include "publish/MessageFactory.h"
#include "publish/NLKJsonParser.h"
#include "publish/Netlocker.h"

bool NLKRespHandler_Connect::CheckFields()
{
    return CheckStatusAndMember("actions", "Missing \"actions\" field.");
}

bool NLKRespHandler_Connect::Handle()
{
    if (ReadError() || !CheckFields())
        return false;
    // Both tables are emptied before filling, so entries from an earlier connect that the server
    // no longer sends can't linger.
    m_owner->ClearActions();
    m_owner->ClearNamedUrls();
    const Json::Value &actions = m_response["actions"];
    if (actions.isArray())
        for (const Json::Value &action : actions)
            m_owner->SetAction(unsigned(NLKJsonParser::Integer(action["id"])),
                               NLKJsonParser::Text(action["url"]).utf8_string());
    // Pages are optional: without an array the table just stays empty and login goes on.
    const Json::Value &urls = m_response["urls"];
    if (urls.isArray())
        for (const Json::Value &url : urls)
            m_owner->SetNamedUrl(NLKJsonParser::Text(url["id"]).utf8_string(),
                                 NLKJsonParser::Text(url["path"]).utf8_string());
    // The reply counts as handled only if the follow-up request could be sent, as login would
    // otherwise stall here.
    if (!m_owner->UserName().empty())
        return m_owner->RequestUserInfo(m_userObject) >= 0;
    return m_owner->Send(m_owner->Factory()->BuildCreateAccount(), MSG_CREATE_ACCOUNT, NLK_CONNECTING,
                         m_userObject, wxString(), 1) >= 0;
}

bool NLKRespHandler_UserInfo::CheckFields()
{
    return CheckStatusAndMember("nimbrel_accounts", "Missing \"nimbrel_accounts\" field.");
}

bool NLKRespHandler_UserInfo::Handle()
{
    if (ReadError() || !CheckFields())
        return false;
    const Json::Value &user = m_response["user_account"];
    // The group id is optional; when it is missing the client keeps the one it has.
    if (user.isObject() && user.isMember("group_id"))
        m_owner->SetGroupId(int(NLKJsonParser::Integer(user["group_id"])));
    const Json::Value &accounts = m_response["nimbrel_accounts"];
    wxString table = "nimbrel_accounts\t";
    // Null means no accounts: the stored ones are cleared and the loop does nothing. With another
    // type the stored accounts stay, and the table holds only its heading.
    if (accounts.isArray() || accounts.isNull()) {
        m_owner->ClearAccounts();
        for (const Json::Value &account : accounts) {
            const int id = int(NLKJsonParser::Integer(account["id"]));
            // Only active accounts are stored with the client, but the row below is written for
            // inactive ones too, so the owner can show their status.
            if (account["status"] == "active")
                m_owner->SetAccount(id, NLKJsonParser::Text(account["slug"]).utf8_string(),
                                    NLKJsonParser::Text(account["publish_url"]).utf8_string(),
                                    NLKJsonParser::Text(account["api_url"]).utf8_string());
            // A row is six fields, each closed by a tab: id, url, status, type, expiry and stream
            // flag. Rows follow each other without a line break, so a reader must count fields. A
            // missing expiry is written as 0, and a stream flag other than "y" as "no_stream".
            table << id << "\t" << NLKJsonParser::Text(account["publish_url"]) << "\t"
                  << NLKJsonParser::Text(account["status"]) << "\t" << NLKJsonParser::Text(account["type"]) << "\t"
                  << (long long)NLKJsonParser::Integer(account["expires_on"]) << "\t"
                  << (account["stream_activated"] == "y" ? "stream" : "no_stream") << "\t";
        }
    }
    m_resultText = m_owner->FullAccountReply() ? Compact(m_response) : table;
    // The comparison relies on the order of the state values. A client already between
    // NLK_CONNECTED and NLK_TRANSACTION keeps its state, so refreshing the accounts during a
    // transaction does not throw it back.
    if (m_owner->State() < NLK_CONNECTED || m_owner->State() > NLK_TRANSACTION)
        m_owner->SetState(NLK_CONNECTED);
    return true;
}

bool NLKRespHandler_CreateAccount::CheckFields()
{
    if (!CheckStatus())
        return false;
    // Both members are required, and the same text reports either one missing.
    if (!Has("user_account") || !Has("nimbrel_account")) {
        m_errorText = "Missing \"account\" field.";
        return false;
    }
    return true;
}

bool NLKRespHandler_CreateAccount::Handle()
{
    if (ReadError() || !CheckFields())
        return false;
    if (!Succeeded()) {
        m_errorText = "Can't create (more) account(s).";
        return false;
    }
    const Json::Value &user = m_response["user_account"];
    // The credentials are stored before the result text reads the user name back and before the
    // next request is built.
    m_owner->SetCredentials(NLKJsonParser::Text(user["email_address"]), NLKJsonParser::Text(user["password"]));
    // The new password stays with the client: the result names the account only.
    m_resultText = "user_account\t" + m_owner->UserName();
    return m_owner->Send(m_owner->Factory()->BuildUserInfo(), MSG_USER_INFO, NLK_CONNECTING, m_userObject,
                         wxString(), 1) > 0;
}
