/*
 * Keeps measured text sizes in one shared list, with an entry per font, window and scale. A
 * request for an extent makes room, finds or adds its entry through For, and measures only when
 * the text is not there yet. m_texts is the sum of the sizes of the maps, so code that adds or
 * drops texts has to adjust it. A reference from For holds only until the next call, which may
 * move the entries.
 */
#include "widgets/GridTextExtents.h"

#include <wx/window.h>

#include <utility>

GridTextExtents &GridTextExtents::Shared()
{
    static GridTextExtents memo;
    return memo;
}

GridTextExtents::Measures &GridTextExtents::For(const wxDC &dc, const wxFont &font)
{
    const wxWindow *window = dc.GetWindow();
    const double scale = dc.GetContentScaleFactor();
    for (size_t i = 0; i < m_measures.size(); ++i) {
        Measures &measures = m_measures[i];
        // Fonts sharing their data are the same font; others are compared by what they describe.
        if (measures.window != window || measures.scale != scale ||
            !(measures.font.IsSameAs(font) || measures.font == font))
            continue;
        // Brings the match to the front, so a run of cells in one font is found at the first
        // comparison.
        if (i != 0)
            std::swap(m_measures[0], m_measures[i]);
        return m_measures[0];
    }
    if (m_measures.size() == kMaxFonts) {
        // The dropped entry's texts leave the count too; otherwise the memo would be emptied too
        // early.
        m_texts -= m_measures.back().lines.size() + m_measures.back().blocks.size();
        m_measures.pop_back();
    }
    Measures fresh;
    fresh.font = font;
    fresh.window = window;
    fresh.scale = scale;
    m_measures.insert(m_measures.begin(), std::move(fresh));
    return m_measures[0];
}

void GridTextExtents::MakeRoom()
{
    if (m_texts < kMaxTexts)
        return;
    // The texts go all at once, while the entries stay with their fonts and character heights.
    for (Measures &measures : m_measures) {
        measures.lines.clear();
        measures.blocks.clear();
    }
    m_texts = 0;
}

wxSize GridTextExtents::Kept(Extents Measures::*kind, const wxDC &dc, const wxFont &font, const wxString &text,
                             wxSize (*measure)(const wxDC &, const wxString &))
{
    MakeRoom();
    Extents &kept = For(dc, font).*kind;
    auto found = kept.find(text);
    if (found != kept.end())
        return found->second;
    ++m_texts;
    return kept.emplace(text, measure(dc, text)).first->second;
}

wxSize GridTextExtents::LineExtent(const wxDC &dc, const wxFont &font, const wxString &line)
{
    return Kept(&Measures::lines, dc, font, line,
                [](const wxDC &on, const wxString &text) { return on.GetTextExtent(text); });
}

wxSize GridTextExtents::BlockExtent(const wxDC &dc, const wxFont &font, const wxString &text)
{
    return Kept(&Measures::blocks, dc, font, text,
                [](const wxDC &on, const wxString &block) { return on.GetMultiLineTextExtent(block); });
}

int GridTextExtents::CharHeight(const wxDC &dc, const wxFont &font)
{
    Measures &measures = For(dc, font);
    if (measures.charHeight < 0)
        measures.charHeight = dc.GetCharHeight();
    return measures.charHeight;
}
