/*
 * Paints the frame of a tool-bar item from three fixed colours and two highlight colours derived
 * from them once at start-up, and picks the label colour to go with it.
 */
#include "widgets/PlainLook.h"

#include <wx/dc.h>

#include <cstdlib>

namespace {
const wxColour kOutline(159, 159, 159);
const wxColour kHoverFill(243, 243, 236);
const wxColour kPressedFill(226, 225, 217);

// The highlight line: the outline plus two thirds of the fill's distance from it, per channel.
wxColour LineColour(const wxColour &fill)
{
    // For the hover fill, red is 159 + int(84 / 1.5) = 215 and blue is 159 + int(77 / 1.5) = 210.
    auto channel = [](int outline, int f) { return static_cast<unsigned char>((outline + int(std::abs(f - outline) / 1.5)) % 256); };
    return wxColour(channel(kOutline.Red(), fill.Red()), channel(kOutline.Green(), fill.Green()),
                    channel(kOutline.Blue(), fill.Blue()));
}

// Must stay below the outline and fill colours: constants in one source file are initialised in
// the order they are written.
const wxColour kHoverLine = LineColour(kHoverFill);
const wxColour kPressedLine = LineColour(kPressedFill);
}

void PlainLook::DrawFrame(wxDC &dc, const wxColour &background, int width, int height, bool active, bool pressed,
                          int splitX)
{
    // Painted in every state, so an item the mouse has left loses its earlier frame.
    dc.SetBrush(wxBrush(background));
    dc.SetPen(wxPen(background, 1));
    dc.DrawRectangle(0, 0, width, height);
    if (!active)
        return;
    dc.SetPen(wxPen(kOutline, 1));
    dc.SetBrush(wxBrush(pressed ? kPressedFill : kHoverFill));
    dc.DrawRoundedRectangle(0, 0, width, height, 5);
    if (splitX >= 0)
        dc.DrawLine(splitX, 0, splitX, height);
    dc.SetPen(wxPen(pressed ? kPressedLine : kHoverLine, 1));
    const int row = pressed ? 1 : height - 2;
    dc.DrawLine(4, row, width - 4, row);
}

wxColour PlainLook::TextColour(bool enabled, bool pressed)
{
    if (!enabled)
        return wxColour(128, 128, 128);
    return pressed ? wxColour(192, 192, 192) : *wxBLACK;
}
