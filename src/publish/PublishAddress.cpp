/*
 * Turns a server profile into the job addresses and the display prefix of one publication. Set
 * must run before FolderUrl, which builds on the base address stored there. Without a usable
 * address that base stays empty and Set returns false.
 */
#include "publish/PublishAddress.h"

#include "settings/ServerRecord.h"
#include "settings/TransferProtocol.h"
#include "settings/UrlEscape.h"

bool PublishAddress::Set(ServerRecord &server)
{
    m_baseFolder = server.remoteDir.empty() ? server.GetHomePath() : server.remoteDir;
    // Only a leading "/" goes: SFTP's home "~/" must stay what it is.
    if (m_baseFolder.StartsWith("/"))
        m_baseFolder.Remove(0, 1);
    if (!m_baseFolder.empty() && !m_baseFolder.EndsWith("/"))
        m_baseFolder += "/";
    m_rootUrl = server.GetUrl(m_protocol, wxString());
    m_baseUrl = m_rootUrl.empty() ? wxString() : server.GetUrl(m_protocol, m_baseFolder);
    wxString host = server.Url;
    if (host.EndsWith("/"))
        host.RemoveLast();
    m_displayPrefix = GetProtocolScheme(server.Protocol) + "://" + host + "/" + m_baseFolder;
    return !m_baseUrl.empty();
}

wxString PublishAddress::FolderUrl(const wxString &relativePath) const
{
    const size_t slash = relativePath.rfind('/');
    // For "img/a/b.png" the escaped "img/a/" is appended.
    return slash == wxString::npos ? m_baseUrl : m_baseUrl + EscapeUrlPath(relativePath.substr(0, slash + 1));
}
