#pragma once
// One topic of the shop settings' help pop-ups: caption, the text's pieces (each translated on
// its own, then joined), where it wraps, the size asked (-1 leaves a side to the contents) and the
// link (none while its address is empty).
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

struct HelpTopic
{
    wxString caption;
    std::vector<const char *> pieces;
    int wrapWidth = 550;
    wxSize size = wxDefaultSize;
    wxString linkUrl = wxString();
    wxString linkLabel = wxString();

    // The translated pieces, joined.
    wxString Message() const;
};
