#pragma once
// The list window: one scrolled canvas as high as its category panes, on which panes, header bars
// and tiles are drawn as items. Only what is in view is painted and gets clicks, tooltips and
// drops; the only child windows are the in-place editors of the one item being edited. It routes
// the mouse to the item under it, starts product drags past the system's drag threshold with the
// left button held, and takes product drops on the free area of a pane.
#include <wx/scrolwin.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCollapsable;
class CCustomTextCtrl;
class CProduct;

class CategoryListCanvas : public wxScrolledCanvas
{
public:
    static constexpr int kWindowId = 10004;
    static constexpr int kScrollUnit = 15;

    explicit CategoryListCanvas(wxWindow *parent, wxWindowID id = kWindowId);
    ~CategoryListCanvas() override;

    // Main category panes, top to bottom.
    CCollapsable *AddPane(std::unique_ptr<CCollapsable> pane);
    // At that place among the main panes (-1, or past the end: last).
    CCollapsable *InsertPane(std::unique_ptr<CCollapsable> pane, int index);
    std::unique_ptr<CCollapsable> TakePane(int categoryId);
    const std::vector<std::unique_ptr<CCollapsable>> &GetPanes() const { return m_panes; }
    // The pane of a category at any level, or nullptr.
    CCollapsable *FindPane(int categoryId) const;
    // Stacks the panes again and fits the scrollable area to them.
    void RelayoutPanes();

    // ----- Services to the items.
    void RefreshLogical(const wxRect &rect);
    wxPoint ToDevice(const wxPoint &logical) const { return CalcScrolledPosition(logical); }
    // The keyboard focus to the list itself, not a child: an open editor commits.
    void FocusList();
    // Enter in an editor (a child of the canvas) runs the handler, once the editor is done with it.
    void WatchEditorEnter(wxWindow *editor, std::function<void()> handler);
    // An item's editor goes: deaf to its item at once, destroyed once its own handlers are done.
    void DisposeEditor(CCustomTextCtrl *editor);
    // An item's tooltip text changed: shown at once when the pointer is over that item.
    void ItemToolTipChanged(const void *item, const wxString &text);
    // Whether the tooltip shown is the item's: the others need not make their text.
    bool ShowsToolTipOf(const void *item) const { return item && item == m_toolTipItem; }
    // An item going away: no tooltip, drag or hover keeps it.
    void ForgetItem(const void *item);

    // A tile moved: panes check their tiles' order again before they next look tiles up by it.
    void TileMoved() { ++m_tileMoves; }
    unsigned GetTileMoves() const { return m_tileMoves; }

    // A press of the left (or right) button on the list outside every pane.
    void SetEmptyAreaHandler(std::function<void(bool rightButton)> handler) { m_emptyArea = std::move(handler); }

    // Moves the editors with the items and repaints the view. The toolkit's own scroll moves a
    // hidden editor (one ended, or one waiting to be destroyed) in a way that it refuses with a
    // critical complaint, at every step of a load or of the wheel.
    void ScrollWindow(int dx, int dy, const wxRect *rect = nullptr) override;

    // Items painted by the last paint: what the view costs.
    int GetPaintedItems() const { return m_painted; }
    // The drop of a product text at a client point, as the drop target takes it.
    bool DropProductText(const wxPoint &client, const wxString &text);

private:
    CCollapsable *PaneAt(const wxPoint &logical) const;
    static bool AcceptsDrop(void *canvas, int x, int y);
    static void OnDrop(void *canvas, int first, int second, int x, int y);
    void OnPaint(wxPaintEvent &event);
    void OnSize(wxSizeEvent &event);
    void OnLeftDown(wxMouseEvent &event);
    void OnLeftUp(wxMouseEvent &event);
    void OnLeftDClick(wxMouseEvent &event);
    void OnRightDown(wxMouseEvent &event);
    void OnMotion(wxMouseEvent &event);
    void OnLeave(wxMouseEvent &event);
    void OnTextEnter(wxCommandEvent &event);
    void ShowToolTip(const void *item, const wxString &text);

    std::vector<std::unique_ptr<CCollapsable>> m_panes;
    std::map<wxWindow *, std::function<void()>> m_enterHandlers;
    std::function<void(bool rightButton)> m_emptyArea;
    int m_painted = 0;
    unsigned m_tileMoves = 0;
    // A left press on a draggable tile: the drag starts once the pointer moves far enough.
    struct PendingDrag
    {
        bool armed = false;
        wxPoint start;
        int categoryId = -1;
        int productId = -1;
        const void *tile = nullptr;
    } m_pendingDrag;
    const void *m_toolTipItem = nullptr;
    wxString m_toolTipText;
};
