#pragma once
// The publishing manager as the core sees it: the program registers this slot at start-up
// (CCore::SetSlot(CoreSlot::Net, ...)), so that the core makes, starts and ends the manager with
// the others without linking the publishing library.
#include "core/CoreSlot.h"

class WLMNetManager;

class WLMNetManagerSlot : public CoreSlot
{
public:
    ~WLMNetManagerSlot() override { Delete(); }

    void Create() override;
    // Makes the transfer worker; the manager gives no reason when it cannot.
    bool Init(wxString &error) override;
    void Delete() override;

private:
    WLMNetManager *m_manager = nullptr;
};
