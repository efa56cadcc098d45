/*
 * Splits each mask text at semicolons and compares the masks in turn with a file's bare name; a
 * hit gives mode 0, a miss 1.
 */
#include "transfer/CAutoTransferModeManager.h"

#include "foundation/TraceLog.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

CAutoTransferModeManager &CAutoTransferModeManager::Get()
{
    static CAutoTransferModeManager manager;
    return manager;
}

int CAutoTransferModeManager::GetTransferMode(const wxString &name) const
{
    if (enabled && IsAsciiName(name)) {
        WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("File: %s. Will be transferred using the mode ASCII", name));
        return 0;
    }
    WL_TRACE_WRITE(TS_VERBOSE, wxString::Format("File: %s. Will be transferred using the mode Binary", name));
    return 1;
}

bool CAutoTransferModeManager::IsAsciiName(const wxString &name) const
{
    // Only the name is lowered, so masks must be in lower case to match.
    const wxString full = wxFileName(name).GetFullName().Lower();
    // Both cut at the last dot: archive.tar.gz gives archive.tar and gz, so *.gz matches and
    // *.tar.gz does not.
    const wxString stem = full.BeforeLast('.');
    const wxString extension = full.AfterLast('.');
    for (const wxString &text : masks) {
        wxStringTokenizer tokens(text, ";");
        while (tokens.HasMoreTokens()) {
            const wxString mask = tokens.GetNextToken();
            if (mask == full || mask == stem + ".*" || mask == "*." + extension || mask == "*.*")
                return true;
        }
    }
    return false;
}
