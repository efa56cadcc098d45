#pragma once
// The transaction log's password as the published store keeps it: a bcrypt hash in the form PHP's
// password_hash() writes and password_verify() reads ("$2y$10$" and a random salt), never the
// password itself.
#include <wx/string.h>

// The hash of a password given as UTF-8; empty for an empty password, or when no random salt
// can be had.
wxString PasswordHash(const wxString &password);
