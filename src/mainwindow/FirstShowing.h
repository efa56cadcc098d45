#pragma once
// The size a top-level window is laid out at before it is first shown.
class wxTopLevelWindow;

// Lays the window out at the size it is to open at (at least what its menu bar and tool bars
// need), before its first showing. Under a window manager the toolkit realises a frame before it
// knows the frame's borders and would lay it out first at 2 × 1 pixels, which the menu bar and the
// tool bar refuse with a critical complaint each. Does nothing to a window already realised.
void PrepareFirstShowing(wxTopLevelWindow &window);
