#pragma once
// Decides ASCII or binary per file name for jobs in automatic mode. Created switched off with no
// masks, and nothing switches it on: automatic mode resolves to binary.
#include <wx/string.h>

#include <vector>

class CAutoTransferModeManager
{
public:
    // The process-wide manager (made on first use, thread-safe).
    static CAutoTransferModeManager &Get();

    // 0 (ASCII) when a mask matches the name, 1 (binary) otherwise or when switched off.
    int GetTransferMode(const wxString &name) const;
    bool IsAsciiName(const wxString &name) const;

    // Each text holds masks separated by ";" ("*.htm;*.html").
    std::vector<wxString> masks;
    bool enabled = false;
};
