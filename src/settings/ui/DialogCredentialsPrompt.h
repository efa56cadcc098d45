#pragma once
// The program's way of asking for a server's credentials: the modal credentials dialog.
#include "settings/CredentialsPrompt.h"

class DialogCredentialsPrompt : public CredentialsPrompt
{
public:
    bool Ask(const wxString &serverName, wxString &user, wxString &password) override;
};
