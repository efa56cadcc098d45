#pragma once
// Compares the pictures that menu items and tools carry with the pictures they were meant to take:
// those of the data archive's "StaticImages" folder or of the window's skin.
#include "foundation/DataArchive.h"
#include "mainwindow/CInterfaz.h"
#include "site/WebManager.h"
#include "support/EnvVar.h"
#include "support/TempDir.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <memory>

inline bool SamePicture(const wxBitmap &shown, const wxBitmap &expected)
{
    if (!shown.IsOk() || !expected.IsOk())
        return shown.IsOk() == expected.IsOk();
    const wxImage a = shown.ConvertToImage(), b = expected.ConvertToImage();
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3, b.GetData());
}

// A picture of the window: "skin:" before the name takes the skin's, else the archive's static one;
// null or "" for none.
inline wxBitmap ExpectedPicture(const CInterfaz &window, const char *name)
{
    if (!name || !*name)
        return wxBitmap();
    const wxString text(name);
    wxBitmap picture;
    if (text.StartsWith("skin:")) {
        window.GetSkinBitmap(text.Mid(5), picture);
        return picture;
    }
    wxImage image;
    if (LoadImageFromArchive(GetDataArchivePath(), "StaticImages/" + text, wxBITMAP_TYPE_PNG, image))
        picture = wxBitmap(image);
    return picture;
}

// Installed web browsers as desktop entries in a data folder of the test's own; the names are
// those the web manager then lists, in this order.
class InstalledBrowsers
{
public:
    InstalledBrowsers(const wxString &dataHome, const std::vector<wxString> &names)
    {
        wxFileName::Mkdir(dataHome + "/applications", 0755, wxPATH_MKDIR_FULL);
        char letter = 'a';
        for (const wxString &name : names) {
            wxFFile file(dataHome + "/applications/" + wxString(letter++, 2) + ".desktop", "w");
            file.Write("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=browser %u\nIcon=" + name +
                       "\nCategories=Network;WebBrowser;\n");
        }
        // Only while the list is read: the icon theme lies in the system's data folders.
        TempDir system;
        EnvVar dirs("XDG_DATA_DIRS", system.Path());
        WebManager::GetInstance()->InitBrowsers();
    }
    ~InstalledBrowsers() { delete WebManager::GetInstance(); }
};
