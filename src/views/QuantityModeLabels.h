// The products grid's words for a product's quantity mode: the choices the product panel offers,
// where the project file and the CSV keep the stored codes.
#pragma once

#include <wx/string.h>

#include <vector>

// The words of modes 0 to 2 in this order.
std::vector<wxString> QuantityModeLabels();
// The words of a mode; the empty text for any other mode.
wxString QuantityModeLabel(int mode);
// The mode that a cell's text names, by its words or by the stored code; -1 for any other text.
int QuantityModeFromCell(const wxString &text);
