#pragma once
// A page of this machine as headless Chromium shows it: the document after its scripts ran, with a
// profile of its own and no way off this machine.
#include "support/TempDir.h"

#include <wx/arrstr.h>
#include <wx/utils.h>

// The page's document into dom; false when Chromium could not be run (it is needed).
inline bool ShownByChromium(const wxString &page, wxString &dom)
{
    TempDir profile;
    wxArrayString lines, errors;
    const wxString command = "chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-sync "
                             "--disable-background-networking --disable-component-update --disable-default-apps "
                             "--no-pings --host-resolver-rules=\"MAP * ~NOTFOUND\" --proxy-server=127.0.0.1:9 "
                             "--user-data-dir=" + profile.Path() + " --virtual-time-budget=2000 --dump-dom "
                             "\"file://" + page + "\"";
    if (wxExecute(command, lines, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return false;
    dom.clear();
    for (const wxString &line : lines)
        dom += line + "\n";
    return true;
}
