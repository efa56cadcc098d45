/*
 * A panel that shows one of its pages at a time, picked with the buttons of a bar above or beside
 * them. Each page has a record in m_pages that ties it to its button; callers reach records by
 * index, while selection goes by button id. The order of use is Init, AddPage for each page,
 * LayoutPages to place bar and pages, then SelectPage, as pages start hidden. A click on a button
 * comes to OnTabClick, which selects the page and announces the change.
 */
#include "widgets/vtToolBarBook.h"

#include "foundation/EventTypes.h"
#include "widgets/CCustomToolBar.h"
#include "widgets/CCustomToolBarBtn.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

vtToolBarBook::vtToolBarBook(wxWindow *parent, const wxSize &size, const wxString &name, const wxColour &colour)
    : wxPanel(parent, 10027, wxDefaultPosition, size, wxTAB_TRAVERSAL, name)
{
    Init(2, colour);
    Bind(wxEVT_BUTTON, &vtToolBarBook::OnTabClick, this);
}

// Makes a new, empty bar: orientation 2 is vertical, any other value horizontal. Call it before
// the first AddPage, since the records of existing pages would keep pointing at the old bar's
// buttons. A button size set earlier is lost.
void vtToolBarBook::Init(int orientation, const wxColour &colour)
{
    if (m_bar)
        m_bar->Destroy();
    m_selection = 0;
    buttonSize = wxDefaultSize;
    m_orientation = orientation;
    m_gradient = true;
    m_bar = new PaintableCustomToolBar(this, wxString(), orientation == 2 ? CCustomToolBar::Vertical
                                                                           : CCustomToolBar::Horizontal);
    if (colour.IsOk())
        m_bar->SetOwnBackgroundColour(colour);
}

// Returns the index of the new page, which becomes a child of the book if it was not one. The
// gradient choice reaches vertical buttons only.
int vtToolBarBook::AddPage(const wxBitmap &picture, const wxBitmap &disabled, wxWindow *page, const wxBitmap &hover,
                           const wxString &label, bool gradient)
{
    CCustomToolBarBtn *tab =
        m_orientation == 2 ? m_bar->AddVerticalButton(picture, label, disabled, hover, buttonSize, gradient)
                           : m_bar->AddHorizontalButton(picture, label, disabled, hover, buttonSize);
    if (page->GetParent() != this)
        page->Reparent(this);
    page->Hide();
    auto record = std::make_unique<ToolBarBookPage>();
    // A tab that could not be made leaves its page reachable by no id.
    record->buttonId = tab ? tab->GetId() : wxID_NONE;
    record->page = page;
    record->button = tab;
    record->name = label;
    m_pages.push_back(std::move(record));
    return int(m_pages.size()) - 1;
}

// Makes pages from a layout already set on the book, where each inner sizer describes one. A group
// of picture, text and panel gives a button with that picture and text for the panel; a group of
// two has no label, and one with fewer windows is passed over.
void vtToolBarBook::CreatePagesFromSizer()
{
    wxSizer *sizer = GetSizer();
    if (sizer) {
        for (wxSizerItem *item : sizer->GetChildren()) {
            wxSizer *group = item->GetSizer();
            if (!group)
                continue;
            std::vector<wxWindow *> windows;
            for (wxSizerItem *child : group->GetChildren())
                if (child->GetWindow())
                    windows.push_back(child->GetWindow());
            if (windows.size() < 2)
                continue;
            for (wxWindow *w : windows)
                w->Hide();
            auto *pictureWindow = dynamic_cast<wxStaticBitmap *>(windows.front());
            const wxBitmap picture = pictureWindow ? pictureWindow->GetBitmap() : wxNullBitmap;
            const wxString label = windows.size() == 3 ? wxStaticText::RemoveMnemonics(windows[1]->GetLabel())
                                                       : wxString();
            AddPage(picture, picture, windows.back(), picture, label, m_gradient);
        }
    }
    // Comes last because it replaces and deletes the sizer that was just read; the windows
    // themselves survive.
    LayoutPages();
}

void vtToolBarBook::LayoutPages()
{
    wxBoxSizer *box;
    if (m_orientation == 2) {
        box = new wxBoxSizer(wxHORIZONTAL);
        box->Add(m_bar, 0, wxEXPAND | wxRIGHT, 0);
    } else {
        box = new wxBoxSizer(wxVERTICAL);
        box->Add(m_bar, 0, 0);
        box->Add(5, 5);
    }
    SetSizer(box, true);
    // A sizer gives no room to hidden windows, so the one page shown gets all the space beside or
    // below the bar.
    for (const auto &p : m_pages)
        box->Add(p->page, 1, wxEXPAND | wxALL, m_orientation == 2 ? 0 : 5);
    Layout();
}

// Returns the index of the page that was showing before, or 0 if none was. An id that belongs to
// no page hides them all and leaves m_selection as it was.
int vtToolBarBook::SelectPage(int buttonId)
{
    int previous = 0;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        ToolBarBookPage &p = *m_pages[i];
        // Must be asked before this turn of the loop shows or hides the page.
        if (p.page->IsShown())
            previous = int(i);
        if (p.buttonId == buttonId) {
            // The open page's button is disabled, which marks it and keeps it from being clicked
            // again.
            if (p.button)
                p.button->Disable();
            p.page->Show();
            m_selection = int(i);
        } else {
            if (p.button) {
                p.button->Enable();
                p.button->Refresh();
            }
            p.page->Hide();
        }
    }
    // The toolkit lays out and repaints after a change of size.
    const wxSize size = GetSize();
    // Setting the present size again would count as no change, hence one pixel less and back.
    SetSize(size - wxSize(1, 1));
    SetSize(size);
    Layout();
    return previous;
}

// The record stays the book's own; an index out of range gives null.
ToolBarBookPage *vtToolBarBook::GetPage(int index)
{
    if (index < 0 || index >= int(m_pages.size()))
        return nullptr;
    return m_pages[index].get();
}

void vtToolBarBook::OnTabClick(wxCommandEvent &event)
{
    const int id = event.GetId();
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [id](const auto &p) { return p->buttonId == id; });
    if (it == m_pages.end()) {
        event.Skip();
        return;
    }
    const int previous = SelectPage(id);
    // The page was open already, so no change is announced and the click goes to the parent
    // instead. It is queued as a clone because the queue deletes what it is given.
    if (previous == m_selection) {
        SelectPage(id);
        if (GetParent())
            GetParent()->GetEventHandler()->QueueEvent(event.Clone());
        return;
    }
    // With page 1 open, a click on the button of page 3 sends 3 here. The event is handled at
    // once, when the new page is already showing.
    wxCommandEvent changed(wxEVT_TOOLBARBOOK_PAGE_CHANGED, 0);
    changed.SetInt(m_selection);
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
}
