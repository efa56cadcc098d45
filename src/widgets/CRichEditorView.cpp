#include "widgets/CRichEditorView.h"

#include "foundation/TraceLog.h"

#include <wx/font.h>

namespace {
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
    m_editor->focusLostCallback = focusLost;
    m_editor->focusLostData = focusLostData;
    m_initialized = true;
}

CRichEditorView::~CRichEditorView()
{
    // The tool bar may live in another window; it goes before the editor it serves.
    delete m_toolbar;
    m_toolbar = nullptr;
}

bool CRichEditorView::CreateControls(const RichEditorPictures &pictures)
{
    if (m_initialized)
        return false;
    const wxSize size = GetClientSize();
    m_editor = new CustomRichEditorControl(this, pictures.menu, wxEmptyString, wxPoint(0, EditorTop()),
                                           wxSize(size.x, std::max(0, size.y - EditorTop())), "text");
    m_editor->SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    m_toolbar = new CRichEditorToolbar(m_toolbarHost, this, wxPoint(0, 0), wxSize(size.x, 26), "panel");
    m_toolbar->SetToolBitmapSize(wxSize(16, 16));
    m_toolbar->SetupToolbar(pictures.tools);
    m_editor->toolbar = m_toolbar;
    m_editor->maxLength = m_maxCharacters;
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
    m_toolbar->Move(0, 0);
    const wxSize size = GetClientSize();
    m_editor->SetSize(0, EditorTop(), size.x, std::max(0, size.y - EditorTop()));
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
    m_toolbar->Show(show);
    return true;
}

void CRichEditorView::SetFocus()
{
    if (m_initialized)
        m_editor->SetFocus();
}
