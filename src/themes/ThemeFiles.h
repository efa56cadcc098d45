#pragma once
// A theme's files in a generation run: its page templates, each under its bare file name in the
// template folder where the generators are made from them, and the content of its related folder
// (style sheets, scripts, pictures) at the top of the output folder, beside the pages.
#include "foundation/StyleRecord.h"

#include <wx/string.h>

// The templates a descriptor names, in the order they are copied; empty names are left out (a
// theme need not have a category or static page).
std::vector<wxString> ThemeTemplates(const StyleRecord &style);

// WL_OK, or WL_FAILED with the reason. The package comes from outside: a template name that
// reduces to no file name fails, and the related folder goes through the checked extraction.
int SaveThemeFiles(const StyleRecord &style, const wxString &templateFolder, const wxString &outputFolder,
                   wxString &error);

// The file name an entry name ends in, "/" or "\" between folders.
wxString EntryFileName(const wxString &entryName);
