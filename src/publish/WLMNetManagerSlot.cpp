#include "publish/WLMNetManagerSlot.h"

#include "publish/WLMNetManager.h"

void WLMNetManagerSlot::Create()
{
    m_manager = WLMNetManager::GetInstance();
}

bool WLMNetManagerSlot::Init(wxString &error)
{
    error.clear();
    return m_manager && m_manager->Init();
}

void WLMNetManagerSlot::Delete()
{
    // The destructor ends the worker's threads and empties the accessor.
    delete m_manager;
    m_manager = nullptr;
}
