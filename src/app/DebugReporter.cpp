/*
 * Extends the toolkit's compressed report with a version element, a separate folder for the zip
 * and a mail started through xdg-email. The constructor makes the folder, DoProcess compresses
 * into it, and the destructor removes it only while m_compressedFile is still empty.
 */
#include "app/DebugReporter.h"

#include "foundation/ProgramLauncher.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <cstdlib>

DebugReporter::DebugReporter(const wxString &productCode, int buildNumber, const wxString &mailbox)
    : m_productCode(productCode), m_buildNumber(buildNumber), m_mailbox(mailbox)
{
    wxString pattern = wxFileName::GetTempDir() + "/wareloom-crash-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs this writable buffer, which afterwards
    // holds the real folder name.
    wxCharBuffer path = pattern.fn_str();
    if (mkdtemp(path.data()))
        m_zipFolder = wxString(path.data(), wxConvFile);
    if (!m_zipFolder.empty())
        SetCompressedFileDirectory(m_zipFolder);
    SetCompressedFileBaseName("crashreport");
}

DebugReporter::~DebugReporter()
{
    // A report that was declined or never compressed leaves no folder behind.
    if (m_compressedFile.empty() && !m_zipFolder.empty())
        wxRmdir(m_zipFolder);
}

void DebugReporter::DoAddCustomContext(wxXmlNode *root)
{
    if (m_productCode.empty())
        return;
    auto *element = new wxXmlNode(wxXML_ELEMENT_NODE, "Progam Version");
    // With product code WLMPRO and build 4296 the text is "WLMPRO 4296".
    element->AddChild(
        new wxXmlNode(wxXML_TEXT_NODE, wxEmptyString, wxString::Format("%s %d", m_productCode, m_buildNumber)));
    root->AddChild(element);
}

bool DebugReporter::DoProcess()
{
    if (m_zipFolder.empty() || !wxDebugReportCompress::DoProcess())
        return false;
    m_compressedFile = GetCompressedFileName();
    const wxString subject = GetReportName() + wxString::Format("/%d - crash report", m_buildNumber);
    // The result of the start goes only into m_sent: the zip exists either way, so the caller can
    // still save it.
    m_sent = ProgramLauncher::Get().Start({"xdg-email", "--subject", subject, "--attach", m_compressedFile, m_mailbox});
    return true;
}
