#pragma once
// What an installed program gives a generation run: the default theme, which a new project names,
// and the interface language that the main window sets at start-up.
#include "foundation/DataArchive.h"
#include "foundation/LanguageManager.h"
#include "foundation/ZipExtractor.h"
#include "site/WebManager.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <utility>

// The default theme's package as the build lays it beside the program.
inline wxString TessalyPackage()
{
    return GetProgramFolder() + "Themes/Pro Themes - 1024px/Tessaly.wlt";
}

// Lays the default theme into a themes folder where a new project finds it by name.
inline bool InstallTessaly(const wxString &themesFolder)
{
    const wxString base = themesFolder + "/Pro Themes - 1024px";
    return wxFileName::Mkdir(base, 0700, wxPATH_MKDIR_FULL) && wxCopyFile(TessalyPackage(), base + "/Tessaly.wlt");
}

// The interface language as the main window starts it; the server store's language step reads it.
inline bool StartInterfaceLanguage(const wxString &language = "English")
{
    return CLanguageManager::GetInstance()->Init(GetProgramFolder() + "Languages", language, {}) == 0;
}

// Puts the default theme's templates and related files into the generator's current run and makes
// it the run's theme, as the theme step of a whole run would.
inline bool UseTessaly(WebManager &web)
{
    const wxString theme = TessalyPackage();
    if (!DecompressArchiveFolder(theme, "templates", web.GetPaths().templates, false) ||
        !DecompressArchiveFolder(theme, "related", web.GetPaths().files, false))
        return false;
    StyleRecord style;
    for (auto [field, name] : {std::pair{&StyleRecord::home, "home"}, {&StyleRecord::group, "group"},
                               {&StyleRecord::detail, "detail"}, {&StyleRecord::cart, "cart"},
                               {&StyleRecord::categorypage, "categorypage"}, {&StyleRecord::staticpage, "staticpage"},
                               {&StyleRecord::ppdetail, "ppdetail"}, {&StyleRecord::ppfinal, "ppfinal"}})
        style.*field = wxString("templates/") + name + ".xhtml";
    web.SetStyle(style);
    return true;
}
