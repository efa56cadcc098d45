#pragma once
// The plain look of a tool-bar item, shared by the button and the pull-down item: the parent's
// colour, and under the mouse a rounded frame with a highlight line (one pixel inside the top edge
// while pressed, above the bottom edge otherwise).
#include <wx/colour.h>

class wxDC;

namespace PlainLook {
// Background, and the frame when the item is enabled and under the mouse; a split x of 0 or more
// also draws the divider of a pull-down item there.
void DrawFrame(wxDC &dc, const wxColour &background, int width, int height, bool active, bool pressed,
               int splitX = -1);
// The label's colour: grey when disabled, light grey while pressed, black otherwise.
wxColour TextColour(bool enabled, bool pressed);
}
