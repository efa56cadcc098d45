#pragma once
// Turns the program option that keeps a blank product row in every category on or off, leaving
// the other general options as they are.
#include "settings/ConfigWLM.h"

inline void SetAutogeneration(bool on)
{
    bool autogeneration, loadLast, autoSave;
    int millis;
    wxString skin, language, dictionary;
    ConfigWLM *config = ConfigWLM::GetInstance();
    config->GetGeneralOptions(autogeneration, loadLast, autoSave, millis, skin, language, dictionary);
    config->SetGeneralOptions(on, loadLast, autoSave, millis, skin, language, dictionary);
}
