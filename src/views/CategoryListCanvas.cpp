/*
 * Routes the canvas's paint, mouse, Enter and drop events to the panes it owns. Events come in
 * client pixels, so each mouse or drop handler first converts the point to canvas coordinates,
 * finds the main pane there with PaneAt and asks its HitTest what lies under the point. The
 * handlers then act on the pane or tile in the hit, which need not be the main pane found first.
 * Adding, taking out or resizing ends in RelayoutPanes, which keeps the pane bounds and the scroll
 * range in step. The armed drag and the tooltip hold plain item pointers, so an item must go
 * through ForgetItem before it dies.
 */
#include "views/CategoryListCanvas.h"

#include "views/CCollapsable.h"
#include "views/CCollapsableDropTarget.h"
#include "views/CProduct.h"
#include "views/ViewSeams.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

namespace {
// Searches depth first: a pane is compared before its subcategories, and its whole subtree before
// the next sibling. The first match wins.
CCollapsable *FindIn(const std::vector<std::unique_ptr<CCollapsable>> &panes, int categoryId)
{
    for (const auto &pane : panes) {
        if (pane->GetCategoryId() == categoryId)
            return pane.get();
        if (CCollapsable *found = FindIn(pane->GetSubCategoryPanes(), categoryId))
            return found;
    }
    return nullptr;
}

// wxWidgets gives -1 for a metric the platform doesn't know, and the test in OnMotion would then
// pass without movement. With the fallback of 4 the pointer has to move 5 pixels.
int DragThreshold(wxSystemMetric metric)
{
    const int threshold = wxSystemSettings::GetMetric(metric);
    return threshold > 0 ? threshold : 4;
}
}

CategoryListCanvas::CategoryListCanvas(wxWindow *parent, wxWindowID id)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxWANTS_CHARS)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style; the background is then no longer
    // erased for us, so OnPaint must fill it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    SetScrollRate(kScrollUnit, kScrollUnit);
    // The window takes ownership of the drop target and deletes it. The callbacks are static and
    // get the canvas back through the last argument.
    SetDropTarget(new CCollapsableDropTarget(OnDrop, AcceptsDrop, this));
    Bind(wxEVT_PAINT, &CategoryListCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &CategoryListCanvas::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CategoryListCanvas::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CategoryListCanvas::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CategoryListCanvas::OnLeftDClick, this);
    Bind(wxEVT_RIGHT_DOWN, &CategoryListCanvas::OnRightDown, this);
    Bind(wxEVT_MOTION, &CategoryListCanvas::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CategoryListCanvas::OnLeave, this);
    Bind(wxEVT_TEXT_ENTER, &CategoryListCanvas::OnTextEnter, this);
}

CategoryListCanvas::~CategoryListCanvas()
{
    // The items take their editors down while the canvas still stands.
    m_panes.clear();
}

CCollapsable *CategoryListCanvas::AddPane(std::unique_ptr<CCollapsable> pane)
{
    return InsertPane(std::move(pane), -1);
}

CCollapsable *CategoryListCanvas::InsertPane(std::unique_ptr<CCollapsable> pane, int index)
{
    // With three panes, index 1 inserts before the second one, while -1, 3 or more append. The
    // iterator is used up by the insert, so the pane's address is read from the result.
    const auto at = index < 0 || size_t(index) >= m_panes.size() ? m_panes.end() : m_panes.begin() + index;
    CCollapsable *inserted = m_panes.insert(at, std::move(pane))->get();
    RelayoutPanes();
    return inserted;
}

// Looks among the main panes only, unlike FindPane, and gives nullptr if none matches. The caller
// becomes the owner of the pane.
std::unique_ptr<CCollapsable> CategoryListCanvas::TakePane(int categoryId)
{
    auto found = std::find_if(m_panes.begin(), m_panes.end(),
                              [categoryId](const auto &pane) { return pane->GetCategoryId() == categoryId; });
    if (found == m_panes.end())
        return nullptr;
    // The pane is moved out first, since erasing the element would otherwise destroy it.
    std::unique_ptr<CCollapsable> pane = std::move(*found);
    m_panes.erase(found);
    RelayoutPanes();
    return pane;
}

CCollapsable *CategoryListCanvas::FindPane(int categoryId) const
{
    return FindIn(m_panes, categoryId);
}

void CategoryListCanvas::RelayoutPanes()
{
    // Each pane is laid out at the running y and returns the height it takes: heights of 100 and
    // 250 put the second pane at 100 and make the scrollable area 350 high.
    const int width = GetClientSize().x;
    int y = 0;
    for (const auto &pane : m_panes)
        y += pane->Layout(0, y, width);
    SetVirtualSize(width, y);
    Refresh();
}

void CategoryListCanvas::ScrollWindow(int dx, int dy, const wxRect *)
{
    // The hidden ones too: shown again, an editor is where its item then is.
    for (wxWindow *child : GetChildren())
        child->Move(child->GetPosition() + wxPoint(dx, dy));
    Refresh();
}

// Only what is in view is passed on: the toolkit's cost per request would otherwise make loading,
// searching and reordering thousands of tiles out of view pay for each of them.
void CategoryListCanvas::RefreshLogical(const wxRect &rect)
{
    // Items know their place on the canvas, but RefreshRect wants client coordinates. Scrolled
    // down by 30 pixels, an item at y 40 is refreshed at y 10.
    const wxRect device(CalcScrolledPosition(rect.GetPosition()), rect.GetSize());
    if (device.Intersects(wxRect(GetClientSize())))
        RefreshRect(device);
}

void CategoryListCanvas::FocusList()
{
    // The canvas holds no focusable container logic: the focus stays on it, not on an editor.
    SetFocus();
}

void CategoryListCanvas::WatchEditorEnter(wxWindow *editor, std::function<void()> handler)
{
    m_enterHandlers[editor] = std::move(handler);
}

void CategoryListCanvas::DisposeEditor(CCustomTextCtrl *editor)
{
    // The order matters: the Enter handler and the callbacks go first, so that whatever hiding
    // sets off, such as a loss of focus, no longer reaches the item. Destruction is scheduled, not
    // immediate, because the call may come from one of the editor's own event handlers.
    m_enterHandlers.erase(editor);
    editor->SetCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    editor->Hide();
    wxTheApp->ScheduleForDestruction(editor);
}

void CategoryListCanvas::ItemToolTipChanged(const void *item, const wxString &text)
{
    if (item && item == m_toolTipItem)
        ShowToolTip(item, text);
}

void CategoryListCanvas::ForgetItem(const void *item)
{
    // Only the addresses are compared, so this also works for an item that is half torn down.
    if (m_pendingDrag.tile == item)
        m_pendingDrag = PendingDrag();
    if (m_toolTipItem == item)
        ShowToolTip(nullptr, "");
}

void CategoryListCanvas::ShowToolTip(const void *item, const wxString &text)
{
    // OnMotion comes here at every pointer step; setting an unchanged tooltip again is avoided.
    // Both are compared, since two items can share a text and one item can change its own.
    if (item == m_toolTipItem && text == m_toolTipText)
        return;
    m_toolTipItem = item;
    m_toolTipText = text;
    if (text.empty())
        UnsetToolTip();
    else
        SetToolTip(text);
}

CCollapsable *CategoryListCanvas::PaneAt(const wxPoint &logical) const
{
    for (const auto &pane : m_panes)
        if (pane->GetBounds().Contains(logical))
            return pane.get();
    return nullptr;
}

void CategoryListCanvas::OnPaint(wxPaintEvent &)
{
    wxAutoBufferedPaintDC dc(this);
    // Shifts the origin by the scroll position, so the panes draw at canvas coordinates. The
    // update area arrives in client pixels and has to be converted to match before it is compared
    // with the pane bounds.
    DoPrepareDC(dc);
    wxRect area = GetUpdateClientRect();
    area.SetPosition(CalcUnscrolledPosition(area.GetPosition()));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(area);
    m_painted = 0;
    for (const auto &pane : m_panes)
        if (pane->GetBounds().Intersects(area))
            pane->Draw(dc, area, m_painted);
}

void CategoryListCanvas::OnSize(wxSizeEvent &event)
{
    event.Skip();
    RelayoutPanes();
}

void CategoryListCanvas::OnLeftDown(wxMouseEvent &event)
{
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    // Each press drops what an earlier one left armed, so only the latest press can lead to a
    // drag.
    m_pendingDrag = PendingDrag();
    CCollapsable *pane = PaneAt(point);
    const CCollapsable::Hit hit = pane ? pane->HitTest(point) : CCollapsable::Hit();
    switch (hit.kind) {
    case CCollapsable::Hit::Header:
        hit.pane->GetHeader().OnLeftDown(point);
        break;
    case CCollapsable::Hit::Tile: {
        // The ids are copied now, so the drag text can later be made without touching the tile.
        // The start stays in client pixels, as OnMotion compares it with client positions. The
        // tile itself decides, by what its OnLeftDown returns, whether this press may become a
        // drag.
        PendingDrag drag;
        drag.categoryId = hit.tile->GetCategoryId();
        hit.tile->GetId(drag.productId);
        drag.start = event.GetPosition();
        drag.tile = hit.tile;
        drag.armed = hit.tile->OnLeftDown(point);
        if (drag.armed)
            m_pendingDrag = drag;
        break;
    }
    case CCollapsable::Hit::Inner:
        hit.pane->OnInnerLeftDown();
        break;
    default:
        FocusList();
        if (m_emptyArea)
            m_emptyArea(false);
        break;
    }
}

void CategoryListCanvas::OnLeftUp(wxMouseEvent &event)
{
    event.Skip();
    m_pendingDrag = PendingDrag();
}

void CategoryListCanvas::OnLeftDClick(wxMouseEvent &event)
{
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    CCollapsable *pane = PaneAt(point);
    const CCollapsable::Hit hit = pane ? pane->HitTest(point) : CCollapsable::Hit();
    if (hit.kind == CCollapsable::Hit::Header)
        hit.pane->GetHeader().OnLeftDClick(point);
    else if (hit.kind == CCollapsable::Hit::Tile)
        hit.tile->OnLeftDClick(point);
}

void CategoryListCanvas::OnRightDown(wxMouseEvent &event)
{
    // A drag never starts from the right button: GTK keeps the release from the window otherwise.
    m_pendingDrag = PendingDrag();
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    CCollapsable *pane = PaneAt(point);
    const CCollapsable::Hit hit = pane ? pane->HitTest(point) : CCollapsable::Hit();
    if (hit.kind == CCollapsable::Hit::Header)
        hit.pane->GetHeader().OnRightDown();
    else if (hit.kind == CCollapsable::Hit::Tile)
        hit.tile->OnRightDown();
    else if (hit.kind == CCollapsable::Hit::Inner)
        hit.pane->OnInnerRightDown();
    else if (hit.kind == CCollapsable::Hit::Nothing && m_emptyArea)
        m_emptyArea(true);
}

void CategoryListCanvas::OnMotion(wxMouseEvent &event)
{
    if (m_pendingDrag.armed) {
        // The button can be released outside the window, where OnLeftUp doesn't see it; the next
        // motion without the button disarms the drag.
        if (!event.LeftIsDown()) {
            m_pendingDrag = PendingDrag();
        } else if (std::abs(event.GetX() - m_pendingDrag.start.x) > DragThreshold(wxSYS_DRAG_X) ||
                   std::abs(event.GetY() - m_pendingDrag.start.y) > DragThreshold(wxSYS_DRAG_Y)) {
            // The pending drag is copied and cleared before the drag starts, so that motion
            // handled meanwhile can't start a second one.
            const PendingDrag drag = m_pendingDrag;
            m_pendingDrag = PendingDrag();
            ViewSeams::StartDrag(this, CCollapsableDropTarget::MakeDragText(drag.categoryId, drag.productId));
            return;
        }
    }
    const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
    CCollapsable *pane = PaneAt(point);
    const CCollapsable::Hit hit = pane ? pane->HitTest(point) : CCollapsable::Hit();
    if (hit.kind == CCollapsable::Hit::Header) {
        // The item handles the motion first, because the tooltip zone asked for next depends on
        // where the pointer now is.
        CCollapsableHeaderForWLM &header = hit.pane->GetHeader();
        header.OnMouseMove(point);
        ShowToolTip(&header, header.ToolTipText(header.GetToolTipZone()));
    } else if (hit.kind == CCollapsable::Hit::Tile) {
        hit.tile->OnMotion(point);
        ShowToolTip(hit.tile, hit.tile->ToolTipText(hit.tile->GetToolTipRegion()));
    } else {
        ShowToolTip(nullptr, "");
    }
}

void CategoryListCanvas::OnLeave(wxMouseEvent &event)
{
    event.Skip();
    ShowToolTip(nullptr, "");
}

void CategoryListCanvas::OnTextEnter(wxCommandEvent &event)
{
    // An event from an object that is no window gives a null key, which is not found, and the
    // event is passed on like that of an unwatched editor.
    auto found = m_enterHandlers.find(dynamic_cast<wxWindow *>(event.GetEventObject()));
    if (found == m_enterHandlers.end()) {
        event.Skip();
        return;
    }
    // The handler may close the editor, which forgets it.
    const std::function<void()> handler = found->second;
    handler();
}

bool CategoryListCanvas::AcceptsDrop(void *canvas, int x, int y)
{
    auto *self = static_cast<CategoryListCanvas *>(canvas);
    const wxPoint point = self->CalcUnscrolledPosition(wxPoint(x, y));
    CCollapsable *pane = self->PaneAt(point);
    // The same test as in OnDrop, so a place shown as accepting a drop also takes it. Headers and
    // tiles refuse.
    return pane && pane->HitTest(point).kind == CCollapsable::Hit::Inner;
}

void CategoryListCanvas::OnDrop(void *canvas, int first, int second, int x, int y)
{
    auto *self = static_cast<CategoryListCanvas *>(canvas);
    const wxPoint point = self->CalcUnscrolledPosition(wxPoint(x, y));
    CCollapsable *pane = self->PaneAt(point);
    const CCollapsable::Hit hit = pane ? pane->HitTest(point) : CCollapsable::Hit();
    if (hit.kind == CCollapsable::Hit::Inner)
        hit.pane->OnProductDropped(first, second, point);
}

bool CategoryListCanvas::DropProductText(const wxPoint &client, const wxString &text)
{
    // The cast relies on the constructor having installed this type of drop target; another type
    // set later would break it.
    auto *target = static_cast<CCollapsableDropTarget *>(GetDropTarget());
    return target && target->DropText(client.x, client.y, text);
}
