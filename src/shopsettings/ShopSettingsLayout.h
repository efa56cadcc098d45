#pragma once
// Pieces every page of the shop settings dialog lays out alike.
#include <wx/font.h>
#include <wx/string.h>

#include <utility>
#include <vector>

class CShopSettings;
class WarningDialog;
class wxBitmapButton;
class wxSizer;
class wxStaticText;
class wxWindow;

// Tahoma 8 points bold: the headings.
wxFont HeadingFont();
// Tahoma 7 points: the character counters.
wxFont SmallFont();
// A heading row: the bold title, a line that takes the rest of the row and, when help is given,
// a help button stored there. The title is noted with its text for relabelling.
wxSizer *MakeHeading(wxWindow *parent, const wxString &title, wxBitmapButton **help, CShopSettings &dialog,
                     std::vector<std::pair<wxStaticText *, const char *>> &relabels, const char *text);
// A question or notice of the pages: the main window's skin picture of that name, Yes and No or
// OK alone, no Cancel button.
void SetUpPrompt(WarningDialog &prompt, const wxString &picture, bool yesNo);
