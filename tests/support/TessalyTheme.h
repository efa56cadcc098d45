#pragma once

#include "foundation/DataArchive.h"
#include "foundation/ZipExtractor.h"
#include "site/WebManager.h"

#include <utility>

// Puts the default theme's templates and related files into the generator's current run and makes
// it the run's theme, as the theme step of a whole run would.
inline bool UseTessaly(WebManager &web)
{
    const wxString theme = GetProgramFolder() + "Themes/Pro Themes - 1024px/Tessaly.wlt";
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
