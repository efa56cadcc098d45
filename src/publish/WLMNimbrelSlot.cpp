/*
 * Creates, starts and deletes the hosted publisher singleton, lending it the publishing manager's
 * transfer worker.
 */
#include "publish/WLMNimbrelSlot.h"

#include "publish/CWLMFtpWorker.h"
#include "publish/WLMNetManager.h"
#include "publish/WLMNimbrel.h"

void WLMNimbrelSlot::Create()
{
    m_publisher = WLMNimbrel::GetInstance();
}

bool WLMNimbrelSlot::Init(wxString &error)
{
    error.clear();
    if (!m_publisher)
        return false;
    WLMNetManager *manager = WLMNetManager::GetInstance();
    if (manager && manager->IsInitialized())
        m_publisher->Init(manager->GetWorker());
    return true;
}

void WLMNimbrelSlot::Delete()
{
    delete m_publisher;
    // The destructor calls Delete() again; a null pointer makes that harmless.
    m_publisher = nullptr;
}
