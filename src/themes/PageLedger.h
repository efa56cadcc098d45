#pragma once
// What the pages of a kept HTML store were written from, kept in a file beside the store: for
// each page file the digest of its inputs (generator, source document, parameters and the parts of
// the store's files the page reads) and the file it gave (its size and time). A later run whose
// page has the same digest, and whose file is still as it was left, keeps the file instead of
// transforming the page again.
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>

class PageLedger
{
public:
    // Reads the ledger's file for the pages of the output folder; a missing or unreadable file is
    // an empty ledger, and an empty path keeps no ledger at all (every page is written).
    void Load(const wxString &path, const wxString &output);

    // Whether the page file (a name in the output folder) was written from inputs of this digest
    // and is still as it was left; it then counts as made by the run in progress.
    bool Keeps(const wxString &file, const std::string &digest);
    // Notes the page the run wrote from inputs of this digest.
    void Note(const wxString &file, const std::string &digest);
    // Writes the pages of the run, unless the file holds them already.
    bool Save() const;

private:
    struct Entry
    {
        std::string digest; // hexadecimal
        int64_t size = -1;
        int64_t time = 0;
    };

    wxString m_path;
    wxString m_output; // with a trailing separator
    std::map<wxString, Entry> m_old;
    std::map<wxString, Entry> m_run;
};
