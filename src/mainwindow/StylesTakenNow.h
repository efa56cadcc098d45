#pragma once
// The styles (fonts) set on windows just made, taken by the toolkit now.
class wxWindow;

// The toolkit takes a style set on a window (its font, say) only at its next frame, so that a text
// set on a label made a moment ago is measured in the toolkit's default font. A window made while
// its top-level window is shown takes its own and its children's styles now, as it would have by
// the next frame: texts set on it afterwards are measured in their own fonts.
void TakeStylesNow(wxWindow &window);
