/*
 * Translates between quantity modes and their displayed words, with the position in one list
 * serving as the mode.
 */
#include "views/QuantityModeLabels.h"

#include "foundation/Vocabulary.h"

#include <wx/intl.h>

std::vector<wxString> QuantityModeLabels()
{
    // The order is the mapping: moving an entry would change which mode its words stand for.
    return {_("Use Default"), _("Use Range"), _("Let Buyer Choose")};
}

wxString QuantityModeLabel(int mode)
{
    const std::vector<wxString> labels = QuantityModeLabels();
    return mode >= 0 && size_t(mode) < labels.size() ? labels[size_t(mode)] : wxString();
}

int QuantityModeFromCell(const wxString &text)
{
    const std::vector<wxString> labels = QuantityModeLabels();
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == text)
            return int(i);
    // Text matching none of the words is tried as a stored code.
    return QuantityModeFromText(text);
}
