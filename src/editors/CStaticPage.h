#pragma once
// The content editor of one page of the store, one notebook page of the main window's pages
// notebook: a rich-text editor view whose formatting tool bar lives in the main window's editor
// tool-bar panel, and a grey note of the length limit under it. The editor's content is loaded from
// the stored text, and pushed back whole to the pages manager each time the editor loses the focus
// (or when asked to, before a save reads the pages manager).
//
// A rich-text editor is costly to make and a store has several pages, most never opened in a
// session: the editor is made when the page is first shown on screen or first asked for, from the
// content given so far, which the page holds until then. Meanwhile the page answers as an editor
// holding that content would.
#include "widgets/CRichEditorView.h"

#include <wx/scrolwin.h>

#include <map>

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
    // Makes the editor when it is not made yet; nullptr on an uninitialised page.
    CRichEditorView *GetEditorView();

    // Fills the editor from text in the stored HTML subset; an editor not made yet keeps the text
    // until it is.
    bool SetContent(const wxString &content);
    // Shows (and enables) or hides the editor with its tool bar; an editor not made yet is made
    // when the page is on screen.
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
    void OnPaint(wxPaintEvent &event);
    // Makes the editor with what was asked of the page before.
    void MakeEditor();
    bool LoadContent(const wxString &content);

    bool m_initialized = false;
    int m_pageId = -1;
    wxWindow *m_toolbarHost = nullptr;
    RichEditorPictures m_pictures;
    CRichEditorView *m_view = nullptr;
    wxStaticText *m_limitLabel = nullptr;
    // Until the editor is made: its content, whether it is to be shown, and the context menu's
    // items enabled or disabled since.
    wxString m_content;
    bool m_editorShown = true;
    std::map<int, bool> m_menuItems;
    // A skin or language change came first: the new editor's tool bar (and, for a language, its
    // menu) is redone as a change redoes a made one.
    bool m_reskinned = false;
    bool m_languageChanged = false;
};
