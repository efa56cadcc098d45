#pragma once
// The content editor of one page of the store, one notebook page of the main window's pages
// notebook: a rich-text editor view whose formatting tool bar lives in the main window's editor
// tool-bar panel, and a grey note of the length limit under it. The page keeps no copy of the
// content: it is loaded from the stored text, and pushed back whole to the pages manager each time
// the editor loses the focus (or when asked to, before a save reads the pages manager).
#include <wx/scrolwin.h>

class CRichEditorView;
class wxStaticText;

class CStaticPage : public wxScrolledWindow
{
public:
    static constexpr long kMaxCharacters = 15000;

    // Runs Create; a page whose Create failed stays uninitialised and answers false to everything.
    // toolbarHost: the panel that holds the page's tool bar.
    CStaticPage(wxWindow *parent, int pageId, wxWindow *toolbarHost);
    ~CStaticPage() override;

    // Needs every editor picture from the main window's skin; false (and uninitialised) without one.
    bool Create(wxWindow *parent, int pageId, wxWindow *toolbarHost);
    bool IsInitialized() const { return m_initialized; }
    int GetPageId() const { return m_pageId; }
    CRichEditorView *GetEditorView() const { return m_view; }

    // Fills the editor from text in the stored HTML subset.
    bool SetContent(const wxString &content);
    // Shows (and enables) or hides the editor with its tool bar.
    bool ShowToolbar(bool show);
    bool ModifyPoPUpMenu(int menuItemId, bool enable);
    bool ChangeSkin();
    bool ChangeLanguage();
    bool ResizeStaticPage(int width, int height);
    // Puts the editor's content into the pages manager under the page's id; false when it refused.
    bool StoreContent();
    // Whether the keyboard focus is in this page's editor.
    bool HasEditorFocus() const;

    static void OnStyleTextTab(void *page);
    static void OnStyleLostFocus(void *page);

private:
    void OnSize(wxSizeEvent &event);

    bool m_initialized = false;
    int m_pageId = -1;
    CRichEditorView *m_view = nullptr;
    wxStaticText *m_limitLabel = nullptr;
};
