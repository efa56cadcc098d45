#pragma once
// A copy of the settings file that may leave the machine (a crash report's "Configuration file"):
// the columns that TEncryptedTables/TEncryptedFields list (server and proxy credentials), the
// enciphered rows of TGlobalSettings and the payment credentials among the named settings are
// emptied, and the file is rebuilt so that no freed page keeps an old value.
#include <wx/string.h>

// Writes the copy to target (replacing it); false, leaving no target, when that fails.
bool WriteRedactedSettingsCopy(const wxString &source, const wxString &target);
