#pragma once
// Keeps secrets that project files carry (payment credentials, the server store's password) out
// of the file in clear: each is sealed with AES-256-GCM under a random key of the user's own,
// kept in a 0600 file of the user's configuration folder. Another user, or the same user on
// another machine, cannot open them; the project then loads without them.
#include <wx/string.h>

#include <string>

class UserSecretBox
{
public:
    // The sealed form: the version prefix, then base64 of nonce, cipher text and tag. The empty
    // text stays empty. False when no key could be read or made (nothing may then be written).
    static bool Seal(const wxString &plain, wxString &sealed);
    // Whether a stored text is in the sealed form (else it is an older plain or scrambled form).
    static bool IsSealed(const wxString &stored);
    // False, with plain emptied, when the text was sealed under another key or is damaged.
    static bool Open(const wxString &sealed, wxString &plain);

    // The key file in the user's configuration folder.
    static wxString KeyPath();

private:
    // The user's key, made on first use; empty when it can be neither read nor made.
    static std::string Key();
};
