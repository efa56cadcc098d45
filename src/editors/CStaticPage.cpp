/*
 * Edits the content of one static page in a rich editor that is made only when it is needed.
 * Create sets up the panel and the limit label; until the editor view exists, content, menu item
 * states and skin or language changes are held in members, and MakeEditor applies them. The view
 * comes into being through GetEditorView, ShowToolbar on a visible page, or the first paint. When
 * the editor loses focus, StoreContent hands its HTML to CPagesManager. m_initialized guards these
 * steps and is set at the end of Create.
 */
#include "editors/CStaticPage.h"

#include "catalogue/PagesManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "widgets/CRichEditorView.h"
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/MainWindowLink.h"

#include <wx/stattext.h>

#include <algorithm>

namespace {
// The caller's pictures are replaced only when every skin bitmap was found.
bool LoadPictures(RichEditorPictures &pictures)
{
    RichEditorPictures::SkinPictures p;
    for (size_t i = 0; i < p.size(); ++i)
        if (!MainWindowLink::GetSkinBitmap(RichEditorPictures::SkinNames()[i], p[i]))
            return false;
    pictures = RichEditorPictures::FromSkin(p);
    return true;
}

// Logs the message and also writes the trace return, so it belongs in methods that have already
// made their trace entry. The constant false lets them fail in one statement.
bool Fail(const char *message)
{
    WL_TRACE_WRITE(TS_ERROR, message);
    WL_TRACE_RETURN(0, message);
    return false;
}

const char kNotInitialized[] = "The Object is not initialized";
}

// The result of Create is not passed on; after a failure m_initialized stays unset, and calls such
// as SetContent answer false.
CStaticPage::CStaticPage(wxWindow *parent, int pageId, wxWindow *toolbarHost)
{
    Create(parent, pageId, toolbarHost);
}

CStaticPage::~CStaticPage()
{
    // A focus change while the windows go pushes nothing. The tool bar lives in another window:
    // the view takes it along now, not with the panel.
    m_initialized = false;
    delete m_view;
    m_view = nullptr;
}

bool CStaticPage::Create(wxWindow *parent, int pageId, wxWindow *toolbarHost)
{
    WL_TRACE_ENTRY();
    if (m_initialized)
        return Fail("The Object is now initialized");
    if (!parent)
        return Fail("The parent can't be NULL");
    // A call that failed later, at the pictures, has already made the window; the handle check
    // lets a repeated call reuse it.
    if (!GetHandle() && !wxScrolledWindow::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                  wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"))
        return Fail("Calling to the method wxPanel::Create");
    m_pageId = pageId;
    const wxFont labelFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false, "Tahoma");
    if (!LoadPictures(m_pictures)) {
        WL_TRACE_RETURN(0, "");
        return false;
    }
    SetBackgroundColour(wxColour(237, 237, 237));
    m_toolbarHost = toolbarHost;
    m_limitLabel = new wxStaticText(this, wxID_ANY, _("Maximum 15000 characters"), wxDefaultPosition,
                                    wxDefaultSize, 0, "staticText");
    m_limitLabel->SetFont(labelFont);
    m_limitLabel->SetForegroundColour(wxColour(128, 128, 128));
    // The panel was created with the default size, so the first layout goes by the parent's size.
    const wxSize outer = parent->GetSize();
    ResizeStaticPage(outer.x, outer.y);
    Bind(wxEVT_SIZE, &CStaticPage::OnSize, this);
    Bind(wxEVT_PAINT, &CStaticPage::OnPaint, this);
    Show();
    // Set last, because OnSize and OnPaint act only on a page that is fully set up.
    m_initialized = true;
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CStaticPage::SetContent(const wxString &content)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    // Without a view the text just waits in m_content, a later call replacing it; whether it loads
    // is found out in MakeEditor.
    if (!m_view) {
        m_content = content;
        WL_TRACE_RETURN(1, "");
        return true;
    }
    if (!LoadContent(content))
        return Fail("Calling to CRichEditController::SetHtmlContent");
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CStaticPage::LoadContent(const wxString &content)
{
    // Without a converter the answer is false even for blank content.
    CRichTextHtmlConverter *converter = CRichTextHtmlConverter::GetInstance();
    // The converter answers false for a content of white space only, which still loads.
    return converter && (converter->LoadHtml(m_view, content) || content.Strip(wxString::both).empty());
}

// Makes the editor on demand, so null comes back only when the page is not initialised.
CRichEditorView *CStaticPage::GetEditorView()
{
    if (m_initialized && !m_view)
        MakeEditor();
    return m_view;
}

void CStaticPage::MakeEditor()
{
    // The size given here is provisional; ResizeStaticPage below fits the view to the panel. The
    // last two arguments make OnStyleLostFocus receive this page.
    m_view = new CRichEditorView(this, m_pictures, wxPoint(20, 30), wxSize(600, 395), "richEditor", kMaxCharacters,
                                 m_toolbarHost, &CStaticPage::OnStyleLostFocus, this);
    m_view->SetTabCallback(&CStaticPage::OnStyleTextTab, this);
    const wxColour toolbarColour = m_toolbarHost ? m_toolbarHost->GetBackgroundColour() : GetBackgroundColour();
    m_view->SetColours(toolbarColour, toolbarColour);
    // The tool bar is redone for either change, the editor itself only for a new language.
    if (m_reskinned || m_languageChanged)
        m_view->ReskinToolbar();
    if (m_languageChanged)
        m_view->GetEditor()->ChangeLanguage();
    for (const auto &item : m_menuItems)
        m_view->GetEditor()->EnablePopupMenuItem(item.first, item.second);
    m_menuItems.clear();
    // There is no caller to tell about a failed load, so it is only logged, and the waiting text
    // is dropped either way.
    if (!m_content.empty() && !LoadContent(m_content))
        WL_TRACE_WRITE(TS_ERROR, "Calling to CRichEditController::SetHtmlContent");
    m_content.clear();
    const wxSize size = GetSize();
    ResizeStaticPage(size.x, size.y);
    // Carries out a ShowToolbar(false) that came before there was a view.
    if (!m_editorShown)
        m_view->ShowEditor(false);
}

bool CStaticPage::ShowToolbar(bool show)
{
    if (!m_initialized)
        return false;
    // Remembered before anything is made, since MakeEditor and OnPaint both go by it.
    m_editorShown = show;
    // A page out of sight makes its editor when it is first painted.
    if (!m_view && show && IsShownOnScreen())
        MakeEditor();
    // Without a view there is nothing to switch yet, which counts as success.
    return !m_view || m_view->ShowEditor(show);
}

bool CStaticPage::ModifyPoPUpMenu(int menuItemId, bool enable)
{
    if (!m_initialized)
        return false;
    // Keyed by the item's id, so the last state set before the editor exists is the one that
    // MakeEditor applies.
    if (!m_view)
        m_menuItems[menuItemId] = enable;
    else if (CustomRichEditorControl *editor = m_view->GetEditor())
        editor->EnablePopupMenuItem(menuItemId, enable);
    return true;
}

bool CStaticPage::ChangeSkin()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        return Fail(kNotInitialized);
    // Only noted here: MakeEditor reskins the tool bar once there is one.
    if (!m_view) {
        m_reskinned = true;
        WL_TRACE_RETURN(1, "");
        return true;
    }
    if (!m_view->GetEditor() || !m_view->ReskinToolbar())
        return Fail("Calling to CRichEditoView::SetSkinToolbar");
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CStaticPage::ChangeLanguage()
{
    if (!m_initialized)
        return false;
    // The label exists from Create on, so it changes at once even while the editor's part has to
    // wait.
    m_limitLabel->SetLabel(_("Maximum 15000 characters"));
    if (!m_view) {
        m_languageChanged = true;
        return true;
    }
    if (CustomRichEditorControl *editor = m_view->GetEditor()) {
        m_view->ReskinToolbar();
        editor->ChangeLanguage();
    }
    return true;
}

// A panel of 640 by 465 gives a view of 600 by 395, ending at 425, with the label at 445. The
// lower bound of 0 keeps a panel smaller than the margins from producing a negative size.
bool CStaticPage::ResizeStaticPage(int width, int height)
{
    if (m_limitLabel)
        m_limitLabel->Move(20, height - 20);
    if (m_view) {
        m_view->SetSize(20, 30, std::max(0, width - 40), std::max(0, height - 70));
        m_view->ResizeControls();
    }
    return true;
}

bool CStaticPage::StoreContent()
{
    if (!m_initialized)
        return false;
    // Asking through GetEditorView makes a missing editor first, which loads the text waiting in
    // m_content, so that text is saved and not an empty page.
    const wxString content = CRichTextHtmlConverter::GetInstance()->SaveHtml(GetEditorView());
    if (CPagesManager::GetInstance()->SetContentById(m_pageId, content) < 0) {
        WL_TRACE_WRITE(TS_ERROR, "Calling to CPagesManager::SetContent");
        return false;
    }
    return true;
}

bool CStaticPage::HasEditorFocus() const
{
    return m_initialized && m_view && m_view->GetEditor() && wxWindow::FindFocus() == m_view->GetEditor();
}

void CStaticPage::OnStyleTextTab(void *)
{
    // Tab neither types a tab character nor leaves the page.
}

// A static function, since the view calls back with a plain pointer; page is the object that
// MakeEditor passed. While the page is being destroyed StoreContent returns at once, because the
// destructor has cleared m_initialized.
void CStaticPage::OnStyleLostFocus(void *page)
{
    WL_TRACE_ENTRY();
    static_cast<CStaticPage *>(page)->StoreContent();
    WL_TRACE_RETURN(WL_NO_RESULT, "");
}

void CStaticPage::OnPaint(wxPaintEvent &event)
{
    // Windows made while the toolkit draws would be laid out in the middle of its drawing.
    if (m_initialized && !m_view && m_editorShown)
        CallAfter([this] {
            // Checked again when the call runs: several paints can queue several calls, and
            // meanwhile the editor may have been made another way or switched off.
            if (m_view || !m_editorShown)
                return;
            MakeEditor();
            // The tool bar's host is a separate window, which has to be laid out for the tool bar
            // it has just received.
            if (m_toolbarHost)
                CRichEditorView::LayOutToolbarHost(m_toolbarHost);
        });
    event.Skip();
}

void CStaticPage::OnSize(wxSizeEvent &event)
{
    if (m_initialized)
        ResizeStaticPage(event.GetSize().x, event.GetSize().y);
    // Skipping lets the scrolled window's own size handling run too.
    event.Skip();
}
