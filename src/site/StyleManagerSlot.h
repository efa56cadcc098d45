#pragma once
// The theme manager's place among the core's managers: the core makes and deletes it and asks it
// whether a theme can be used; the start-up initialises it once the main window is shown.
#include "core/CoreSlot.h"

class StyleManagerSlot : public ThemeSlot
{
public:
    void Create() override;
    // The start-up initialises the theme manager itself, after the main window.
    bool Init(wxString &error) override;
    void Delete() override;
    bool IsStyleValid(const wxString &style, const wxString &baseFolder, const wxString &subFolder) override;
};
