#pragma once
// The spell checker's place among the core's managers: the program registers it with the core
// (CCore::SetSlot(CoreSlot::Spell, ...)), which then creates, initialises and deletes the service.
#include "core/CoreSlot.h"

class SpellCheckerSlot : public CoreSlot
{
public:
    void Create() override;
    bool Init(wxString &error) override;
    void Delete() override;
};
