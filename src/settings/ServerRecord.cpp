/*
 * Holds a server profile's fields and builds its addresses from them. GetUrl checks for a host,
 * obtains credentials through AskCredentials, then joins scheme, credentials, HostAndPort and
 * path; GetAddress uses the same host part but never asks. Credentials the user enters stay in the
 * record, so later calls can reuse them.
 */
#include "settings/ServerRecord.h"

#include "settings/CredentialsPrompt.h"
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"

void ServerRecord::SetData(int idServer, const wxString &serverName, const wxString &url,
                           const wxString &serverUser, const wxString &serverPass, int protocol,
                           bool rememberPassword, const wxString &localDirectory, const wxString &remoteDirectory,
                           int portNumber, const wxString &commentText)
{
    IDServer = idServer;
    ServerName = serverName;
    Url = url;
    ServerUser = serverUser;
    ServerPass = serverPass;
    Protocol = protocol;
    RememberPassword = rememberPassword;
    localDir = localDirectory;
    remoteDir = remoteDirectory;
    // Only a negative port is replaced; 0 is kept as given.
    port = portNumber < 0 ? GetProtocolDefaultPort(protocol) : portNumber;
    comment = commentText;
}

void ServerRecord::GetData(wxString &url, wxString &serverUser, wxString &serverPass, bool &rememberPassword,
                           int &protocol, wxString &localDirectory, wxString &remoteDirectory, int &portNumber,
                           wxString &commentText) const
{
    url = Url;
    serverUser = ServerUser;
    serverPass = ServerPass;
    rememberPassword = RememberPassword;
    protocol = Protocol;
    localDirectory = localDir;
    remoteDirectory = remoteDir;
    portNumber = port;
    commentText = comment;
}

wxString ServerRecord::GetHomePath() const
{
    return Protocol == TP_SFTP ? wxString("~/") : wxString();
}

bool ServerRecord::AskCredentials()
{
    if (HasCredentials())
        return true;
    // The prompt works on copies, so cancelling leaves the record as it was.
    wxString user = ServerUser;
    wxString password;
    if (!CredentialsPrompt::Get().Ask(ServerName, user, password))
        return false;
    // RememberPassword stays as it was; the next call skips the question only if both entered
    // texts are non-empty.
    ServerUser = user;
    ServerPass = password;
    return true;
}

// One trailing slash is dropped before the port is added: "host/" with port 21 gives "host:21/",
// not "host/:21/".
wxString ServerRecord::HostAndPort() const
{
    wxString host = Url;
    if (host.EndsWith("/"))
        host.RemoveLast();
    return host + wxString::Format(":%d/", port);
}

wxString ServerRecord::GetUrl(int &protocol, const wxString &path)
{
    // The host is tested first, so a profile without one never prompts. On this return the
    // caller's protocol is left unchanged.
    if (Url.empty() || !AskCredentials())
        return wxString();
    wxString credentials;
    // Without a user name the whole credentials part is left out, even when a password is set.
    if (!ServerUser.empty())
        credentials = EscapeUrlCredential(ServerUser) + ":" + EscapeUrlCredential(ServerPass) + "@";
    protocol = Protocol;
    // HostAndPort already ends in "/", so the path is appended without another separator.
    return GetProtocolScheme(Protocol) + "://" + credentials + HostAndPort() + EscapeUrlPath(path);
}

wxString ServerRecord::GetAddress() const
{
    return Url.empty() ? wxString() : GetProtocolScheme(Protocol) + "://" + HostAndPort();
}
