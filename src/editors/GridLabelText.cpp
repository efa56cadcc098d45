/*
 * Measures a label in the grid's own label font, whatever font the window has set.
 */
#include "editors/GridLabelText.h"

#include <wx/grid.h>

int EditLabelWidth(const wxGrid &grid, const wxString &text)
{
    const wxFont font = grid.GetLabelFont();
    int width = 0;
    grid.GetTextExtent(text, &width, nullptr, nullptr, nullptr, &font);
    return width + 2 * kEditLabelMargin;
}
