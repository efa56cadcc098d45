#pragma once
// The addresses of one publication, worked out once from the server profile: the base folder the
// store goes to, the job addresses under it, and the same places as shown to the user (never with
// the user name or password the job addresses carry).
#include <wx/string.h>

class ServerRecord;

class PublishAddress
{
public:
    // False when the profile gives no address: no host, or the user refused to give credentials.
    bool Set(ServerRecord &server);

    int Protocol() const { return m_protocol; }
    // The profile's remote folder, or the protocol's home ("~/" for SFTP), without a leading "/".
    const wxString &BaseFolder() const { return m_baseFolder; }
    // The server's first folder, and the base folder; both end in "/".
    const wxString &RootUrl() const { return m_rootUrl; }
    const wxString &BaseUrl() const { return m_baseUrl; }
    // The folder address of a relative "/" path: the base address and the path's folders.
    wxString FolderUrl(const wxString &relativePath) const;
    // scheme "://" host "/" base folder: what a relative path is shown after.
    const wxString &DisplayPrefix() const { return m_displayPrefix; }
    wxString Display(const wxString &relativePath) const { return m_displayPrefix + relativePath; }

    // The last component of a relative "/" path.
    static wxString FileName(const wxString &relativePath) { return relativePath.AfterLast('/'); }

private:
    int m_protocol = 0;
    wxString m_baseFolder;
    wxString m_rootUrl;
    wxString m_baseUrl;
    wxString m_displayPrefix;
};
