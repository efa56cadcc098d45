#pragma once
// The site generator's place among the core's managers: the program registers it with the core
// (CCore::SetSlot(CoreSlot::Web, ...)), which then creates, initialises and deletes the generator.
#include "core/CoreSlot.h"

class WebManagerSlot : public CoreSlot
{
public:
    void Create() override;
    bool Init(wxString &error) override;
    void Delete() override;
};
