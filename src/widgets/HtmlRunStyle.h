#pragma once
// The styled runs of an editor's text as the stored HTML subset writes them: a run's range in the
// plain text and the properties its span (and link) tags carry.
#include <wx/string.h>

#include <map>

struct HtmlRunRange
{
    unsigned long start = 0;
    unsigned long end = 0; // exclusive

    // Runs never overlap: they are ordered and found by their start.
    bool operator<(const HtmlRunRange &other) const { return start < other.start; }
};

struct HtmlRunStyle
{
    enum Property { Bold = 1, Italic = 2, Underline = 4, Colour = 8, FontSize = 16, Link = 32 };

    int properties = 0;
    // The colour ("#RRGGBB"), the pixel size in decimal and the link target, under their bits.
    std::map<int, wxString> values;

    void Set(Property property, const wxString &value = wxString())
    {
        properties |= property;
        if (!value.empty())
            values[property] = value;
    }
    bool Has(Property property) const { return (properties & property) != 0; }
    wxString Value(Property property) const
    {
        const auto found = values.find(property);
        return found == values.end() ? wxString() : found->second;
    }
};
