#pragma once
// One server profile as the program handles it: a destination to publish to or fetch from.
#include <wx/string.h>

class ServerRecord
{
public:
    // Sets these fields; a negative port becomes the protocol's default port.
    void SetData(int idServer, const wxString &serverName, const wxString &url, const wxString &serverUser,
                 const wxString &serverPass, int protocol, bool rememberPassword, const wxString &localDir,
                 const wxString &remoteDir, int port, const wxString &comment);
    void GetData(wxString &url, wxString &serverUser, wxString &serverPass, bool &rememberPassword, int &protocol,
                 wxString &localDir, wxString &remoteDir, int &port, wxString &comment) const;

    // The remote folder to use when remoteDir is empty: "~/" for SFTP, empty otherwise.
    wxString GetHomePath() const;
    // Makes sure the profile has its credentials, asking the user (CredentialsPrompt) when the
    // password is not remembered and the user name or password is missing. False when cancelled.
    bool AskCredentials();
    // Whether AskCredentials answers without asking: the password is remembered or both are given.
    bool HasCredentials() const { return RememberPassword || (!ServerPass.empty() && !ServerUser.empty()); }
    // The transfer address: scheme "://" [user ":" password "@"] host ":" port "/" path, with the
    // credentials and the path percent-encoded. Empty when the profile has no host or the user
    // cancelled the question for credentials: no connection is to be made then. The address
    // carries the password: show or log it only through MaskUrlCredentials.
    wxString GetUrl(int &protocol, const wxString &path);
    // The server's address without credentials or path, asking nothing: scheme "://" host ":"
    // port "/". Safe to store and show. Empty when the profile has no host.
    wxString GetAddress() const;

    wxString ServerName;
    wxString Url;
    int port = 21;
    wxString ServerUser;
    wxString ServerPass;
    int Protocol = 0;
    wxString localDir;
    wxString remoteDir;
    int connections = 1;
    wxString comment;
    // Carried along, never stored.
    int Timezone = 0;
    bool ModDateSet = false;
    bool ModDateGet = false;
    int IDProxy = -1;
    bool PassiveMode = false;
    bool RememberPassword = false;
    // The table's row id; negative for a profile not written yet, 0 in an empty record.
    int IDServer = 0;

private:
    wxString HostAndPort() const;
};
