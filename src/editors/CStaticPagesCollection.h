#pragma once
// Keeps the main window's pages panel in step with the pages manager: one CStaticPage editor per
// page, each a page of the pages notebook, and the page's name in the list box at the same place.
// The main window's commands change the pages manager first and then tell the collection; the
// collection asks the pages manager only which page id stands at a menu position. Positions are
// places in the menu order from 0; ids are the pages manager's. Interface thread only.
#include <wx/string.h>

#include <map>

struct PageRecord;
class CStaticPage;
class wxListBox;
class wxNotebook;
class wxWindow;

class CStaticPagesCollection
{
public:
    CStaticPagesCollection() = default;
    CStaticPagesCollection(const CStaticPagesCollection &) = delete;
    CStaticPagesCollection &operator=(const CStaticPagesCollection &) = delete;
    ~CStaticPagesCollection();

    // Binds the collection to the pages list box, the pages notebook and the panel that holds the
    // editors' tool bars (none of them owned); an initialised collection is cleared first.
    bool Init(wxListBox *listBox, wxNotebook *notebook, wxWindow *toolbarHost);
    bool IsInitialized() const { return m_initialized; }
    // Removes every page from both controls, destroying the editors.
    bool Clear();

    // A page read from a project, added at the end without selecting it and filled.
    bool OnLoadStaticPage(int pageId, const PageRecord &record, int imageIndex);
    // A new page added at the end and selected in both controls.
    bool AddStaticPage(int pageId, const wxString &name, int imageIndex);
    bool DelStaticPage(int pageId, int position);
    // The page one place up or down in both controls; the caller has moved it in the pages manager.
    bool MovePageUp(int position);
    bool MovePageDown(int position);
    bool SetSelectedListBoxPage(int position);
    // Without a page-change notification.
    bool SetSelectedNotebookPage(int position);
    bool ChangePageName(int position, const wxString &name);
    bool SetPageContent(int pageId, const wxString &content);
    // Makes the editor of the page at the position the only one shown, with its tool bar.
    bool ShowToolbar(int position);
    bool ModifyPoPUpMenu(int menuItemId, bool enable);
    bool ChangeSkin();
    bool ChangeLanguage();
    // Puts the content of the editor that has the keyboard focus into the pages manager, so that a
    // save or a preview started while typing sees what was typed; true when nothing needed it.
    bool StoreFocusedContent();

    // The editor of a page id, or nullptr.
    CStaticPage *FindPage(int pageId) const;

private:
    // Adds the page's editor at the end of both controls; select makes it the current page.
    CStaticPage *AppendPage(int pageId, const wxString &name, int imageIndex, bool select);
    bool MovePage(int from, int to);
    // Runs the operation on every editor in id order; the first failure ends the pass.
    template <class Operation>
    bool ForEachPage(Operation operation, const char *failure);

    bool m_initialized = false;
    std::map<int, CStaticPage *> m_pages; // not owned: each is a page of the notebook
    wxListBox *m_listBox = nullptr;
    wxNotebook *m_notebook = nullptr;
    wxWindow *m_toolbarHost = nullptr;
};
