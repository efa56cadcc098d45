#pragma once
// The edit labels that the shop settings' grids draw themselves in their label cells.
#include <wx/string.h>

class wxGrid;

// Edit labels are drawn this far in from their cell's top left corner.
constexpr int kEditLabelMargin = 3;

// The width a cell needs to show the text whole in the grid's label font, a margin on either side.
int EditLabelWidth(const wxGrid &grid, const wxString &text);
