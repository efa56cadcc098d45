#pragma once
// What keeps the hosting service's secrets in place: the origin that credentials may go to, and
// texts with their passwords and session ids blanked for the tracing log and the owner's notices.
#include <wx/string.h>

// Same scheme, host and port (the scheme's default when none is given); case does not count.
bool SameOrigin(const wxString &url, const wxString &otherUrl);
// The text with the values of every "session_id" and "password" member written as "***".
wxString RedactSecrets(const wxString &text);
