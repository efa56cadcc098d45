#pragma once
// The tax dialogs' notices and help boxes, asked through the program's prompt.
#include <wx/bitmap.h>
#include <wx/string.h>

// A warning whose message starts with a line break; OK only.
void ShowTaxWarning(const wxString &caption, const wxString &message);
// A yes/no question with the warning picture; true on Yes.
bool AskTaxQuestion(const wxString &message);
// The help text with the link to the article on configuring taxes.
void ShowTaxHelp(const wxString &caption, const wxString &message);
// The small help picture of the dialogs' title lines; a blank one when the archive lacks it, so a
// missing picture never empties a dialog.
wxBitmap TaxHelpPicture();
// A skin picture by name, or a blank one of that size.
wxBitmap SkinPictureOrBlank(const wxString &name, int size = 16);
