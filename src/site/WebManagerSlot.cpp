/*
 * Passes the core's create, initialise and delete calls on to the one WebManager, and turns its
 * result code into a bool plus error text.
 */
#include "site/WebManagerSlot.h"

#include "foundation/ResultCodes.h"
#include "site/WebManager.h"

void WebManagerSlot::Create()
{
    WebManager::GetInstance();
}

bool WebManagerSlot::Init(wxString &error)
{
    WebManager *web = WebManager::GetInstance();
    if (web->Init() == WL_OK)
        return true;
    error = web->GetLastError();
    return false;
}

void WebManagerSlot::Delete()
{
    delete WebManager::GetInstance();
}
