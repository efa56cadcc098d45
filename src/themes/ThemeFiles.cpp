/*
 * Copies what a generation run needs out of a theme package. SaveThemeFiles takes the entries
 * ThemeTemplates lists, cuts each to its last part with EntryFileName and unpacks it into the
 * template folder, then unpacks the related folder into the output folder. The first failure ends
 * the work, and files written until then stay.
 */
#include "themes/ThemeFiles.h"

#include "foundation/DataArchive.h"
#include "foundation/ResultCodes.h"
#include "foundation/ZipExtractor.h"

#include <wx/filename.h>

std::vector<wxString> ThemeTemplates(const StyleRecord &style)
{
    std::vector<wxString> names;
    for (const wxString *name : {&style.group, &style.detail, &style.home, &style.ppdetail, &style.ppfinal,
                                 &style.cart, &style.categorypage, &style.staticpage})
        if (!name->empty())
            names.push_back(*name);
    return names;
}

wxString EntryFileName(const wxString &entryName)
{
    // "xsl\shop.xslt" gives "shop.xslt", a name without folders comes back whole, and "xsl/" gives
    // an empty name, which SaveThemeFiles refuses.
    wxString name = entryName;
    name.Replace("\\", "/");
    return name.AfterLast('/');
}

int SaveThemeFiles(const StyleRecord &style, const wxString &templateFolder, const wxString &outputFolder,
                   wxString &error)
{
    const wxString folder = wxFileName::DirName(templateFolder).GetPathWithSep();
    for (const wxString &entry : ThemeTemplates(style)) {
        const wxString file = EntryFileName(entry);
        if (file.empty() || file == "." || file == ".."
            || DecompressFileZippedToFile(style.stylepath, entry, folder + file) != WL_OK) {
            error = "The xslt template file couldn't be saved: " + entry;
            return WL_FAILED;
        }
    }
    if (!style.relatedzip.empty() && !DecompressArchiveFolder(style.stylepath, style.relatedzip, outputFolder, false)) {
        error = "The related folder couldn't be extracted: " + style.relatedzip;
        return WL_FAILED;
    }
    return WL_OK;
}
