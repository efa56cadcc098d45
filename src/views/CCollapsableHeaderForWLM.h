#pragma once
// A category pane's header bar, drawn on the list window from skin pictures: the expander, the
// label (a click renames the category in place), and at the right the add-subcategory button
// (main categories only), the publish toggle and the up and down arrows. Three looks (normal,
// selected, highlighted) and two heights (main category, subcategory), all taken from the skin.
// The label editor is the bar's only child window, alive while the category is selected.
#include "foundation/MessageText.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>

class CCustomTextCtrl;
class CategoryListCanvas;
class wxDC;

class CCollapsableHeaderForWLM
{
public:
    enum State { Normal = 1, Selected = 2, Highlighted = 3 };
    enum Zone { ZoneNone = 0, ZoneExpander, ZoneLabel, ZoneAddSubcategory, ZonePublish, ZoneUp, ZoneDown };
    static constexpr int kLabelEditorId = 30001;
    static constexpr int kLabelChars = FieldChars::kCategoryLabel;

    using LabelSetCallback = void (*)(void *owner);
    using ClickCallback = void (*)(void *owner, int categoryId);
    using ToggleCallback = void (*)(int state, void *userData);

    // The sizes the bar is laid out from, and the places it gives, relative to the bar.
    struct Sizes
    {
        wxSize left, right, expander, addSubcategory, publish, up, down;
        bool addSubcategoryActive = true;
    };
    struct Places
    {
        wxPoint left, right, label, editor, expander, addSubcategory, publish, up, down;
        wxRect middle;
    };
    static Places Arrange(const Sizes &sizes, int width, int height);

    CCollapsableHeaderForWLM() = default;
    ~CCollapsableHeaderForWLM();
    CCollapsableHeaderForWLM(const CCollapsableHeaderForWLM &) = delete;
    CCollapsableHeaderForWLM &operator=(const CCollapsableHeaderForWLM &) = delete;

    // False at the first picture the skin lacks (what was fetched stays, the rest is not drawn).
    bool Create(CategoryListCanvas *canvas, int categoryId, int parentId, const wxString &label,
                LabelSetCallback labelSet, ClickCallback click, void *owner, ToggleCallback toggle,
                void *toggleUserData);

    bool SkinChange();
    bool SetSubcategoryLook(bool subcategory);
    bool ChangeLanguage();
    bool MoveCategory(int categoryId, int parentId);
    bool SetLabel(const wxString &label);
    wxString GetShownLabel() const { return m_shownLabel; }
    bool SetFlags(bool enabled, bool selected, bool highlighted, bool publish);
    bool SetUpload(bool publish);
    bool Select(bool selected);
    bool HighLighting(bool on);
    // The look of a selection or highlight (Selected or Highlighted) that the model holds already,
    // as an undo replay sets it: nothing is written to the model.
    bool ShowState(int state, bool on);
    bool Enable(bool enable);
    void SetExpanded(int expanded) { m_expanded = expanded; }
    int IsExpanded() const { return m_expanded; }
    bool EnableArrowUpButton(bool enabled);
    bool EnableArrowDownButton(bool enabled);
    int GetState() const { return m_state; }
    bool GetPublish() const { return m_publish; }
    int GetCategoryId() const { return m_categoryId; }

    bool BeginLabelEdit();
    bool EndLabelEdit();
    CCustomTextCtrl *GetLabelEditor() const { return m_editor; }

    // ----- On the list window, in the canvas's unscrolled coordinates.
    void SetRect(const wxRect &rect);
    const wxRect &GetRect() const { return m_rect; }
    int GetHeight() const;
    void Draw(wxDC &dc);
    void OnLeftDown(const wxPoint &point);
    void OnLeftDClick(const wxPoint &point);
    void OnRightDown();
    int ZoneAt(const wxPoint &point) const;
    wxString ToolTipText(int zone) const;
    // Stores the zone under the point; true when it changed.
    bool OnMouseMove(const wxPoint &point);
    int GetToolTipZone() const { return m_tooltipZone; }

    static void OnLabelKey(void *header, const wxString &text);
    static void OnLabelLostFocus(void *header);
    void OnLabelEnter();
    void OnLabelMaxLength();

private:
    using Pictures = std::array<const wxBitmap *, 4>;
    bool LoadBar(bool subcategory);
    bool LoadAddSubcategory();
    void SetState(int state);
    bool EnableArrow(bool &flag, bool enabled);
    bool SwitchState(int state, bool on, const char *operation);
    void ToggleExpand();
    void CreateLabelEditor();
    void DestroyLabelEditor();
    void SwitchAddCategory();
    void SwitchAddProduct();
    void Refresh();
    void Relayout();
    wxRect Zone(const wxPoint &place, const wxBitmap *picture) const;
    wxString ComposedLabel(const wxString &label) const;

    bool m_initialized = false;
    CategoryListCanvas *m_canvas = nullptr;
    int m_categoryId = -1;
    int m_parentId = -1;
    int m_state = Normal;
    Pictures m_middle{}, m_left{}, m_right{}, m_expandedArrow{}, m_collapsedArrow{};
    Pictures m_upEnabled{}, m_upDisabled{}, m_downEnabled{}, m_downDisabled{};
    const wxBitmap *m_addSubcategory = nullptr;
    const wxBitmap *m_addSubcategoryAlternative = nullptr;
    const wxBitmap *m_publishOn = nullptr;
    const wxBitmap *m_publishOff = nullptr;
    std::array<wxColour, 4> m_labelColours;
    wxFont m_labelFont;
    int m_expanded = 1;
    wxString m_shownLabel;
    bool m_labelVisible = true;
    CCustomTextCtrl *m_editor = nullptr;
    // The label and its set flag when the editor opened: the edit is recorded as one step.
    wxString m_labelBeforeEdit;
    bool m_labelSetBeforeEdit = false;
    bool m_addSubcategoryLook = true;
    bool m_addSubcategoryActive = true;
    bool m_publish = true;
    bool m_upEnabledFlag = true;
    bool m_downEnabledFlag = true;
    int m_tooltipZone = ZoneNone;
    LabelSetCallback m_labelSet = nullptr;
    ClickCallback m_click = nullptr;
    void *m_owner = nullptr;
    ToggleCallback m_toggle = nullptr;
    void *m_toggleUserData = nullptr;
    wxRect m_rect;
    Places m_places;
    wxBitmap m_stretched;
    int m_stretchedState = 0;
};
