#pragma once
// Theme packages a test writes: descriptors made for a version and layout format, and packages
// laid into a themes folder of the test's own.
#include "support/TempDir.h"
#include "support/TestZip.h"

#include <wx/filename.h>

#include <string>
#include <vector>

// A descriptor made for a version and layout format, with more elements inside "basestyle".
inline std::string Descriptor(const std::string &version, const std::string &layout,
                              const std::string &baseStyle = "", const std::string &rootName = "root")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + rootName + "><application><name>Wareloom</name><version>"
           + version + "</version><styler><layoutstyleformatversion>" + layout
           + "</layoutstyleformatversion></styler></application><basestyle>" + baseStyle + "</basestyle></" + rootName
           + ">";
}

// Writes a package below the themes folder ("Base/Sub/Name.wlt") and answers its path.
inline wxString WriteThemePackage(const TempDir &themes, const wxString &relative,
                                  const std::vector<TestZipEntry> &entries)
{
    wxFileName::Mkdir(wxFileName(themes.File(relative)).GetPath(), 0700, wxPATH_MKDIR_FULL);
    return themes.Write(relative, MakeTestZip(entries));
}
