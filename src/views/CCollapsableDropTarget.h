#pragma once
// The list window's drop target for product tiles. It takes only drags this program started, in
// its private data format, holding exactly "<category id>-<product id>" in decimal digits; text
// from a browser or a file manager is refused. Where a drop may land (the free area of a pane,
// never a tile) the window decides through the accept callback.
#include <wx/dnd.h>
#include <wx/string.h>

class CCollapsableDropTarget : public wxDropTarget
{
public:
    // (user data, category id, product id, x, y) in the window's client coordinates.
    using DropCallback = void (*)(void *userData, int first, int second, int x, int y);
    using AcceptCallback = bool (*)(void *userData, int x, int y);

    // Either callback may be null: without both, every drag is answered with no drop.
    CCollapsableDropTarget(DropCallback drop, AcceptCallback accept, void *userData);

    static const wxDataFormat &ProductFormat();
    static wxString MakeDragText(int categoryId, int productId);
    // Exactly digits, "-", digits, each within an int; false for anything else.
    static bool ParseDragText(const wxString &text, int &first, int &second);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    // What a drop of that text at (x, y) does: true when it was taken.
    bool DropText(wxCoord x, wxCoord y, const wxString &text);

private:
    bool Accepts(wxCoord x, wxCoord y) const;

    DropCallback m_drop;
    AcceptCallback m_accept;
    void *m_userData;
};
