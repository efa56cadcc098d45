/*
 * Draws one category's header bar on the list canvas, answers the mouse on it and runs the
 * in-place editing of its label. The bar is no window of its own: Relayout computes the places of
 * its parts from the picture sizes, Draw paints them there and ZoneAt uses the same places to tell
 * what was hit. A click first reports the category to the owner and then acts on the zone, mostly
 * through the categories manager and the main window. SetState moves between normal, selected and
 * highlighted and tells the manager, while ShowState changes only the look. Create must come
 * first, since the canvas and the pictures are set there.
 */
#include "views/CCollapsableHeaderForWLM.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "foundation/CategoryRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"
#include "views/CategoryListCanvas.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/ISkinClient.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"

#include <wx/dc.h>
#include <wx/intl.h>

namespace {
// The bar's pictures by state (1 normal, 2 selected, 3 highlighted).
struct PictureNames
{
    const char *normal, *selected, *highlighted;
};
// Row order matters: LoadBar takes the middle piece from row 0, the left end from row 1 and the
// right end from row 2.
const PictureNames kMainBar[] = {{"enabledHeader.png", "selectedHeader.png", "highLightedHeader.png"},
                                 {"enabledHeaderL.png", "selectedHeaderL.png", "highLightedHeaderL.png"},
                                 {"enabledHeaderR.png", "selectedHeaderR.png", "highLightedHeaderR.png"}};
const PictureNames kSubBar[] = {{"enabledHeader24.png", "selectedHeader24.png", "highLightedHeader24.png"},
                                {"enabledHeader24L.png", "selectedHeader24L.png", "highLightedHeader24L.png"},
                                {"enabledHeader24R.png", "selectedHeader24R.png", "highLightedHeader24R.png"}};
const PictureNames kExpanded{"enabledPulldown.png", "selectedPulldown.png", "highlightedPulldown.png"};
const PictureNames kCollapsed{"enabledPullRight.png", "selectedPullRight.png", "highlightedPullRight.png"};
const PictureNames kUpEnabled{"GroupEnabledUpEnabled.png", "GroupSelectedUpEnabled.png",
                              "GroupHighLightedUpEnabled.png"};
const PictureNames kUpDisabled{"GroupEnabledUpDisabled.png", "GroupSelectedUpDisabled.png",
                               "GroupHighLightedUpDisabled.png"};
const PictureNames kDownEnabled{"GroupEnabledDownEnabled.png", "GroupSelectedDownEnabled.png",
                                "GroupHighLightedDownEnabled.png"};
const PictureNames kDownDisabled{"GroupEnabledDownDisabled.png", "GroupSelectedDownDisabled.png",
                                 "GroupHighLightedDownDisabled.png"};
// A right-pointing double angle mark between two spaces, written as UTF-8 bytes so that it does
// not depend on the encoding of the source.
const wxString kSeparator = wxString::FromUTF8(" \xC2\xBB ");

// Label editors in existence across all headers, hidden ones included: CreateLabelEditor counts
// up, DestroyLabelEditor down.
int g_labelEditors = 0;

bool Fetch(const wxString &name, const wxBitmap *&picture)
{
    // Cleared first, so a failed fetch leaves null, which the drawing and hit tests take as no
    // picture. The bitmap is borrowed from the skin client and never freed here.
    picture = nullptr;
    ISkinClient *skin = MainWindowLink::SkinClient();
    const wxBitmap *found = nullptr;
    if (!skin || !skin->GetSkinBitmapPtr(name, found) || !found->IsOk())
        return false;
    picture = found;
    return true;
}

bool FetchStates(const PictureNames &names, std::array<const wxBitmap *, 4> &pictures)
{
    // Filled by state number, so element 0 stays unused. The chain stops at the first picture that
    // fails, and those after it keep the value they had.
    return Fetch(names.normal, pictures[1]) && Fetch(names.selected, pictures[2]) &&
           Fetch(names.highlighted, pictures[3]);
}

wxSize SizeOf(const wxBitmap *picture)
{
    return picture ? picture->GetSize() : wxSize(0, 0);
}

int Half(int value)
{
    // Rounds down for negative values too, where plain division rounds toward zero: Half(-3) is
    // -2, but -3 / 2 is -1.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

CCategoriesManager *Categories()
{
    return CCategoriesManager::GetInstance();
}
}

// Places are relative to the bar's top left corner. The buttons are set from the right end inward,
// so they follow the width, while the arrow and the label keep their distance from the left end.
CCollapsableHeaderForWLM::Places CCollapsableHeaderForWLM::Arrange(const Sizes &sizes, int width, int height)
{
    Places p;
    const int lw = sizes.left.x, rw = sizes.right.x;
    p.left = wxPoint(0, 0);
    // The middle overlaps each end piece by one column, so no gap shows. With a width of 600 and
    // ends 10 wide it covers columns 9 to 588; the left end covers 0 to 9 and the right end begins
    // at 588. On a very narrow bar the width turns negative, which Draw checks for.
    p.middle = wxRect(lw - 1, 0, width - rw - lw, height);
    p.right = wxPoint(width - rw - 2, 0);
    // Centres a line of text 15 pixels high, one pixel lower: a bar 38 high gives 23 / 2 + 1 = 12,
    // one 26 high gives 6. The editor sits 6 pixels further left and 2 higher, so that its text
    // comes close to where the label was.
    p.label = wxPoint(lw + 26, (height - 15) / 2 + 1);
    p.editor = wxPoint(lw + 20, p.label.y - 2);
    const int m = Half(height);
    p.expander = wxPoint(lw + 4, m - Half(sizes.expander.y));
    if (sizes.addSubcategoryActive)
        p.addSubcategory =
            wxPoint(width - rw - sizes.addSubcategory.x - 66, m - Half(sizes.addSubcategory.y));
    p.publish = wxPoint(width - sizes.publish.x - rw - 46, m - Half(sizes.publish.y));
    p.up = wxPoint(width - sizes.up.x - rw - 23, m - Half(sizes.up.y));
    p.down = wxPoint(width - sizes.down.x - rw - 3, m - Half(sizes.down.y));
    return p;
}

CCollapsableHeaderForWLM::~CCollapsableHeaderForWLM()
{
    DestroyLabelEditor();
}

// Does nothing without an editor, so it can be called on every way out of the selected state and
// from the destructor. The canvas disposes of the control; the pointer is cleared here so that a
// later edit creates a new one, and the painted label comes back.
void CCollapsableHeaderForWLM::DestroyLabelEditor()
{
    if (!m_editor)
        return;
    if (g_labelEditors > 0)
        --g_labelEditors;
    m_canvas->DisposeEditor(m_editor);
    m_editor = nullptr;
    m_labelVisible = true;
}

bool CCollapsableHeaderForWLM::LoadBar(bool subcategory)
{
    const PictureNames *bar = subcategory ? kSubBar : kMainBar;
    return FetchStates(bar[0], m_middle) && FetchStates(bar[1], m_left) && FetchStates(bar[2], m_right);
}

bool CCollapsableHeaderForWLM::LoadAddSubcategory()
{
    return Fetch("AddSubCategory16.png", m_addSubcategory) &&
           Fetch("AddSubCategory16.png", m_addSubcategoryAlternative);
}

bool CCollapsableHeaderForWLM::Create(CategoryListCanvas *canvas, int categoryId, int parentId,
                                      const wxString &label, LabelSetCallback labelSet, ClickCallback click,
                                      void *owner, ToggleCallback toggle, void *toggleUserData)
{
    // Refuses a second call as well as a null canvas, leaving the header as it was. A false from
    // the end of the method is different: the header is then set up and usable, but the skin
    // lacked a picture.
    if (m_initialized || !canvas)
        return false;
    m_canvas = canvas;
    // Indexed by state like the pictures, so the first colour is only a filler.
    m_labelColours = {wxColour(), wxColour(100, 100, 100), wxColour(140, 60, 0), wxColour(75, 75, 75)};
    m_categoryId = categoryId;
    m_parentId = parentId;
    const bool main = parentId == -1;
    m_labelFont = wxFont(main ? 11 : 9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    m_state = Normal;
    m_expanded = 1;
    // ComposedLabel reads m_parentId, which therefore has to be set before this.
    m_shownLabel = ComposedLabel(label);
    m_labelVisible = true;
    m_addSubcategoryLook = m_addSubcategoryActive = main;
    m_publish = true;
    m_labelSet = labelSet;
    m_click = click;
    m_owner = owner;
    m_toggle = toggle;
    m_toggleUserData = toggleUserData;
    m_tooltipZone = ZoneNone;
    m_initialized = true;
    // The bar works without a picture the skin lacks; it is simply not drawn.
    return SkinChange();
}

bool CCollapsableHeaderForWLM::SkinChange()
{
    // All pointers are dropped before any is fetched, since they point into the skin's own bitmaps
    // and the old ones must not outlive a change of skin. The chain below stops at the first
    // failure, so the pictures after it stay null.
    m_middle = m_left = m_right = m_expandedArrow = m_collapsedArrow = {};
    m_upEnabled = m_upDisabled = m_downEnabled = m_downDisabled = {};
    m_addSubcategory = m_addSubcategoryAlternative = m_publishOn = m_publishOff = nullptr;
    const bool complete = LoadBar(m_parentId != -1) && FetchStates(kExpanded, m_expandedArrow) &&
                          FetchStates(kCollapsed, m_collapsedArrow) && (m_parentId != -1 || LoadAddSubcategory()) &&
                          Fetch("UploadItem.png", m_publishOn) && Fetch("UploadItemDisabled.png", m_publishOff) &&
                          FetchStates(kUpEnabled, m_upEnabled) && FetchStates(kUpDisabled, m_upDisabled) &&
                          FetchStates(kDownEnabled, m_downEnabled) && FetchStates(kDownDisabled, m_downDisabled);
    Relayout();
    return complete;
}

bool CCollapsableHeaderForWLM::SetSubcategoryLook(bool subcategory)
{
    bool complete = true;
    if (subcategory) {
        complete = LoadBar(true);
        m_addSubcategoryLook = m_addSubcategoryActive = false;
    } else {
        // A header created for a subcategory has never loaded the add button's picture, so it is
        // fetched here the first time the pane becomes a main category.
        complete = (m_addSubcategory || LoadAddSubcategory()) && LoadBar(false);
        m_addSubcategoryLook = m_addSubcategoryActive = true;
    }
    m_labelFont = wxFont(subcategory ? 9 : 11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    if (m_editor)
        m_editor->SetFont(m_labelFont);
    Relayout();
    return complete;
}

int CCollapsableHeaderForWLM::GetHeight() const
{
    // Without its middle picture the bar keeps the height of a main bar of the built skins.
    return m_middle[Normal] ? m_middle[Normal]->GetHeight() : (m_parentId == -1 ? 38 : 26);
}

void CCollapsableHeaderForWLM::SetRect(const wxRect &rect)
{
    // The height passed in is ignored; the middle picture decides it.
    m_rect = wxRect(rect.x, rect.y, rect.width, GetHeight());
    Relayout();
}

// Must run after any change of pictures, width or look, because drawing and hit testing both rely
// on m_places. Sizes come from the normal pictures alone, so the parts do not shift when the state
// changes.
void CCollapsableHeaderForWLM::Relayout()
{
    Sizes sizes;
    sizes.left = SizeOf(m_left[Normal]);
    sizes.right = SizeOf(m_right[Normal]);
    sizes.expander = SizeOf(m_expandedArrow[Normal]);
    sizes.addSubcategory = SizeOf(m_addSubcategory);
    sizes.addSubcategoryActive = m_addSubcategoryActive;
    sizes.publish = SizeOf(m_publishOn);
    sizes.up = SizeOf(m_upEnabled[Normal]);
    sizes.down = SizeOf(m_downEnabled[Normal]);
    m_rect.height = GetHeight();
    // No state has the number 0, so the next Draw makes the stretched picture anew even if its
    // size is unchanged.
    m_stretchedState = 0;
    m_places = Arrange(sizes, m_rect.width, m_rect.height);
    // The editor is a real child window and needs scrolled device coordinates, while m_rect is in
    // the canvas's unscrolled ones.
    if (m_editor)
        m_editor->Move(m_canvas->ToDevice(m_rect.GetPosition() + m_places.editor));
    Refresh();
}

wxRect CCollapsableHeaderForWLM::Zone(const wxPoint &place, const wxBitmap *picture) const
{
    // An empty rectangle contains no point, so a part without a picture cannot be hit.
    return picture ? wxRect(m_rect.GetPosition() + place, picture->GetSize()) : wxRect();
}

int CCollapsableHeaderForWLM::ZoneAt(const wxPoint &point) const
{
    if (Zone(m_places.expander, m_expandedArrow[Normal]).Contains(point))
        return ZoneExpander;
    // The label's zone has a fixed size whatever the text: clicks beyond 150 pixels count as the
    // bare bar. The tests run in order, so where two zones overlap on a narrow bar the earlier one
    // wins.
    if (wxRect(m_rect.GetPosition() + m_places.label, wxSize(150, 15)).Contains(point))
        return ZoneLabel;
    if (m_addSubcategoryActive && Zone(m_places.addSubcategory, m_addSubcategory).Contains(point))
        return ZoneAddSubcategory;
    if (Zone(m_places.publish, m_publishOn).Contains(point))
        return ZonePublish;
    if (Zone(m_places.up, m_upEnabled[Normal]).Contains(point))
        return ZoneUp;
    if (Zone(m_places.down, m_downEnabled[Normal]).Contains(point))
        return ZoneDown;
    return ZoneNone;
}

wxString CCollapsableHeaderForWLM::ToolTipText(int zone) const
{
    // The texts name what a click would do next, not the present state, so they have to be asked
    // for again after each toggle. Being translated on each call, they also follow a change of
    // language.
    switch (zone) {
    case ZoneExpander:
        return m_expanded == 1 ? _("Click to Collapse") : _("Click to Expand");
    case ZoneLabel:
        return _("Click to Edit");
    case ZoneAddSubcategory:
        return _("Add Subcategory");
    case ZonePublish:
        return m_publish ? _("Don't Publish Category") : _("Publish Category");
    case ZoneUp:
        return _("Move Category Up");
    case ZoneDown:
        return _("Move Category Down");
    default:
        return _("Double-Click to Show Category Details");
    }
}

bool CCollapsableHeaderForWLM::OnMouseMove(const wxPoint &point)
{
    const int zone = ZoneAt(point);
    // True only when the pointer has entered another zone, so moving within one zone does not call
    // for a new tooltip.
    if (zone == m_tooltipZone)
        return false;
    m_tooltipZone = zone;
    return true;
}

// Painted from back to front: white ground, stretched middle, end pieces over its edges, then the
// buttons and the label. Only the normal, selected or highlighted picture of m_state is used for
// each part that has three.
void CCollapsableHeaderForWLM::Draw(wxDC &dc)
{
    const wxPoint o = m_rect.GetPosition();
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(m_rect);
    const wxRect middle(o + m_places.middle.GetPosition(), m_places.middle.GetSize());
    if (const wxBitmap *picture = m_middle[m_state]; picture && middle.width > 0) {
        // The middle picture stretched along the bar is its columns repeated; made once a width.
        if (m_stretchedState != m_state || m_stretched.GetSize() != middle.GetSize()) {
            const wxImage strip = picture->ConvertToImage();
            m_stretched = wxBitmap(strip.Scale(middle.width, middle.height, wxIMAGE_QUALITY_NORMAL));
            m_stretchedState = m_state;
        }
        dc.DrawBitmap(m_stretched, middle.GetPosition());
        // With the transparent brush and the white pen still set, this adds just a white outline
        // around the middle piece.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(middle);
    }
    auto draw = [&](const wxBitmap *picture, const wxPoint &place) {
        if (picture)
            dc.DrawBitmap(*picture, o + place, true);
    };
    draw(m_left[m_state], m_places.left);
    draw(m_right[m_state], m_places.right);
    draw(m_expanded == 1 ? m_expandedArrow[m_state] : m_collapsedArrow[m_state], m_places.expander);
    if (m_addSubcategoryActive)
        draw(m_addSubcategoryLook ? m_addSubcategory : m_addSubcategoryAlternative, m_places.addSubcategory);
    draw(m_publish ? m_publishOn : m_publishOff, m_places.publish);
    draw(m_upEnabledFlag ? m_upEnabled[m_state] : m_upDisabled[m_state], m_places.up);
    draw(m_downEnabledFlag ? m_downEnabled[m_state] : m_downDisabled[m_state], m_places.down);
    // Not painted during an edit, when the editor stands in its place. The text colour is put back
    // afterwards because the dc is shared with whoever called.
    if (m_labelVisible) {
        const wxColour text = dc.GetTextForeground();
        dc.SetFont(m_labelFont);
        dc.SetTextForeground(m_labelColours[m_state]);
        dc.DrawText(m_shownLabel, o + m_places.label);
        dc.SetTextForeground(text);
    }
}

void CCollapsableHeaderForWLM::Refresh()
{
    if (m_canvas)
        m_canvas->RefreshLogical(m_rect);
}

// The order is fixed: commit an open edit, find the zone, report the click to the owner, then act
// on the zone. The publish and arrow zones do not change this header directly; they pass the wish
// to the manager or the main window.
void CCollapsableHeaderForWLM::OnLeftDown(const wxPoint &point)
{
    if (!m_initialized)
        return;
    // An open label editor, here or in another header, commits as it loses the focus.
    m_canvas->FocusList();
    const int zone = ZoneAt(point);
    // A rename leaves the selected products in the properties panel: the person goes on typing
    // into it, which a greyed panel would silently refuse.
    int selectedProducts = 0;
    const bool keepSelection = zone == ZoneLabel &&
                               CProductManager::GetInstance()->GetNumSelectedProducts(selectedProducts) == WL_OK &&
                               selectedProducts > 0;
    if (m_click && m_owner && !keepSelection)
        m_click(m_owner, m_categoryId);
    MainWindowServices *window = CatalogueHost::MainWindow();
    switch (zone) {
    case ZoneExpander:
        ToggleExpand();
        break;
    case ZoneLabel:
        BeginLabelEdit();
        break;
    case ZoneAddSubcategory:
        if (CategoryViewServices *view = CatalogueHost::CategoryView())
            view->AddSubCategory(m_categoryId);
        break;
    case ZonePublish:
        // Asks for the opposite of what is shown. m_publish itself changes only in SetUpload and
        // SetFlags.
        Categories()->SetUpload(m_categoryId, !m_publish);
        break;
    case ZoneUp:
    case ZoneDown:
        // 0 stands for up and 1 for down.
        if (window)
            window->ReArrangeCategories(m_categoryId, ZoneAt(point) == ZoneUp ? 0 : 1);
        break;
    default:
        break;
    }
}

void CCollapsableHeaderForWLM::OnLeftDClick(const wxPoint &point)
{
    // The second press of a quick pair arrives as a double click. On a button it counts as one
    // more single click, so fast clicking on an arrow loses none; only the bare bar opens the
    // details.
    if (ZoneAt(point) != ZoneNone) {
        OnLeftDown(point);
        return;
    }
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        wxCommandEvent empty;
        window->OnDetailMenu(empty);
    }
}

void CCollapsableHeaderForWLM::OnRightDown()
{
    // The bar's corner lies in front of the expander, which starts 4 pixels after the left end
    // piece, so this reports the click to the owner without setting off a button. The menu then
    // opens for that category.
    OnLeftDown(m_rect.GetPosition());
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->PopupWLMMenuForGroups(m_categoryId);
}

void CCollapsableHeaderForWLM::ToggleExpand()
{
    // The new state is stored before the callback and the tooltip, which both depend on it.
    m_expanded = m_expanded == 1 ? 0 : 1;
    if (m_toggle)
        m_toggle(m_expanded, m_toggleUserData);
    m_canvas->ItemToolTipChanged(this, ToolTipText(ZoneExpander));
}

wxString CCollapsableHeaderForWLM::ComposedLabel(const wxString &label) const
{
    // A subcategory shows its parent's name first: "Boots" under "Shoes" reads "Shoes », then
    // "Boots". This is for display only; the editor and the manager hold the bare label.
    if (m_parentId == -1)
        return label;
    wxString parent;
    Categories()->GetLabel(m_parentId, parent);
    return parent + kSeparator + label;
}

bool CCollapsableHeaderForWLM::MoveCategory(int categoryId, int parentId)
{
    // Compares the old parent with the new one, so it must come before the ids are stored. A move
    // from one main category to another keeps the look and changes just the label's first part.
    if (m_parentId == -1 && parentId != -1)
        SetSubcategoryLook(true);
    else if (m_parentId != -1 && parentId == -1)
        SetSubcategoryLook(false);
    m_categoryId = categoryId;
    m_parentId = parentId;
    wxString label;
    Categories()->GetLabel(categoryId, label);
    return SetLabel(label);
}

bool CCollapsableHeaderForWLM::SetLabel(const wxString &label)
{
    m_shownLabel = ComposedLabel(label);
    // ChangeValue sends no text event, so the label is not written back to the manager as if
    // typed. The comparison leaves the caret alone when the editor already holds this text.
    if (m_editor && m_editor->GetValue() != label)
        m_editor->ChangeValue(label);
    // Subcategory bars show this label as their first part, so each is given its own label again
    // to compose it afresh. It goes one level deep, as a header with a parent skips this block.
    if (m_parentId == -1) {
        std::vector<int> subcategories;
        Categories()->GetSubCategories(m_categoryId, subcategories);
        CategoryViewServices *view = CatalogueHost::CategoryView();
        for (int id : subcategories) {
            wxString sublabel;
            Categories()->GetLabel(id, sublabel);
            if (view)
                view->ChangeLabelCategory(id, sublabel);
        }
    }
    Refresh();
    return true;
}

bool CCollapsableHeaderForWLM::SetFlags(bool enabled, bool selected, bool highlighted, bool publish)
{
    // The order decides when both flags are set: the header becomes selected and then highlighted,
    // and ends highlighted. With only selected set, the call for highlighting changes nothing,
    // because it leaves no state but its own.
    Enable(enabled);
    Select(selected);
    HighLighting(highlighted);
    m_publish = publish;
    Categories()->SetUpload(m_categoryId, publish);
    return true;
}

bool CCollapsableHeaderForWLM::SetUpload(bool publish)
{
    // Updates the display alone; unlike SetFlags it writes nothing to the categories manager.
    m_publish = publish;
    m_canvas->ItemToolTipChanged(this, ToolTipText(ZonePublish));
    Refresh();
    return true;
}

bool CCollapsableHeaderForWLM::Select(bool selected)
{
    WL_TRACE_ENTRY();
    WL_RETURN(SwitchState(Selected, selected, "CCollapsableHeaderForWLM::Select"), "");
}

bool CCollapsableHeaderForWLM::HighLighting(bool on)
{
    WL_TRACE_ENTRY();
    WL_RETURN(SwitchState(Highlighted, on, "CCollapsableHeaderForWLM::HighLighting"), "");
}

// Into the state, or out of it back to normal (only from that state).
bool CCollapsableHeaderForWLM::SwitchState(int state, bool on, const char *operation)
{
    if (!m_initialized) {
        WL_TRACE_WRITE(TS_ERROR, wxString(operation) + " -> The Object is not initialized");
        return false;
    }
    if (on)
        SetState(state);
    else if (m_state == state)
        SetState(Normal);
    return true;
}

bool CCollapsableHeaderForWLM::Enable(bool)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CCollapsableHeaderForWLM::Enable -> The Object is not initialized");
    WL_RETURN(true, "");
}

bool CCollapsableHeaderForWLM::EnableArrowUpButton(bool enabled)
{
    return EnableArrow(m_upEnabledFlag, enabled);
}

bool CCollapsableHeaderForWLM::EnableArrowDownButton(bool enabled)
{
    return EnableArrow(m_downEnabledFlag, enabled);
}

bool CCollapsableHeaderForWLM::EnableArrow(bool &flag, bool enabled)
{
    if (!m_initialized)
        return false;
    // The flag picks the arrow's picture; ZoneAt does not look at it.
    flag = enabled;
    Refresh();
    return true;
}

void CCollapsableHeaderForWLM::SwitchAddCategory()
{
    // The first argument speaks for categories: 1 when no empty category exists, 2 otherwise.
    // SwitchAddProduct does the same for this category's products with the last argument.
    int empty = 0;
    Categories()->GetEmptyCategorySize(empty);
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetAddCommandsState(empty == 0 ? 1 : 2, 0, 0, 0);
}

void CCollapsableHeaderForWLM::SwitchAddProduct()
{
    int empty = 0;
    CProductManager::GetInstance()->GetEmptyProductSize(m_categoryId, empty);
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetAddCommandsState(0, 0, 0, empty == 0 ? 1 : 2);
}

bool CCollapsableHeaderForWLM::ShowState(int state, bool on)
{
    if (!m_initialized)
        return false;
    // Switching off counts only for the state the header is in: ShowState(Selected, false) on a
    // highlighted header keeps it highlighted and returns true without a redraw.
    const int shown = on ? state : m_state == state ? int(Normal) : m_state;
    if (shown == m_state)
        return true;
    if (m_state == Selected)
        DestroyLabelEditor();
    m_state = shown;
    SwitchAddCategory();
    if (shown != Normal)
        SwitchAddProduct();
    Refresh();
    return true;
}

// Beyond the look, this keeps the manager's record of selected and highlighted categories in step.
// Going from selected to highlighted, for example, adds the highlight and erases the selection.
void CCollapsableHeaderForWLM::SetState(int state)
{
    if (state == m_state)
        return;
    // A label editor belongs to the selected state, so leaving that state gives it up.
    if (m_state == Selected)
        DestroyLabelEditor();
    if (state == Highlighted) {
        Categories()->AddHighLightCategory(m_categoryId);
        if (m_state == Selected)
            Categories()->EraseSelectedCategory(m_categoryId);
        SwitchAddCategory();
        SwitchAddProduct();
    } else if (state == Selected) {
        Categories()->AddSelectedCategory(m_categoryId);
        if (m_state == Highlighted)
            Categories()->DelHighLightCategory();
        SwitchAddCategory();
        SwitchAddProduct();
    } else {
        if (m_state == Selected)
            Categories()->EraseSelectedCategory(m_categoryId);
        if (m_state == Highlighted)
            Categories()->DelHighLightCategory();
        SwitchAddCategory();
    }
    // Assigned last, because the branches above read m_state as the old state to know which entry
    // to remove from the manager.
    m_state = state;
    Refresh();
}

bool CCollapsableHeaderForWLM::BeginLabelEdit()
{
    m_labelVisible = false;
    CreateLabelEditor();
    wxString label;
    Categories()->GetLabel(m_categoryId, label);
    CategoryRecord record;
    Categories()->GetCategory(m_categoryId, record);
    // Kept before the editor takes the focus: typing goes into the manager at once, so the old
    // label could not be read from there later, and the commit needs it.
    m_labelBeforeEdit = label;
    m_labelSetBeforeEdit = record.labelisset != 0;
    if (m_editor) {
        m_editor->Show();
        m_editor->SetFocus();
        m_editor->SelectAll();
    }
    Refresh();
    return true;
}

void CCollapsableHeaderForWLM::CreateLabelEditor()
{
    // An editor hidden by an earlier edit is used again; SetLabel has kept its text current.
    if (m_editor)
        return;
    wxString label;
    Categories()->GetLabel(m_categoryId, label);
    CCustomTextCtrl::Options options;
    options.reportsChanges = options.reportsFocus = true;
    m_editor = new CCustomTextCtrl(m_canvas, kLabelEditorId, label,
                                   m_canvas->ToDevice(m_rect.GetPosition() + m_places.editor), wxSize(240, 19),
                                   wxTE_PROCESS_ENTER, options, "text");
    // The callbacks are static functions that get this header as a raw pointer, so the editor must
    // be given up before the header goes, as the destructor does.
    m_editor->SetCallbacks(nullptr, OnLabelKey, OnLabelLostFocus, nullptr, this);
    m_editor->SetBackgroundColour(*wxWHITE);
    m_editor->SetFont(m_labelFont);
    m_editor->SetMaxLength(kLabelChars);
    m_editor->Bind(wxEVT_TEXT_MAXLEN, [this](wxCommandEvent &) { OnLabelMaxLength(); });
    m_canvas->WatchEditorEnter(m_editor, [this]() { OnLabelEnter(); });
    // Hidden editors count too, so the fifth one alive at the same time is the first to reach this
    // call.
    if (++g_labelEditors > 4)
        CCustomTextCtrl::IncreaseInstanceCounter();
}

void CCollapsableHeaderForWLM::OnLabelKey(void *header, const wxString &text)
{
    auto *h = static_cast<CCollapsableHeaderForWLM *>(header);
    // Stores the text while it is being typed. The commit, with the label from before the edit,
    // follows in OnLabelLostFocus.
    if (Categories()->TypeCategoryLabel(h->m_categoryId, text) < 0)
        WL_TRACE_WRITE(TS_ERROR, "Calling to the method CCategoriesManager::SetCategoryLabel");
}

// The one place where an edit is committed; Enter and clicks on a header only move the focus to
// get here.
void CCollapsableHeaderForWLM::OnLabelLostFocus(void *header)
{
    auto *h = static_cast<CCollapsableHeaderForWLM *>(header);
    // The warning about the label's length takes the focus for a moment; the edit goes on.
    if (!h->m_editor || CCore::GetInstance()->m_bLabelWarningOpen)
        return;
    CCategoriesManager *categories = Categories();
    // The final text is stored once more before the commit. If that fails, the method returns with
    // the editor still open and the earlier label still remembered.
    if (categories->TypeCategoryLabel(h->m_categoryId, h->m_editor->GetValue()) < 0) {
        WL_TRACE_WRITE(TS_ERROR, "Calling to the method CCategoriesManager::SetCategoryLabel");
        return;
    }
    categories->CommitCategoryLabel(h->m_categoryId, h->m_labelBeforeEdit, h->m_labelSetBeforeEdit);
    // The committed text becomes the new starting point. After "Shoes" was changed to "Boots",
    // another loss of focus would commit from "Boots", not from "Shoes".
    h->m_labelBeforeEdit = h->m_editor->GetValue();
    h->m_labelSetBeforeEdit = true;
    h->EndLabelEdit();
    if (!ConfigWLM::GetInstance()->IsAutogenerationEnabled())
        if (MainWindowServices *window = CatalogueHost::MainWindow())
            window->SetAddCommandsState(1, 0, 0, 0);
    int empty = 0;
    categories->GetEmptyCategorySize(empty);
    // The owner hears of the label only once no empty category is left.
    if (empty == 0 && h->m_labelSet)
        h->m_labelSet(h->m_owner);
}

void CCollapsableHeaderForWLM::OnLabelEnter()
{
    m_canvas->FocusList();
}

void CCollapsableHeaderForWLM::OnLabelMaxLength()
{
    CCore *core = CCore::GetInstance();
    // Raised before the dialog opens, as showing it takes the focus from the editor and
    // OnLabelLostFocus would otherwise end the edit. It is lowered before the focus goes back, so
    // that the next real loss commits.
    core->m_bLabelWarningOpen = true;
    WarningDialog warning(m_canvas, wxID_ANY, _("Warning"), wxSize(-1, 500));
    wxBitmap alert;
    if (MainWindowLink::GetSkinBitmap("alert_32.png", alert))
        warning.SetBitmap(alert);
    warning.SetMessage("\n" + _("You have reach the maximum characters allowed."));
    warning.ShowModal();
    core->m_bLabelWarningOpen = false;
    // Checked again because the modal dialog handles events while it is open, and the editor may
    // have been given up meanwhile.
    if (m_editor)
        m_editor->SetFocus();
}

bool CCollapsableHeaderForWLM::EndLabelEdit()
{
    m_labelVisible = true;
    // Only hidden, so the next edit can reuse it; DestroyLabelEditor is what removes it.
    if (m_editor)
        m_editor->Hide();
    return true;
}

bool CCollapsableHeaderForWLM::ChangeLanguage()
{
    if (!m_initialized)
        return false;
    // The tooltip is the only translated text the bar keeps on show, so handing it over again for
    // the current zone is enough.
    m_canvas->ItemToolTipChanged(this, ToolTipText(m_tooltipZone));
    return true;
}
