#pragma once
// The hosting-service publisher as the core sees it (CCore::SetSlot(CoreSlot::Nimbrel, ...)): it
// starts on the publishing manager's transfer worker, so the publishing manager's slot comes first.
#include "core/CoreSlot.h"

class WLMNimbrel;

class WLMNimbrelSlot : public CoreSlot
{
public:
    ~WLMNimbrelSlot() override { Delete(); }

    void Create() override;
    // Without an initialised publishing manager the publisher stays off, which is no failure.
    bool Init(wxString &error) override;
    void Delete() override;

private:
    WLMNimbrel *m_publisher = nullptr;
};
