#pragma once
// How the settings store asks for the user name and password of a server before a connection.
// The program installs one that shows the credentials dialog; tests install scripted ones.
#include <wx/string.h>

class CredentialsPrompt
{
public:
    virtual ~CredentialsPrompt() = default;
    // Asks for the credentials of the server shown as serverName; user and password come in with
    // what is known and go out with the answer. False when the user cancelled.
    virtual bool Ask(const wxString &serverName, wxString &user, wxString &password) = 0;

    // The installed prompt; before one is installed, a quiet prompt cancels every question.
    static CredentialsPrompt &Get();
    // Installs a prompt (not owned) and answers the one it replaces; nullptr restores the quiet one.
    static CredentialsPrompt *Set(CredentialsPrompt *prompt);
};
