#pragma once
// A panel that shows one of several pages and chooses it with a bar of tabs: a column at the left
// (orientation 2) or a row above the pages (any other). The selected page's tab is disabled, which
// draws it as the selected tab. A click on a tab selects its page and sends
// wxEVT_TOOLBARBOOK_PAGE_CHANGED (id 0, the new index as its integer) up to the book's owner.
#include <wx/panel.h>

#include <memory>
#include <vector>

class CCustomToolBarBtn;
class PaintableCustomToolBar;

struct ToolBarBookPage
{
    int buttonId = wxID_NONE;
    wxWindow *page = nullptr;
    CCustomToolBarBtn *button = nullptr;
    wxString name;
};

class vtToolBarBook : public wxPanel
{
public:
    vtToolBarBook(wxWindow *parent, const wxSize &size, const wxString &name, const wxColour &colour);

    // Replaces the button bar; run before any page is added.
    void Init(int orientation, const wxColour &colour);
    // The new page's index. The page moves into the book and is hidden until selected.
    int AddPage(const wxBitmap &picture, const wxBitmap &disabled, wxWindow *page, const wxBitmap &hover,
                const wxString &label, bool gradient);
    // Turns each group of the book's sizer (picture, [label,] page) into a page and lays out.
    void CreatePagesFromSizer();
    void LayoutPages();
    // Shows the page of that tab, hides the others; answers the index of the page shown before.
    int SelectPage(int buttonId);
    ToolBarBookPage *GetPage(int index);

    int GetSelection() const { return m_selection; }
    int GetPageCount() const { return int(m_pages.size()); }
    PaintableCustomToolBar *GetButtonBar() const { return m_bar; }

    wxSize buttonSize = wxDefaultSize;

private:
    void OnTabClick(wxCommandEvent &event);

    std::vector<std::unique_ptr<ToolBarBookPage>> m_pages;
    int m_selection = 0;
    PaintableCustomToolBar *m_bar = nullptr;
    int m_orientation = 2;
    bool m_gradient = true;
};
