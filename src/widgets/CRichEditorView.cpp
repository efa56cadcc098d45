/*
 * Builds a rich-text editor with its tool bars, places them, and passes skin, colour, focus and
 * visibility changes on to them. The constructor sets m_initialized last, and until then GetEditor
 * answers null and the calls that need a finished editor do nothing or fail. The tool bar host
 * decides the layout: the view itself or a host without a sizer has its bars placed in rows by
 * PlaceToolbar, while a host with a sizer arranges them itself.
 */
#include "widgets/CRichEditorView.h"

#include "foundation/TraceLog.h"

#include <wx/font.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

namespace {
// Indexes into SkinPictures, so the order must stay that of SkinNames: Rubber is 17, and name 17
// is Rubber.png. An entry added to one needs its match in the other and a larger array.
enum SkinPicture {
    Undo, UndoOff, Redo, RedoOff, Cut, CutOff, Copy, CopyOff, Paste, PasteOff, Bold, Italic, Underline, Colour,
    AddLink, RemoveLink, Html, Rubber, RubberOff, SelectAll, Spelling
};
}

const std::array<const char *, 21> &RichEditorPictures::SkinNames()
{
    static const std::array<const char *, 21> names = {
        "ArrowUndo.png",      "ArrowUndo_disabled.png",  "ArrowRedo.png",       "ArrowRedo_disabled.png",
        "cut_red.png",        "cut_red_disabled.png",    "page_copy.png",       "page_copy_disabled.png",
        "page_paste.png",     "page_paste_disabled.png", "text_bold.png",       "text_italic.png",
        "text_underline.png", "color_wheel.png",         "link_add.png",        "link_delete.png",
        "html.png",           "Rubber.png",              "Rubber_disabled.png", "TextSelect.png",
        "spellcheck.png"};
    return names;
}

RichEditorPictures RichEditorPictures::FromSkin(const SkinPictures &p)
{
    RichEditorPictures pictures;
    pictures.menu = {{{p[Undo], p[UndoOff]},
                      {p[Redo], p[RedoOff]},
                      {p[Cut], p[CutOff]},
                      {p[Copy], p[CopyOff]},
                      {p[Paste], p[PasteOff]},
                      {p[Rubber], p[RubberOff]},
                      {p[SelectAll], p[SelectAll]}}};
    // Must keep the order of the tool bar's own table, which takes these by index. A tool without
    // a disabled picture has its normal one twice, and the tool bar does not use the second.
    pictures.tools = {{{p[Cut], p[CutOff]},
                       {p[Copy], p[CopyOff]},
                       {p[Paste], p[PasteOff]},
                       {p[Rubber], p[RubberOff]},
                       {p[Bold], p[Bold]},
                       {p[Italic], p[Italic]},
                       {p[Underline], p[Underline]},
                       {p[Colour], p[Colour]},
                       {p[AddLink], p[AddLink]},
                       {p[RemoveLink], p[RemoveLink]},
                       {p[Html], p[Html]},
                       {p[Spelling], p[Spelling]}}};
    return pictures;
}

CRichEditorView::CRichEditorView(wxWindow *parent, const RichEditorPictures &pictures, const wxPoint &position,
                                 const wxSize &size, const wxString &name, long maxCharacters, wxWindow *toolbarHost,
                                 CustomRichEditorControl::Callback focusLost, void *focusLostData)
    : wxWindow(parent, wxID_ANY, position, size, wxWANTS_CHARS, name),
      m_toolbarHost(toolbarHost ? toolbarHost : this), m_maxCharacters(maxCharacters)
{
    CreateControls(pictures);
    Show();
    // The callbacks can be set only now, since CreateControls makes the editor.
    m_editor->focusLostCallback = focusLost;
    m_editor->focusLostData = focusLostData;
    m_initialized = true;
}

CRichEditorView::~CRichEditorView()
{
    // The tool bar may live in another window; it goes before the editor it serves.
    delete m_toolbar;
    // The editor needs no delete: as a child window it goes with the view.
    m_toolbar = nullptr;
}

bool CRichEditorView::CreateControls(const RichEditorPictures &pictures)
{
    // A second call after construction would make a second editor and tool bar, so it is refused.
    if (m_initialized)
        return false;
    m_editor = new CustomRichEditorControl(this, pictures.menu, wxEmptyString, wxPoint(0, 0), GetClientSize(), "text");
    m_editor->SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    m_toolbar = new CRichEditorToolbar(m_toolbarHost, this, wxPoint(0, 0), wxDefaultSize, "panel");
    m_toolbar->SetupToolbar(pictures.tools);
    // A host that lays out its children takes the tool bars into its layout.
    if (m_toolbarHost != this && m_toolbarHost->GetSizer())
        for (wxToolBar *bar : m_toolbar->GetBars())
            m_toolbarHost->GetSizer()->Add(bar, 0, wxALIGN_CENTER_VERTICAL);
    m_editor->toolbar = m_toolbar;
    m_editor->maxLength = m_maxCharacters;
    ResizeControls();
    return true;
}

bool CRichEditorView::SetTabCallback(CustomRichEditorControl::Callback callback, void *data)
{
    if (!m_initialized) {
        WL_TRACE_WRITE(TS_ERROR, "CRichEditorView::SetTabCallback -> The Object is not initialized");
        return false;
    }
    m_editor->tabCallback = callback;
    m_editor->tabData = data;
    return true;
}

void CRichEditorView::ResizeControls()
{
    if (!m_editor || !m_toolbar)
        return;
    const wxSize size = GetClientSize();
    int top = 0;
    // When another window holds the bars, top stays 0 and the editor fills the view. When the view
    // holds them, 300 pixels of height with rows 28 high leave the editor 272, starting at 28. A
    // view lower than its bars gives the editor height 0, not a negative one.
    if (m_toolbarHost == this)
        top = PlaceToolbar(size.x);
    else if (!m_toolbarHost->GetSizer())
        PlaceToolbar(m_toolbarHost->GetClientSize().x);
    m_editor->SetSize(0, top, size.x, std::max(0, size.y - top));
}

int CRichEditorView::PlaceToolbar(int width)
{
    // Row by row: a bar goes on in the next row when the rest of the row is too short for it.
    int x = 0, top = 0, rowHeight = 0;
    std::vector<std::pair<wxToolBar *, int>> row;
    // Bars are moved only when their row ends, because its height is not known before. Lower bars
    // are centred in it: one 26 high in a row of 30 moves down by 2.
    const auto endRow = [&] {
        for (const auto &[bar, left] : row)
            bar->Move(left, top + (rowHeight - bar->GetSize().y) / 2);
        top += rowHeight;
        x = rowHeight = 0;
        row.clear();
    };
    for (wxToolBar *bar : m_toolbar->GetBars()) {
        const wxSize best = bar->GetBestSize();
        // Bars 250, 120 and 110 wide in a width of 400 give a first row of 370 and put the third
        // in a second row. The test for x > 0 lets a bar wider than the whole width stand alone
        // without an empty row before it.
        if (x > 0 && x + best.x > width)
            endRow();
        bar->SetSize(best);
        row.emplace_back(bar, x);
        x += best.x;
        rowHeight = std::max(rowHeight, best.y);
    }
    // The last row is still open here; ending it moves its bars and adds its height to the result.
    endRow();
    return top;
}

bool CRichEditorView::ReskinToolbar()
{
    if (!m_toolbar || !m_toolbar->SetSkinToolbar())
        return false;
    // The new tools can change the bars' best sizes, so the rows and the editor's top are worked
    // out again.
    ResizeControls();
    if (m_toolbarHost != this && m_toolbarHost->GetSizer())
        LayOutToolbarHost(m_toolbarHost);
    return true;
}

bool CRichEditorView::SetColours(const wxColour &view, const wxColour &toolbar)
{
    m_viewColour = view;
    m_toolbarColour = toolbar;
    SetBackgroundColour(view);
    if (m_toolbar)
        m_toolbar->SetBackgroundColour(toolbar);
    return true;
}

bool CRichEditorView::ShowEditor(bool show)
{
    if (!m_initialized)
        return false;
    Show(show);
    m_editor->Enable(show);
    // The bar is shown or hidden by itself because it may live in another window, which hiding the
    // view does not reach. This also binds or unbinds the tools' handlers.
    m_toolbar->Show(show);
    return true;
}

void CRichEditorView::SetFocus()
{
    if (m_initialized)
        m_editor->SetFocus();
}

void CRichEditorView::LayOutToolbarHost(wxWindow *host)
{
    std::vector<wxWindow *> chain;
    // The walk includes the top-level window and stops there, so a dialog's parent window is not
    // laid out. Each cached best size on the way is dropped, or the layout would go on using the
    // size from before the change.
    for (wxWindow *w = host; w; w = w->IsTopLevel() ? nullptr : w->GetParent()) {
        w->InvalidateBestSize();
        chain.push_back(w);
    }
    // From the outermost window in, so that each is laid out in the room it was just given.
    for (auto w = chain.rbegin(); w != chain.rend(); ++w)
        (*w)->Layout();
}
