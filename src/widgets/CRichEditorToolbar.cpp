#include "widgets/CRichEditorToolbar.h"

#include "foundation/TraceLog.h"
#include "widgets/CRichEditorView.h"
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/MainWindowLink.h"

#include <wx/intl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {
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

bool HasDisabledPicture(int id)
{
    return id == CRichEditorToolbar::ID_CUT || id == CRichEditorToolbar::ID_COPY ||
           id == CRichEditorToolbar::ID_PASTE || id == CRichEditorToolbar::ID_DELETE;
}
}

CRichEditorToolbar::CRichEditorToolbar(wxWindow *host, CRichEditorView *view, const wxPoint &position,
                                       const wxSize &size, const wxString &name)
    : wxToolBar(host, ID_TOOLBAR, position, size, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER, name), m_view(view)
{
}

CRichEditorToolbar::~CRichEditorToolbar()
{
    Connect(false);
}

void CRichEditorToolbar::AddFontSizeControl(const wxString &label, int labelWidth)
{
    AddControl(new wxStaticText(this, wxID_STATIC, label, wxDefaultPosition, wxSize(labelWidth, -1), 0, "staticText"));
    m_fontSize = new wxSpinCtrl(this, ID_FONT_SIZE, "14", wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS, 8, 36,
                                14, "wxSpinCtrl");
    AddControl(m_fontSize);
}

void CRichEditorToolbar::SetupToolbar(const Pictures &pictures)
{
    for (int i = 0; i < kToolCount; ++i) {
        const Tool &tool = kTools[i];
        AddTool(tool.id, wxGetTranslation(tool.label), pictures[i].first,
                HasDisabledPicture(tool.id) ? pictures[i].second : wxNullBitmap, tool.kind,
                wxGetTranslation(tool.label), wxEmptyString);
    }
    AddFontSizeControl(" " + _("Font Size:") + " ", 55);
    Realize();
    Connect(true);
    SetSize(GetClientSize().x + 20, GetSize().y);
}

bool CRichEditorToolbar::SetSkinToolbar()
{
    ClearTools();
    m_fontSize = nullptr;
    for (const Tool &tool : kTools) {
        wxBitmap picture;
        if (!MainWindowLink::GetSkinBitmap(tool.picture, picture)) {
            // The Copy tool's trace has always named its picture twice over.
            const wxString name = tool.id == ID_COPY ? wxString(tool.picture) + ".png" : wxString(tool.picture);
            WL_TRACE_WRITE(TS_ERROR, "CRichEditorView::CreateControls -> Error loading image: " + name);
            return false;
        }
        // Re-skinned, Check Spelling is a plain button that is never shown pressed.
        const wxItemKind kind = tool.id == ID_CHECK_SPELLING ? wxITEM_NORMAL : tool.kind;
        AddTool(tool.id, wxGetTranslation(tool.label), picture, wxNullBitmap, kind, wxGetTranslation(tool.label),
                wxEmptyString);
    }
    AddFontSizeControl(_("Font Size: "), -1);
    Realize();
    return true;
}

void CRichEditorToolbar::UpdateToolbarState()
{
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
    ToggleTool(ID_FONT_COLOUR, false);
    if (wxToolBarToolBase *spelling = FindById(ID_CHECK_SPELLING); spelling && spelling->CanBeToggled())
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
    const int defaultPixels =
        defaults.HasFontSize() ? converter->MapFontSize(defaults.GetFontSize(), false) : caretPixels;
    const int shown = m_fontSize->GetValue();
    if (shown != caretPixels && shown != defaultPixels)
        m_fontSize->SetValue(caretPixels);
}

bool CRichEditorToolbar::Show(bool show)
{
    Connect(show);
    return wxToolBar::Show(show);
}

void CRichEditorToolbar::Connect(bool connect)
{
    if (connect == m_connected)
        return;
    if (connect) {
        Bind(wxEVT_TOOL, &CRichEditorToolbar::OnToolClicked, this);
        Bind(wxEVT_SPINCTRL, &CRichEditorToolbar::OnFontSizeChanged, this);
    } else {
        Unbind(wxEVT_TOOL, &CRichEditorToolbar::OnToolClicked, this);
        Unbind(wxEVT_SPINCTRL, &CRichEditorToolbar::OnFontSizeChanged, this);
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
        editor->SetSpellChecking(!editor->IsSpellChecking());
        editor->CheckSpelling();
        break;
    default: break;
    }
    UpdateToolbarState();
}

void CRichEditorToolbar::OnFontSizeChanged(wxSpinEvent &event)
{
    CustomRichEditorControl *editor = m_view ? m_view->GetEditor() : nullptr;
    if (!editor)
        return;
    // A change on a selection registers its own action; without one only what is typed next changes.
    editor->ChangeFontSize(CRichTextHtmlConverter::GetInstance()->MapFontSize(event.GetPosition(), true));
    editor->SetFocus();
    UpdateFontSize();
}
