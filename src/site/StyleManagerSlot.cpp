/*
 * Passes the core's calls to the theme manager's single instance and keeps no state itself.
 */
#include "site/StyleManagerSlot.h"

#include "foundation/ResultCodes.h"
#include "foundation/StyleRecord.h"
#include "themes/StyleManager.h"

void StyleManagerSlot::Create()
{
    StyleManager::GetInstance();
}

bool StyleManagerSlot::Init(wxString &)
{
    return true;
}

void StyleManagerSlot::Delete()
{
    delete StyleManager::GetInstance();
}

bool StyleManagerSlot::IsStyleValid(const wxString &style, const wxString &baseFolder, const wxString &subFolder)
{
    // Filled only to learn whether the theme can be read, then dropped.
    StyleRecord record;
    return StyleManager::GetInstance()->GetStyle(style, baseFolder, subFolder, record, false) == WL_OK;
}
