#pragma once
// Reads skin pictures out of the data archive: "<folder>/<skin>/<file>" entries of a ZIP file.
// The archive's directory is read once by Init and kept; each picture is one entry read and
// decoded. The toolkit's virtual file system is not used, so the handlers that other code
// registered there stay as they are.
#include <wx/bitmap.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

class wxFFileInputStream;
class wxZipEntry;
class wxZipInputStream;

class SkinArchive
{
public:
    static SkinArchive *GetInstance();
    static void FreeInstance();
    ~SkinArchive();

    // False, with nothing stored, when no file exists at the path or it is no ZIP file.
    bool Init(const wxString &archivePath, const wxString &folderName);
    // The file names of every file entry whose path holds both the skin name and the skins folder
    // (plain, case-sensitive substring tests), each the part after the entry's last "/".
    bool ListSkinImages(const wxString &skinName, std::vector<wxString> &names) const;
    // The format for the file's extension (any case); false for an extension outside the table.
    bool GetBitmapType(const wxString &fileName, wxBitmapType &type) const;
    // Whether LoadSkinImage would find "<folder>/<skin>/<file>" and know its format; reads nothing.
    bool HasSkinImage(const wxString &skinName, const wxString &fileName) const;
    // Reads "<folder>/<skin>/<file>". False when the entry is missing or its extension unknown;
    // true otherwise, with an empty picture when the bytes do not decode.
    bool LoadSkinImage(const wxString &skinName, const wxString &fileName, wxBitmap &picture);

    // Entries read since Init: what a skin change costs.
    size_t EntriesRead() const { return m_entriesRead; }

private:
    SkinArchive() = default;
    void Close();

    bool m_ready = false;
    wxString m_path;
    wxString m_folder;
    std::unique_ptr<wxFFileInputStream> m_file;
    std::unique_ptr<wxZipInputStream> m_zip;
    // File entries by internal name ("/" separated), in archive order for listing.
    std::map<wxString, std::unique_ptr<wxZipEntry>> m_entries;
    std::vector<wxString> m_order;
    size_t m_entriesRead = 0;
};
