#pragma once
// Where the keys typed into a top-level window go.
class wxTopLevelWindow;

// Leaves the window without a keyboard focus when the focus is inside a part of it that is not
// shown (a hidden pane, a notebook page not in front). Selecting a notebook page hands that page
// the focus even when the notebook itself is hidden; a key typed then is sent to a widget never
// realised, which the toolkit refuses with a critical complaint, and the key is lost.
void TakeFocusOffHiddenWidgets(wxTopLevelWindow &window);
