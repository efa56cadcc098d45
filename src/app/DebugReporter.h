#pragma once
// The crash report: the toolkit's compressed debug report with the program's version in its
// context, mailed to the maker's crash-report mailbox through xdg-email. The zip lies in a private
// folder of its own that outlives the report, since the mail program reads it after this returns.
#include <wx/debugrpt.h>

class DebugReporter : public wxDebugReportCompress
{
public:
    DebugReporter(const wxString &productCode, int buildNumber, const wxString &mailbox);
    ~DebugReporter() override;

    // The zip's full path once compressed; empty before.
    const wxString &GetCompressedFile() const { return m_compressedFile; }
    bool WasSent() const { return m_sent; }
    // The folder that holds the zip; empty when it could not be made.
    const wxString &GetZipFolder() const { return m_zipFolder; }

protected:
    void DoAddCustomContext(wxXmlNode *root) override;
    // Compresses, then hands the mail over; false only when compressing failed.
    bool DoProcess() override;

private:
    wxString m_compressedFile;
    bool m_sent = false;
    wxString m_productCode;
    int m_buildNumber;
    wxString m_mailbox;
    wxString m_zipFolder;
};
