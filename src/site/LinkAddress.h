#pragma once
// Which of the owner's web addresses the store's pages may link to. A browser runs a "javascript:"
// or "data:" address in the store's own pages, so only http and https addresses and relative ones
// (no scheme) become links; anything else counts as no address.
#include <wx/string.h>

// True for "http://…", "https://…" (either case) and relative addresses; false for an empty
// address and any other scheme. Control characters are left out before the scheme is read, as
// the store files and browsers leave them out ("java\tscript:" is "javascript:" to a browser).
bool IsLinkAddress(const wxString &address);
