#pragma once
// A manager of a library above the core: the theme manager, the site generator, the FTP publishing
// manager, the spell checker and the hosting-service client. Those libraries link the core, so the
// core reaches their managers only through a slot that the program registers at start-up
// (CCore::SetSlot); tests register fakes.
#include <wx/string.h>

class CoreSlot
{
public:
    enum Kind { Themes, Web, Net, Spell, Nimbrel, KindCount };

    virtual ~CoreSlot() = default;

    // Makes the manager's instance when it does not exist yet; nothing is initialised.
    virtual void Create() = 0;
    // Initialises the instance; false with the manager's own reason in error (may stay empty).
    virtual bool Init(wxString &error) = 0;
    // Deletes the instance when there is one and empties its accessor's pointer.
    virtual void Delete() = 0;
};

// The theme manager's slot also answers whether a theme can be used.
class ThemeSlot : public CoreSlot
{
public:
    // True when the theme is found under the base and sub folders and its descriptor reads.
    virtual bool IsStyleValid(const wxString &style, const wxString &baseFolder, const wxString &subFolder) = 0;
};
