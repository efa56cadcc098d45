#pragma once
// Text extents of grid cells, kept from paint to paint: measuring a text with Pango costs more than
// drawing it, and a grid's paint measures each visible cell's text up to three times. An extent is
// kept per font and per kind of surface (the window painted, or none for a memory picture), whose
// font options may round differently; a change of font or of the window's scale measures anew.
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class GridTextExtents
{
public:
    // The one memo of the interface thread.
    static GridTextExtents &Shared();

    // What dc.GetTextExtent(line) gives; dc's font must be font.
    wxSize LineExtent(const wxDC &dc, const wxFont &font, const wxString &line);
    // What dc.GetMultiLineTextExtent(text) gives; dc's font must be font.
    wxSize BlockExtent(const wxDC &dc, const wxFont &font, const wxString &text);
    // What dc.GetCharHeight() gives; dc's font must be font.
    int CharHeight(const wxDC &dc, const wxFont &font);

    // Extents kept at most, over every font; past it the memo starts afresh.
    static constexpr size_t kMaxTexts = 16384;
    // Fonts and surfaces kept at most; the one used longest ago goes first.
    static constexpr size_t kMaxFonts = 8;

private:
    using Extents = std::unordered_map<wxString, wxSize>;
    struct Measures
    {
        wxFont font;
        const wxWindow *window = nullptr;
        double scale = 1;
        int charHeight = -1;
        Extents lines;
        Extents blocks;
    };

    Measures &For(const wxDC &dc, const wxFont &font);
    // The extent kept of text among the font's extents of that kind, measured when there is none.
    wxSize Kept(Extents Measures::*kind, const wxDC &dc, const wxFont &font, const wxString &text,
                wxSize (*measure)(const wxDC &, const wxString &));
    void MakeRoom();

    std::vector<Measures> m_measures; // the most recently used first
    size_t m_texts = 0;
};
