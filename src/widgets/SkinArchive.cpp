/*
 * Indexes a ZIP file's entries by internal name and decodes single pictures from it on request.
 * One lazily made instance holds the open file, the ZIP stream over it and the entry map, and
 * nothing but Init makes it ready. ListSkinImages searches loosely by substring, while
 * HasSkinImage and LoadSkinImage look up one exact key. Loading moves the shared ZIP stream, so
 * two loads must not overlap.
 */
#include "widgets/SkinArchive.h"

#include "foundation/ArchiveFileStream.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

namespace {
SkinArchive *g_instance = nullptr;

const std::map<wxString, wxBitmapType> &Extensions()
{
    static const std::map<wxString, wxBitmapType> table{
        {"BMP", wxBITMAP_TYPE_BMP}, {"GIF", wxBITMAP_TYPE_GIF}, {"JPEG", wxBITMAP_TYPE_JPEG},
        {"JPG", wxBITMAP_TYPE_JPEG}, {"PNG", wxBITMAP_TYPE_PNG}, {"TGA", wxBITMAP_TYPE_TGA},
        {"XPM", wxBITMAP_TYPE_XPM}, {"ICO", wxBITMAP_TYPE_ICO}};
    return table;
}
}

SkinArchive *SkinArchive::GetInstance()
{
    if (!g_instance)
        g_instance = new SkinArchive;
    return g_instance;
}

void SkinArchive::FreeInstance()
{
    // A later GetInstance builds a fresh object, whose lookups fail until Init succeeds.
    delete g_instance;
    g_instance = nullptr;
}

SkinArchive::~SkinArchive()
{
    Close();
}

void SkinArchive::Close()
{
    m_ready = false;
    m_entries.clear();
    m_order.clear();
    // The ZIP stream reads through a reference to the file stream, so it has to go first.
    m_zip.reset();
    m_file.reset();
    m_entriesRead = 0;
}

bool SkinArchive::Init(const wxString &archivePath, const wxString &folderName)
{
    Close();
    if (!wxFileName::FileExists(archivePath))
        return false;
    wxLogNull quiet;
    auto file = std::make_unique<ArchiveFileStream>(archivePath);
    if (!file->IsOk())
        return false;
    auto zip = std::make_unique<wxZipInputStream>(*file);
    // On a seekable file the entries come from the central directory: nothing is inflated here.
    while (wxZipEntry *entry = zip->GetNextEntry()) {
        std::unique_ptr<wxZipEntry> owned(entry);
        if (owned->IsDir())
            continue;
        const wxString name = owned->GetInternalName();
        // emplace keeps the first of two entries with one name, and m_order then gets no second
        // copy.
        if (m_entries.emplace(name, std::move(owned)).second)
            m_order.push_back(name);
    }
    // A null entry means either the end or a read error; only wxSTREAM_EOF marks a complete
    // directory.
    if (zip->GetLastError() != wxSTREAM_EOF) {
        Close();
        return false;
    }
    m_file = std::move(file);
    m_zip = std::move(zip);
    m_path = archivePath;
    m_folder = folderName;
    m_ready = true;
    return true;
}

bool SkinArchive::ListSkinImages(const wxString &skinName, std::vector<wxString> &names) const
{
    names.clear();
    if (!m_ready)
        return false;
    for (const wxString &internal : m_order) {
        // Matching runs on the native form: on Windows "Skins/Blue/ok.png" is tested as
        // "Skins\Blue\ok.png".
        const wxString native = wxFileName(internal, wxPATH_UNIX).GetFullPath(wxPATH_NATIVE);
        if (native.Contains(skinName) && native.Contains(m_folder))
            names.push_back(internal.AfterLast('/'));
    }
    return true;
}

bool SkinArchive::GetBitmapType(const wxString &fileName, wxBitmapType &type) const
{
    if (!m_ready)
        return false;
    // "ok.Png" gives "PNG"; a name without a dot is looked up whole.
    auto it = Extensions().find(fileName.AfterLast('.').Upper());
    if (it == Extensions().end())
        return false;
    type = it->second;
    return true;
}

bool SkinArchive::HasSkinImage(const wxString &skinName, const wxString &fileName) const
{
    wxBitmapType type;
    return m_ready && m_entries.count(m_folder + "/" + skinName + "/" + fileName) && GetBitmapType(fileName, type);
}

bool SkinArchive::LoadSkinImage(const wxString &skinName, const wxString &fileName, wxBitmap &picture)
{
    picture = wxNullBitmap;
    if (!m_ready)
        return false;
    auto it = m_entries.find(m_folder + "/" + skinName + "/" + fileName);
    wxBitmapType type;
    if (it == m_entries.end() || !GetBitmapType(fileName, type))
        return false;
    wxLogNull quiet;
    if (!m_zip->OpenEntry(*it->second))
        return false;
    ++m_entriesRead;
    std::vector<char> bytes(it->second->GetSize());
    // A short read drops the bytes, so a cut-off picture is never decoded in part.
    if (!bytes.empty() && !m_zip->ReadAll(bytes.data(), bytes.size()))
        bytes.clear();
    m_zip->CloseEntry();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    if (!bytes.empty() && image.LoadFile(in, type))
        picture = wxBitmap(image);
    return true;
}
