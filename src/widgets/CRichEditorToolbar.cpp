/*
 * Spreads twelve editing tools and a font size box over three sibling bars and keeps them in step
 * with the view's editor. One table drives both the first filling and the re-skinning; a tool's
 * place in it decides its bar, and BarOf finds that bar again by id for the state calls. A click
 * or a new size goes to the editor first, and the bars are then set from what the editor reports.
 * m_connected records whether the handlers are bound, so that a font size box made anew can be
 * bound as well.
 */
#include "widgets/CRichEditorToolbar.h"

#include "foundation/TraceLog.h"
#include "widgets/CRichEditorView.h"
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/MainWindowLink.h"

#include <wx/intl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {
const long kStyle = wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER;

// The label is the untranslated text, looked up at each filling, so a new language shows after the
// next one. The picture name is used only by SetSkinToolbar; SetupToolbar takes its pictures by
// index.
struct Tool
{
    int id;
    const char *label;
    const char *picture;
    wxItemKind kind;
};

// The tools in their order.
const Tool kTools[CRichEditorToolbar::kToolCount] = {
    {CRichEditorToolbar::ID_CUT, "Cut", "cut_red.png", wxITEM_NORMAL},
    {CRichEditorToolbar::ID_COPY, "Copy", "page_copy.png", wxITEM_NORMAL},
    {CRichEditorToolbar::ID_PASTE, "Paste", "page_paste.png", wxITEM_NORMAL},
    {CRichEditorToolbar::ID_DELETE, "Delete", "Rubber.png", wxITEM_NORMAL},
    {CRichEditorToolbar::ID_BOLD, "Bold", "text_bold.png", wxITEM_CHECK},
    {CRichEditorToolbar::ID_ITALIC, "Italic", "text_italic.png", wxITEM_CHECK},
    {CRichEditorToolbar::ID_UNDERLINE, "Underline", "text_underline.png", wxITEM_CHECK},
    {CRichEditorToolbar::ID_FONT_COLOUR, "Font Color", "color_wheel.png", wxITEM_CHECK},
    {CRichEditorToolbar::ID_ADD_URL, "Add URL", "link_add.png", wxITEM_NORMAL},
    {CRichEditorToolbar::ID_REMOVE_URL, "Remove URL", "link_delete.png", wxITEM_NORMAL},
    {CRichEditorToolbar::ID_INSERT_HTML, "Insert HTML", "html.png", wxITEM_NORMAL},
    {CRichEditorToolbar::ID_CHECK_SPELLING, "Check Spelling", "spellcheck.png", wxITEM_CHECK},
};

// The tools from Add URL on sit in the link bar.
constexpr int kFirstLinkTool = 8;

// For the other tools SetupToolbar passes no disabled picture and leaves the greying to the
// toolkit.
bool HasDisabledPicture(int id)
{
    return id == CRichEditorToolbar::ID_CUT || id == CRichEditorToolbar::ID_COPY ||
           id == CRichEditorToolbar::ID_PASTE || id == CRichEditorToolbar::ID_DELETE;
}
}

CRichEditorToolbar::CRichEditorToolbar(wxWindow *host, CRichEditorView *view, const wxPoint &position,
                                       const wxSize &size, const wxString &name)
    : wxToolBar(host, ID_TOOLBAR, position, size, kStyle, name), m_view(view),
      m_linkBar(new wxToolBar(host, wxID_ANY, position, wxDefaultSize, kStyle, "linkBar")),
      m_sizeBar(new wxToolBar(host, wxID_ANY, position, wxDefaultSize, kStyle, "fontSizeBar"))
{
    SetToolBitmapSize(wxSize(16, 16));
    m_linkBar->SetToolBitmapSize(wxSize(16, 16));
}

CRichEditorToolbar::~CRichEditorToolbar()
{
    // The handlers go first, because unbinding reaches into the link bar and the font size box, a
    // child of the size bar. The two bars are children of the host, not of this bar; deleting them
    // takes them off the host's list, so it does not delete them again.
    Connect(false);
    delete m_linkBar;
    delete m_sizeBar;
}

wxToolBar *CRichEditorToolbar::BarOf(int id) const
{
    // An id the link bar does not know falls to this bar, even when this bar has no such tool. The
    // cast is needed because a const method hands out a bar that callers may change.
    return m_linkBar->FindById(id) ? m_linkBar : const_cast<CRichEditorToolbar *>(this);
}

void CRichEditorToolbar::EnableTool(int id, bool enable)
{
    // The call for this bar names the base class; a plain call would enter this override again
    // without end. ToggleTool and GetToolState do the same.
    if (wxToolBar *bar = BarOf(id); bar != this)
        bar->EnableTool(id, enable);
    else
        wxToolBar::EnableTool(id, enable);
}

void CRichEditorToolbar::ToggleTool(int id, bool toggle)
{
    if (wxToolBar *bar = BarOf(id); bar != this)
        bar->ToggleTool(id, toggle);
    else
        wxToolBar::ToggleTool(id, toggle);
}

bool CRichEditorToolbar::GetToolState(int id) const
{
    if (wxToolBar *bar = BarOf(id); bar != this)
        return bar->GetToolState(id);
    return wxToolBar::GetToolState(id);
}

void CRichEditorToolbar::AddFontSizeControl(const wxString &label)
{
    m_sizeBar->AddControl(new wxStaticText(m_sizeBar, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize, 0,
                                           "staticText"));
    // At the toolkit's own size: a narrower box is below the least the toolkit draws.
    m_fontSize = new wxSpinCtrl(m_sizeBar, ID_FONT_SIZE, "14", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 8,
                                36, 14, "wxSpinCtrl");
    m_sizeBar->AddControl(m_fontSize);
    m_sizeBar->Realize();
    // At the first filling nothing is connected yet and Connect binds the box later. On a re-skin
    // of a connected bar, Connect would return early, so the new box has to be bound here.
    if (m_connected)
        m_fontSize->Bind(wxEVT_SPINCTRL, &CRichEditorToolbar::OnFontSizeChanged, this);
}

void CRichEditorToolbar::SetupToolbar(const Pictures &pictures)
{
    for (int i = 0; i < kToolCount; ++i) {
        const Tool &tool = kTools[i];
        // Indexes 0 to 7, Cut to Font Color, go to this bar; 8 to 11, Add URL to Check Spelling,
        // go to the link bar. The pictures must follow the table's order, as they are matched by
        // index alone.
        wxToolBar *bar = i < kFirstLinkTool ? this : m_linkBar;
        bar->AddTool(tool.id, wxGetTranslation(tool.label), pictures[i].first,
                     HasDisabledPicture(tool.id) ? pictures[i].second : wxNullBitmap, tool.kind,
                     wxGetTranslation(tool.label), wxEmptyString);
    }
    Realize();
    m_linkBar->Realize();
    AddFontSizeControl(" " + _("Font Size:") + " ");
    // Comes last so that the font size box exists when the handlers are bound.
    Connect(true);
}

bool CRichEditorToolbar::SetSkinToolbar()
{
    ClearTools();
    m_linkBar->ClearTools();
    m_sizeBar->ClearTools();
    // Clearing the size bar destroys the box in it, so the pointer must not outlive it. It stays
    // null if a picture is missing below, and its users test for that. The tool handlers are bound
    // to the bars rather than to the tools, so they survive the clearing.
    m_fontSize = nullptr;
    for (int i = 0; i < kToolCount; ++i) {
        const Tool &tool = kTools[i];
        wxBitmap picture;
        if (!MainWindowLink::GetSkinBitmap(tool.picture, picture)) {
            // The Copy tool's trace has always named its picture twice over.
            const wxString name = tool.id == ID_COPY ? wxString(tool.picture) + ".png" : wxString(tool.picture);
            WL_TRACE_WRITE(TS_ERROR, "CRichEditorView::CreateControls -> Error loading image: " + name);
            return false;
        }
        // Re-skinned, Check Spelling is a plain button that is never shown pressed.
        const wxItemKind kind = tool.id == ID_CHECK_SPELLING ? wxITEM_NORMAL : tool.kind;
        wxToolBar *bar = i < kFirstLinkTool ? this : m_linkBar;
        bar->AddTool(tool.id, wxGetTranslation(tool.label), picture, wxNullBitmap, kind, wxGetTranslation(tool.label),
                     wxEmptyString);
    }
    Realize();
    m_linkBar->Realize();
    AddFontSizeControl(_("Font Size: "));
    return true;
}

void CRichEditorToolbar::UpdateToolbarState()
{
    // The view gives no editor until its construction is complete, so earlier calls do nothing.
    CustomRichEditorControl *editor = m_view ? m_view->GetEditor() : nullptr;
    if (!editor)
        return;
    EnableTool(ID_CUT, editor->CanCut());
    EnableTool(ID_COPY, editor->CanCopy());
    EnableTool(ID_PASTE, editor->CanPaste());
    EnableTool(ID_DELETE, editor->CanDeleteSelection());
    ToggleTool(ID_BOLD, editor->IsSelectionBold());
    ToggleTool(ID_ITALIC, editor->IsSelectionItalics());
    ToggleTool(ID_UNDERLINE, editor->IsSelectionUnderlined());
    // The toolkit presses a check tool down at each click; releasing it here makes Font Color act
    // as a plain button.
    ToggleTool(ID_FONT_COLOUR, false);
    // After a re-skin this tool is no longer a check tool and cannot be toggled, so its state is
    // left alone.
    if (wxToolBarToolBase *spelling = m_linkBar->FindById(ID_CHECK_SPELLING); spelling && spelling->CanBeToggled())
        ToggleTool(ID_CHECK_SPELLING, editor->IsSpellChecking());
    UpdateFontSize();
}

void CRichEditorToolbar::UpdateFontSize()
{
    CustomRichEditorControl *editor = m_view ? m_view->GetEditor() : nullptr;
    if (!editor || !m_fontSize)
        return;
    const CRichTextHtmlConverter *converter = CRichTextHtmlConverter::GetInstance();
    wxRichTextAttr atCaret;
    editor->GetStyle(editor->GetInsertionPoint(), atCaret);
    const int caretPixels = converter->MapFontSize(atCaret.GetFontSize(), false);
    const wxRichTextAttr &defaults = editor->GetDefaultStyleEx();
    // Without a font size in the default style this equals the caret's size, and the test below
    // comes down to one comparison.
    const int defaultPixels =
        defaults.HasFontSize() ? converter->MapFontSize(defaults.GetFontSize(), false) : caretPixels;
    const int shown = m_fontSize->GetValue();
    // A box that already shows the caret's or the default style's size is left alone. With 14 at
    // the caret and 18 as default, a box at 18 stays, while one at 20 goes to 14. SetValue sends
    // no spin event, so this does not lead back into OnFontSizeChanged.
    if (shown != caretPixels && shown != defaultPixels)
        m_fontSize->SetValue(caretPixels);
}

bool CRichEditorToolbar::Show(bool show)
{
    Connect(show);
    m_linkBar->Show(show);
    m_sizeBar->Show(show);
    return wxToolBar::Show(show);
}

bool CRichEditorToolbar::SetBackgroundColour(const wxColour &colour)
{
    m_linkBar->SetBackgroundColour(colour);
    m_sizeBar->SetBackgroundColour(colour);
    return wxToolBar::SetBackgroundColour(colour);
}

void CRichEditorToolbar::Connect(bool connect)
{
    // Binding twice would run a handler twice for one click, so repeated calls to Show must change
    // nothing here.
    if (connect == m_connected)
        return;
    if (connect) {
        Bind(wxEVT_TOOL, &CRichEditorToolbar::OnToolClicked, this);
        m_linkBar->Bind(wxEVT_TOOL, &CRichEditorToolbar::OnToolClicked, this);
        if (m_fontSize)
            m_fontSize->Bind(wxEVT_SPINCTRL, &CRichEditorToolbar::OnFontSizeChanged, this);
    } else {
        Unbind(wxEVT_TOOL, &CRichEditorToolbar::OnToolClicked, this);
        m_linkBar->Unbind(wxEVT_TOOL, &CRichEditorToolbar::OnToolClicked, this);
        if (m_fontSize)
            m_fontSize->Unbind(wxEVT_SPINCTRL, &CRichEditorToolbar::OnFontSizeChanged, this);
    }
    m_connected = connect;
}

void CRichEditorToolbar::OnToolClicked(wxCommandEvent &event)
{
    CustomRichEditorControl *editor = m_view ? m_view->GetEditor() : nullptr;
    if (!editor)
        return;
    switch (event.GetId()) {
    case ID_CUT: editor->Cut(); break;
    case ID_COPY: editor->Copy(); break;
    case ID_PASTE: editor->Paste(); break;
    case ID_DELETE: editor->DeleteSelectionOrNext(); break;
    case ID_BOLD: editor->ApplyBoldToSelection(); break;
    case ID_ITALIC: editor->ApplyItalicToSelection(); break;
    case ID_UNDERLINE: editor->ApplyUnderlineToSelection(); break;
    case ID_FONT_COLOUR: editor->ApplyTextColour(); break;
    case ID_ADD_URL: editor->InsertUrl(); break;
    case ID_REMOVE_URL: editor->RemoveUrl(); break;
    case ID_INSERT_HTML: editor->InsertHtml(); break;
    case ID_CHECK_SPELLING:
        // The new state comes from the editor's own flag, not from the button, so it works for a
        // check tool and a plain one alike. The check runs after the flag is set, whether it was
        // switched on or off.
        editor->SetSpellChecking(!editor->IsSpellChecking());
        editor->CheckSpelling();
        break;
    default: break;
    }
    // The toolkit has already flipped a clicked check tool; this sets it to what the editor really
    // has.
    UpdateToolbarState();
}

void CRichEditorToolbar::OnFontSizeChanged(wxSpinEvent &event)
{
    CustomRichEditorControl *editor = m_view ? m_view->GetEditor() : nullptr;
    if (!editor)
        return;
    // A change on a selection registers its own action; without one only what is typed next changes.
    editor->ChangeFontSize(CRichTextHtmlConverter::GetInstance()->MapFontSize(event.GetPosition(), true));
    // Focus goes back from the box to the editor so that the user can type on.
    editor->SetFocus();
    UpdateFontSize();
}
