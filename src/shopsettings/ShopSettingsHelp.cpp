/*
 * Joins a help text from pieces translated one by one, adding no separators.
 */
#include "shopsettings/ShopSettingsHelp.h"

#include <wx/intl.h>

wxString HelpTopic::Message() const
{
    wxString text;
    for (const char *piece : pieces)
        text += wxGetTranslation(piece);
    return text;
}
