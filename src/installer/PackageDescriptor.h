#pragma once
// What a theme package says of itself in its "descriptor.vtd": the program versions it fits, its
// format version, the themes it carries with the archive folders that hold them, and the folder
// of the image editor's files with the names of the folders they go to.
#include <wx/string.h>

#include <cstddef>
#include <vector>

struct PackageDescriptor
{
    // A larger descriptor is refused before anything is read.
    static constexpr size_t MaxBytes = 1024 * 1024;

    wxString lowestVersion;   // "appversion_major"
    wxString highestVersion;  // "appversion_minor"
    wxString packageVersion = "0.00";
    wxString packName;
    wxString appName;
    wxString imageFolder;                 // "output_pxf_folder"; empty: the package has none
    std::vector<wxString> packs;          // prefix + name of each theme, in order
    std::vector<wxString> themeFolders;   // every "theme_folder" of every theme, in order

    // False unless the bytes are an XML document whose root "root" has "pack" as its first child
    // element. Each value is the text of its element; an element without content leaves the
    // value as it was, except the format version, which then reads "0.00".
    bool Parse(const void *bytes, size_t size);
};
