// The main window's tree of windows and sizers: the status bar, the search bar row, the
// separators and the two splitters, products and static pages. Pictures, entries, tab pictures
// and handlers come later, from the initialisation steps.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/LayoutHelpers.h"
#include "mainwindow/MainWindowIds.h"
#include "views/CategoryListCanvas.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/NoSashSplitterWindow.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

using namespace LayoutHelpers;

// Children are created with their parent window, which destroys them, so the pointers kept in
// m_frame and m_pageSide own nothing. The finished tree shows neither the final tab texts nor the
// final choice between the two splitters; InitNoteBooks settles both.
void CInterfaz::BuildLayout()
{
    MainFrameControls &f = m_frame;
    f.statusBar = new wxStatusBar(this, MainWindowId::StatusBar, wxSTB_DEFAULT_STYLE, "statusBar");
    f.statusBar->SetFieldsCount(1);
    SetStatusBar(f.statusBar);

    // ChangeLanguage takes a null mainPanel as the sign that the layout has not run.
    f.mainPanel = new wxPanel(this, MainWindowId::MainPanel, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    f.mainSizer = new wxBoxSizer(wxVERTICAL);
    f.mainPanel->SetSizer(f.mainSizer);
    // A spacer is given as width and height. In a vertical column the height makes the gap, so
    // this one leaves 3 pixels.
    f.mainSizer->Add(5, 3, 0, wxALIGN_CENTER_HORIZONTAL);
    f.mainSizer->Add(new wxStaticLine(f.mainPanel, wxID_STATIC), 0, wxEXPAND);
    BuildSearchBar(f.mainSizer);

    // The lines and gaps form one nested sizer, so the main column handles the whole separator as
    // a single item.
    f.separatorSizer = new wxBoxSizer(wxVERTICAL);
    f.separatorSizer->Add(5, 3);
    f.separatorSizer->Add(new wxStaticLine(f.mainPanel, wxID_STATIC, wxDefaultPosition, wxDefaultSize,
                                           wxLI_HORIZONTAL | wxBORDER_SIMPLE),
                          0, wxEXPAND);
    // One pixel high with no width of its own; wxEXPAND stretches it across the window.
    auto *white = new wxPanel(f.mainPanel, MainWindowId::Separator, wxDefaultPosition, wxSize(-1, 1),
                              wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    white->SetBackgroundColour(*wxWHITE);
    f.separatorSizer->Add(white, 0, wxEXPAND | wxLEFT);
    f.separatorSizer->Add(new wxStaticLine(f.mainPanel, wxID_STATIC), 0, wxEXPAND);
    f.separatorSizer->Add(5, 3);
    f.mainSizer->Add(f.separatorSizer, 0, wxEXPAND);

    // Permitting the unsplit matters because a minimum pane size is set below, which would
    // otherwise keep a pane from being closed.
    const long splitterStyle = wxSP_NOBORDER | wxSP_PERMIT_UNSPLIT;
    f.productsSplitter = new NoSashSplitterWindow(f.mainPanel, MainWindowId::ProductsSplitter, wxDefaultPosition,
                                                  wxDefaultSize, splitterStyle, "splitter");
    f.productsSplitter->SetMinimumPaneSize(255);
    // A gravity of 1.0 gives all extra width to the left pane. If the window grows by 200 pixels,
    // the sash moves from 810 to 1010 and the properties on the right keep their width.
    f.productsSplitter->SetSashGravity(1.0);
    // The two splitters are added with the same proportion and are meant to be shown one at a
    // time; with both visible they would share the height.
    f.mainSizer->Add(f.productsSplitter, 1, wxEXPAND);

    f.itemsNoteBook = new CCustomNoteBook(f.productsSplitter, MainWindowId::ItemsNoteBook, "notebook");
    f.itemListPage = new CategoryListCanvas(f.itemsNoteBook, MainWindowId::ItemListPage);
    f.detailsPage = ScrolledPage(f.itemsNoteBook, MainWindowId::DetailsPage, wxBORDER_NONE | wxTAB_TRAVERSAL);
    f.gridPage = new wxPanel(f.itemsNoteBook, MainWindowId::GridPage, wxDefaultPosition, wxDefaultSize,
                             wxBORDER_NONE | wxTAB_TRAVERSAL);
    // The casts give the list one element type; three different pointer types could not be deduced
    // from the braces.
    for (wxWindow *page : {static_cast<wxWindow *>(f.itemListPage), static_cast<wxWindow *>(f.detailsPage),
                           static_cast<wxWindow *>(f.gridPage)})
        page->SetBackgroundColour(*wxWHITE);
    // The order list, details, grid is checked again by ShowNoteBookPages, which fails the start
    // when a page is elsewhere. The texts here are provisional: "Tab", for instance, becomes
    // "Product Grid".
    f.itemsNoteBook->AddPage(f.itemListPage, wxGetTranslation("Item List"));
    f.itemsNoteBook->AddPage(f.detailsPage, wxGetTranslation("Details"));
    f.itemsNoteBook->AddPage(f.gridPage, wxGetTranslation("Tab"));

    BuildPropertiesBook();
    // Comes after BuildPropertiesBook, as the right pane must exist before the split. 810 is the
    // width of the left pane in pixels at the start.
    f.productsSplitter->SplitVertically(f.itemsNoteBook, f.propertiesNoteBook, 810);

    f.pagesSplitter = new NoSashSplitterWindow(f.mainPanel, MainWindowId::PagesSplitter, wxDefaultPosition,
                                               wxDefaultSize, splitterStyle, "splitter");
    f.pagesSplitter->SetMinimumPaneSize(255);
    f.pagesSplitter->SetSashGravity(1.0);
    f.mainSizer->Add(f.pagesSplitter, 1, wxEXPAND);
    // Left without pages here. Like the items book, it is a child of the splitter, which a pane
    // has to be.
    f.staticPagesNoteBook = new wxNotebook(f.pagesSplitter, MainWindowId::StaticPagesNoteBook, wxDefaultPosition,
                                           wxDefaultSize, 0, "notebook");
    // Sets m_frame.pagePropertiesNoteBook, which the split on the next line reads.
    BuildPagesSide();
    f.pagesSplitter->SplitVertically(f.staticPagesNoteBook, f.pagePropertiesNoteBook, 810);
}

// The row has two occupants with equal proportion: the search bar and the view panel, which starts
// hidden. A hidden window takes no space in a sizer, so the search bar has the full width until
// the two are exchanged.
void CInterfaz::BuildSearchBar(wxSizer *column)
{
    MainFrameControls &f = m_frame;
    auto *barRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(barRow, 0, wxEXPAND);

    f.searchBar = new wxPanel(f.mainPanel, MainWindowId::SearchBar, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    barRow->Add(f.searchBar, 1, wxEXPAND);
    auto *barColumn = new wxBoxSizer(wxVERTICAL);
    f.searchBar->SetSizer(barColumn);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    barColumn->Add(row, 1, wxEXPAND);
    wxWindow *bar = f.searchBar;
    const int centred = wxALIGN_CENTER_VERTICAL;

    // The spacers in this row are 30 pixels high, which keeps the row at least that tall whatever
    // the controls measure; their widths are the gaps between controls.
    row->Add(8, 30, 0, centred);
    f.actionToolBar = new wxToolBar(bar, MainWindowId::ActionToolBar, wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_NONE | wxTB_NODIVIDER | wxTB_FLAT | wxTB_HORIZONTAL);
    f.actionToolBar->SetToolPacking(0);
    f.actionToolBar->SetToolSeparation(0);
    f.actionToolBar->SetToolBitmapSize(wxSize(23, 23));
    // The bar is still empty here. Tools added later need another Realize before they appear.
    f.actionToolBar->Realize();
    row->Add(f.actionToolBar, 0, centred);
    row->Add(new wxStaticLine(bar, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxALL, 5);
    row->Add(15, 30, 0, centred);
    f.searchInLabel = Label(bar, "Search In:");
    row->Add(f.searchInLabel, 0, centred);
    row->Add(8, 30, 0, centred);
    // Created without entries. The index of an entry is its search field, which
    // ChangeLanguageSearchBar counts on.
    f.searchField = new wxChoice(bar, MainWindowId::SearchField, wxDefaultPosition, wxSize(150, -1));
    row->Add(f.searchField, 0, centred);
    row->Add(10, 30, 0, centred);
    f.forLabel = Label(bar, "for");
    row->Add(f.forLabel, 0, centred);
    row->Add(10, 30, 0, centred);
    // wxTE_PROCESS_ENTER makes the Enter key arrive as an event of its own, so a search can be
    // started from the keyboard.
    f.searchText = new CCustomTextCtrl(bar, MainWindowId::SearchText, wxEmptyString, wxDefaultPosition,
                                       wxSize(250, -1), wxTE_PROCESS_ENTER, {false, true, false, false});
    // The one item in the row with a proportion, so spare width goes to the search text and the
    // 250 pixels act as its minimum.
    row->Add(f.searchText, 1, centred);
    row->Add(20, 30, 0, centred);
    f.searchClear = new wxButton(bar, MainWindowId::SearchClear, wxGetTranslation("Clear"));
    row->Add(f.searchClear, 0, centred);
    row->Add(16, 30, 0, centred);
    row->Add(new wxStaticLine(bar, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxTOP | wxBOTTOM, 5);
    row->Add(5, 30, 0, centred);

    f.navigationSizer = new wxBoxSizer(wxHORIZONTAL);
    // Creates a borderless button without a picture and appends it at once, so the order of the
    // calls is the order on screen: first, previous, counter, next, last.
    auto arrow = [&](int id) {
        auto *button = new wxBitmapButton(bar, id, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        f.navigationSizer->Add(button, 0, centred);
        return button;
    };
    f.firstProduct = arrow(MainWindowId::FirstProduct);
    f.navigationSizer->Add(5, 5, 0, centred);
    f.previousProduct = arrow(MainWindowId::PreviousProduct);
    f.navigationSizer->Add(5, 5, 0, centred);
    // The placeholder gives the counter its first width, with room for three digits on either side
    // of the slash.
    f.positionCounter = new wxStaticText(bar, wxID_STATIC, wxGetTranslation(" 000 / 000 "), wxDefaultPosition,
                                         wxDefaultSize, wxBORDER_SIMPLE);
    f.positionCounter->SetFont(Tahoma(10));
    f.positionCounter->SetBackgroundColour(*wxWHITE);
    f.navigationSizer->Add(f.positionCounter, 0, centred);
    f.navigationSizer->Add(5, 5, 0, centred);
    f.nextProduct = arrow(MainWindowId::NextProduct);
    f.navigationSizer->Add(5, 5, 0, centred);
    f.lastProduct = arrow(MainWindowId::LastProduct);
    f.navigationSizer->Add(10, 5, 0, centred);
    f.navigationSizer->Add(new wxStaticLine(bar, wxID_STATIC, wxDefaultPosition, wxSize(5, -1)), 0, centred);
    f.navigationSizer->Add(5, 3, 0, centred);
    row->Add(f.navigationSizer, 0, centred);

    f.columnsSizer = new wxBoxSizer(wxHORIZONTAL);
    f.configureColumns = new wxButton(bar, MainWindowId::ConfigureColumns, wxGetTranslation("Configure Columns"));
    f.columnsSizer->Add(f.configureColumns, 0, centred);
    f.columnsSizer->Add(5, 3, 0, centred);
    row->Add(f.columnsSizer, 0, centred);

    // As high as the static page editor's tool bar that the inner panel holds at its own size.
    f.viewPanel = new wxPanel(f.mainPanel, MainWindowId::ViewPanel, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_NONE | wxTAB_TRAVERSAL);
    auto *viewColumn = new wxBoxSizer(wxVERTICAL);
    auto *viewRow = new wxBoxSizer(wxHORIZONTAL);
    f.viewInnerPanel = new wxPanel(f.viewPanel, MainWindowId::ViewInnerPanel, wxDefaultPosition, wxDefaultSize,
                                   wxBORDER_NONE | wxTAB_TRAVERSAL);
    // An empty sizer, ready for the tool bar that will be put into this panel.
    f.viewInnerPanel->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    viewRow->Add(f.viewInnerPanel, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 3);
    viewColumn->Add(viewRow, 1, wxEXPAND | wxLEFT, 5);
    f.viewPanel->SetSizer(viewColumn);
    // Hidden from the start; whoever shows it has to lay the row out again, since its space was
    // given to the search bar.
    f.viewPanel->Hide();
    barRow->Add(f.viewPanel, 1, wxEXPAND);
}

// Builds the right pane of the static pages side. The pages list, the two meta fields and the
// title field go one below another on a scrolled page, and a second, nearly empty page is added
// after it.
void CInterfaz::BuildPagesSide()
{
    PageSideControls &p = m_pageSide;
    wxNotebook *book = new wxNotebook(m_frame.pagesSplitter, MainWindowId::PagePropertiesNoteBook, wxDefaultPosition,
                                      wxDefaultSize, 0, "notebook");
    m_frame.pagePropertiesNoteBook = book;
    p.basicInfo = ScrolledPage(book, MainWindowId::PageBasicInfo, wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    // The controls take the scrolled page as parent, so they move with it when it scrolls.
    wxWindow *page = p.basicInfo;
    auto *column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    column->Add(5, 5);

    auto *listColumn = new wxBoxSizer(wxVERTICAL);
    listColumn->Add(5, 5);
    listColumn->Add(Label(page, "Pages and Menu:"));
    listColumn->Add(5, 5);
    // The height is fixed at 130 pixels while the width comes from wxEXPAND. wxWANTS_CHARS lets
    // the list receive keys such as Tab and Enter that would otherwise serve navigation.
    p.pagesList = new wxListBox(page, MainWindowId::PagesList, wxDefaultPosition, wxSize(-1, 130), 0, nullptr,
                                wxLB_SINGLE | wxWANTS_CHARS);
    listColumn->Add(p.pagesList, 0, wxEXPAND);
    listColumn->Add(5, 5);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(6, 0);
    p.moveUp = Button16(page, "Move Up");
    buttons->Add(p.moveUp);
    buttons->Add(3, 5);
    p.moveDown = Button16(page, "Move Down");
    buttons->Add(p.moveDown);
    // Takes up the spare width, which leaves the two move buttons on the left and pushes the add,
    // delete and edit buttons to the right edge.
    buttons->AddStretchSpacer();
    p.addPage = Button16(page, "Add Page");
    buttons->Add(p.addPage);
    buttons->Add(3, 5);
    p.deletePage = Button16(page, "Delete Page");
    buttons->Add(p.deletePage);
    buttons->Add(3, 5);
    p.editPage = Button16(page, "Edit Page", true);
    buttons->Add(p.editPage);
    listColumn->Add(buttons, 0, wxEXPAND);
    column->Add(listColumn, 0, wxEXPAND | wxALL, 5);
    column->Add(5, 5);
    column->Add(5, 5);

    const long textStyle = wxTE_RICH | wxTE_MULTILINE;
    // Builds a title, a field and its counter row, and writes the new controls through the
    // pointers it is given. Both meta fields are made this way, so a change here affects keywords
    // and description alike.
    auto metaColumn = [&](const wxString &title, int fieldId, int labelId, int countId, CCustomTextCtrl **field,
                          wxStaticText **label, wxStaticText **count) {
        auto *meta = new wxBoxSizer(wxVERTICAL);
        meta->Add(Label(page, title));
        *field = new CCustomTextCtrl(page, fieldId, wxEmptyString, wxDefaultPosition, wxSize(-1, 80), textStyle,
                                     {false, true, true, true});
        meta->Add(*field, 0, wxEXPAND);
        meta->Add(5, 5);
        AddCounterRow(meta, page, labelId, countId, "50", label, count);
        column->Add(meta, 0, wxEXPAND | wxALL, 5);
    };
    metaColumn("Meta Keywords:", MainWindowId::PageKeywords, MainWindowId::PageKeywordsRemaining,
               MainWindowId::PageKeywordsCount, &p.keywords, &p.keywordsRemaining, &p.keywordsCount);
    column->Add(5, 10);
    metaColumn("Meta Description:", MainWindowId::PageDescription, MainWindowId::PageDescriptionRemaining,
               MainWindowId::PageDescriptionCount, &p.description, &p.descriptionRemaining, &p.descriptionCount);
    column->Add(5, 5);

    p.titlePanel = new wxPanel(page, MainWindowId::PageTitlePanel, wxDefaultPosition, wxDefaultSize,
                               wxBORDER_NONE | wxTAB_TRAVERSAL);
    auto *titleColumn = new wxBoxSizer(wxVERTICAL);
    auto *titleInner = new wxBoxSizer(wxVERTICAL);
    // From here the parent is titlePanel and not the page, because windows in a panel's sizer must
    // be children of that panel.
    titleInner->Add(Label(p.titlePanel, "Page Title Text:"));
    titleInner->Add(5, 5);
    p.titleText = new CCustomTextCtrl(p.titlePanel, MainWindowId::PageTitleText, wxEmptyString, wxDefaultPosition,
                                      wxSize(-1, 80), textStyle, {false, true, true, true});
    titleInner->Add(p.titleText, 1, wxEXPAND);
    titleColumn->Add(titleInner, 1, wxEXPAND | wxALL, 5);
    p.titlePanel->SetSizer(titleColumn);
    // The only item of the column with a proportion. Height left over on a tall page goes to the
    // title text, which passes it on through its own two sizers; 80 pixels is its minimum.
    column->Add(p.titlePanel, 1, wxEXPAND);

    p.moreOptions = ScrolledPage(book, MainWindowId::PageMoreOptions, wxHSCROLL | wxVSCROLL | wxBORDER_NONE,
                                 wxSize(100, 100));
    auto *moreColumn = new wxBoxSizer(wxVERTICAL);
    moreColumn->Add(5, 5);
    p.moreOptions->SetSizer(moreColumn);
    // Kept out of sight while "Basic Info" is the page on show.
    p.moreOptions->Hide();

    p.basicInfo->Fit();
    // Must stay the first page added. InitNoteBooks expects it at index 0 and takes out whatever
    // is at index 1, so exchanging the two calls would make the start fail.
    book->AddPage(p.basicInfo, wxGetTranslation("Basic Info"));
    p.moreOptions->Fit();
    book->AddPage(p.moreOptions, wxGetTranslation("More Options"));
}
