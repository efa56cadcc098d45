// The initialisation sequence that brings up every part of the main window after its layout,
// in one fixed order, stopping at the first step that fails with the reason in the last error
// text. Steps whose parts come with later work (text controls, properties panel, views) succeed
// without doing anything yet.
#include "mainwindow/CInterfaz.h"

#include "foundation/DataArchive.h"
#include "foundation/TraceLog.h"
#include "foundation/UndoRedoManager.h"
#include "core/ProjectManager.h"
#include "settings/ConfigWLM.h"
#include "views/CategoryListCanvas.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTimer.h"
#include "widgets/CWLMGaugeDlg.h"
#include "widgets/MainWindowLink.h"
#include "widgets/NoSashSplitterWindow.h"
#include "widgets/SkinClientPictures.h"
#include "widgets/SkinManager.h"
#include "widgets/WareloomSplash.h"

#include <wx/imaglist.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {
// The skin manager starts with this skin and the window registers under the same name, so the two
// uses must not drift apart.
const char kStartSkin[] = "Default_Pro";
}

// The order of the rows is the order of execution. The skin manager comes first because the icon,
// item panel and splash steps read skin pictures through GetSkinBitmap. A prefix ending in a line
// break is followed by the step's own reason; the ones flagged true stand alone. A null prefix
// marks a step whose failure does not stop the start. A new step belongs after the steps that make
// what it reads.
const std::vector<CInterfaz::InitStep> &CInterfaz::InitSteps()
{
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const std::vector<InitStep> steps = {
        {"InitSkinManager", &CInterfaz::InitSkinManager, "Could not initialize skin manager.\n", false},
        {"InitAutoSave", &CInterfaz::InitAutoSave, "Could not initialize auto-save.\n", false},
        {"InitIconApplication", &CInterfaz::InitIconApplication, "Could not initialize icon application.\n", false},
        {"InitMenuBar", &CInterfaz::InitMenuBar, "Could not initialize menu bar.\n", false},
        {"InitTextControls", &CInterfaz::InitTextControls, "Could not initialize text controls.\n", false},
        {"InitPropertiesPanel", &CInterfaz::InitPropertiesPanel, "Could not initialize Properties panel.", true},
        {"InitSearchBar", &CInterfaz::InitSearchBar, "Could not initialize search bar.\n", false},
        {"InitNoteBooks", &CInterfaz::InitNoteBooks, "Could not initialize note books.\n", false},
        {"InitToolBar", &CInterfaz::InitToolBar, "Could not initialize toolbar.\n", false},
        {"InitItemsPanels", &CInterfaz::InitItemsPanels, "Could not initialize items panels.\n", false},
        {"InitStaticPages", &CInterfaz::InitStaticPages, "Could not initialize static pages.", true},
        {"InitSplashScreen", &CInterfaz::InitSplashScreen, "Could not initialize splash screen.", true},
        {"InitMenuPopUp", &CInterfaz::InitMenuPopUp, "Could not initialize menu pop-up.\n", false},
        {"InitMenuPopUpForGroups", &CInterfaz::InitMenuPopUpForGroups,
         "Could not initialize menu pop-up for groups.\n", false},
        {"InitMenuPopUpForProducts", &CInterfaz::InitMenuPopUpForProducts,
         "Could not initialize menu pop-up for products.\n", false},
        // The undo/redo manager's result is not reported.
        {"CUndoRedoManager::Init", &CInterfaz::InitUndoRedo, nullptr, false},
        {"InitMenuPopUpForPreview", &CInterfaz::InitMenuPopUpForPreview, "Could not initialize menu for preview", true},
    };
    return steps;
}

// For the skin step and the reason "Cannot initalize skin." the result is "Could not initialize
// skin manager.", a line break, then that reason. For the splash step the flag is true, so an
// older error text still held by the window cannot slip into the message.
wxString CInterfaz::InitFailureText(const InitStep &step, const wxString &reason)
{
    // Tested first, because the line below would build a string from a null pointer.
    if (!step.prefix)
        return reason;
    return step.replacesReason ? wxString(step.prefix) : wxString(step.prefix) + reason;
}

// Leaves at the first reported failure, with the parts already made still in place.
// m_bInitializing stays true through the steps and the closing layout, so code called from them
// can tell a start in progress from later use.
bool CInterfaz::InitAllInitializations()
{
    WL_TRACE_ENTRY();
    m_bInitializing = true;
    for (const InitStep &step : InitSteps()) {
        // The step is called on the left of the test, so it runs even when its prefix is null;
        // with the operands swapped the undo/redo step would be skipped altogether.
        if ((this->*step.run)() || !step.prefix)
            continue;
        m_sLastError = InitFailureText(step, m_sLastError);
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    AdjustDetailLayout();
    m_bInitializing = false;
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::InitSkinManager()
{
    WL_TRACE_ENTRY();
    m_pSkinManager = new SkinManager;
    if (!m_pSkinManager->Init(m_archivePath, kStartSkin)) {
        m_sLastError = "Cannot initalize skin.";
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    // Registration follows a successful Init; either failure returns before the dialogs and the
    // catalogue are pointed at this window.
    if (!m_pSkinManager->RegisterClient(this, kStartSkin)) {
        m_sLastError = "Cannot register the interface in the skin system manager.";
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    // Every dialog, and the catalogue's default pictures, come from this window's skin.
    MainWindowLink::Install(this, this);
    // SkinPictures receives a bare pointer while m_skinPictures keeps the object, so the member
    // must not be reset as long as pictures are asked for through it.
    m_skinPictures = std::make_unique<SkinClientPictures>(*this);
    SkinPictures::Set(m_skinPictures.get());
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::InitAutoSave()
{
    // The timer is made even when auto-save is off; the setting decides only whether it is started
    // here.
    m_pAutoSaveTimer = new CCustomTimer(&CInterfaz::OnAutoSaveTimer, this);
    // Of these values only autoSave and millis are used below; the others are there because the
    // call takes all the general options together. The starting values mean auto-save on, every
    // 120000 ms, which is two minutes.
    bool autogeneration = false, loadLast = false, autoSave = true;
    int millis = 120000;
    wxString skin, language, dictionary;
    ConfigWLM::GetInstance()->GetGeneralOptions(autogeneration, loadLast, autoSave, millis, skin, language, dictionary);
    if (autoSave)
        m_pAutoSaveTimer->Start(millis);
    return true;
}

// The timer hands the window back as an untyped pointer. The focused page's content is stored
// before the project is saved; in the other order the save would miss the latest edits.
void CInterfaz::OnAutoSaveTimer(void *window)
{
    static_cast<CInterfaz *>(window)->StoreFocusedPageContent();
    ProjectManager::GetInstance()->AutoSaveProject();
}

bool CInterfaz::InitIconApplication()
{
    WL_TRACE_ENTRY();
    for (const char *name : {"VT Wareloom App 16x16.png", "VT Wareloom App 32x32.png", "VT Wareloom App 24x24.png"}) {
        wxBitmap picture;
        if (!GetSkinBitmap(name, picture)) {
            m_sLastError = wxString("Error loading image ") + name + ".";
            WL_TRACE_RETURN(0, m_sLastError);
            return false;
        }
        wxIcon icon;
        icon.CopyFromBitmap(picture);
        m_icons.AddIcon(icon);
    }
    // Set after the loop, so a missing picture leaves the window's icons as they were. Gauge()
    // gives the same bundle to the progress window.
    SetIcons(m_icons);
    WL_TRACE_RETURN(1, "");
    return true;
}

// The lambda captures this window, so the manager must not call it once the window is gone.
bool CInterfaz::InitUndoRedo()
{
    return CUndoRedoManager::GetInstance()->Init([this] { OnUndoRedoRegistered(); }) == WL_OK;
}

// A picture's index in the list is its place in files, which ShowNoteBookPages relies on when it
// gives tab i picture i. Loading stops at the first missing picture, and the list made so far
// stays in the caller's pointer.
bool CInterfaz::LoadNoteBookImages(wxImageList *&list, const std::vector<wxString> &files)
{
    list = new wxImageList(16, 16, true);
    for (const wxString &file : files) {
        wxImage image;
        if (!LoadImageFromArchive(m_archivePath, "StaticImages/" + file, wxBITMAP_TYPE_PNG, image)) {
            m_sLastError = "Error loading image " + file + ".";
            return false;
        }
        list->Add(wxBitmap(image));
    }
    return true;
}

// Gives each page its final text and picture in place; the first one is selected.
bool CInterfaz::ShowNoteBookPages(wxNotebook *book, wxImageList *images,
                                  const std::vector<std::pair<wxWindow *, wxString>> &pages)
{
    book->SetPadding(wxSize(8, 5));
    // SetImageList does not take ownership, unlike AssignImageList, so the list must live as long
    // as the book uses it.
    book->SetImageList(images);
    for (size_t i = 0; i < pages.size(); ++i) {
        // The tests run left to right: the index is checked before GetPage, and the page's
        // identity before its tab is changed. Pages beyond the given ones are left alone, which
        // lets the page properties book pass while it still holds two pages.
        if (i >= book->GetPageCount() || book->GetPage(i) != pages[i].first ||
            !book->SetPageText(i, wxGetTranslation(pages[i].second)) || !book->SetPageImage(i, int(i))) {
            WL_TRACE_WRITE(TS_ERROR, "A note book page is not where its tab goes");
            return false;
        }
    }
    // SetSelection sends the page events, unlike ChangeSelection, so handlers already bound will
    // run.
    if (!pages.empty())
        book->SetSelection(0);
    return true;
}

bool CInterfaz::InitNoteBooks()
{
    WL_TRACE_ENTRY();
    MainFrameControls &f = m_frame;
    // Both splitters sit in the main sizer with proportion 1, so hiding one gives its whole area
    // to the other. The window starts on the products side.
    f.mainSizer->Show(f.productsSplitter, true);
    f.mainSizer->Show(f.pagesSplitter, false);

    const auto fail = [this]() {
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    };
    // The image list pointer is filled by the first call and read by the second; the left-to-right
    // order of || is what makes this work. The same holds for the other books below.
    if (!LoadNoteBookImages(m_pNoteBookImages[0], {"box_list_16.png", "box_magnifier_16.png", "ItemGrid.png"}) ||
        !ShowNoteBookPages(f.itemsNoteBook, m_pNoteBookImages[0],
                           {{f.itemListPage, "Product List"}, {f.detailsPage, "Details"}, {f.gridPage, "Product Grid"}}))
        return fail();
    f.itemsNoteBook->ChangeInitialValue();
    f.itemsNoteBook->ChangeName(wxGetTranslation("Items Notebook"));

    if (!LoadNoteBookImages(m_pNoteBookImages[1], {"information_16.png", "wrench_16.png", "SEO.png"}) ||
        !ShowNoteBookPages(f.propertiesNoteBook, m_pNoteBookImages[1],
                           {{m_properties.basicInfo, "Basic Info"},
                            {m_properties.moreOptions, "More Options"},
                            {m_properties.seo, "SEO"}}))
        return fail();
    f.propertiesNoteBook->ChangeInitialValue();
    f.propertiesNoteBook->ChangeName(wxGetTranslation("Properties Notebook"));

    if (!LoadNoteBookImages(m_pNoteBookImages[2],
                            {"ShopHome.png", "Categories.png", "ViewCart.png", "GenericStaticPage.png"}))
        return fail();
    // This book has no pages yet, so there are no tabs to check and it gets its padding and
    // pictures directly.
    f.staticPagesNoteBook->SetPadding(wxSize(8, 5));
    f.staticPagesNoteBook->SetImageList(m_pNoteBookImages[2]);

    // The page properties keep one page: the empty "More Options" page goes.
    if (!LoadNoteBookImages(m_pNoteBookImages[3], {"information_16.png", "wrench_16.png"}) ||
        !ShowNoteBookPages(f.pagePropertiesNoteBook, m_pNoteBookImages[3], {{m_pageSide.basicInfo, "Basic Info"}}))
        return fail();
    // RemovePage takes the tab away without destroying its window, so m_pageSide.moreOptions still
    // points to a live panel. Index 1 is right because BuildPagesSide adds "Basic Info" first.
    if (!f.pagePropertiesNoteBook->RemovePage(1)) {
        WL_TRACE_WRITE(TS_ERROR, "Calling to the method wxNoteBook::RemovePage");
        return fail();
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::InitSplashScreen()
{
    WL_TRACE_ENTRY();
    wxBitmap picture;
    // Fetched before the window is made, so a failure leaves no splash window behind.
    if (!GetSkinBitmap("About&SplashImage.png", picture)) {
        WL_TRACE_WRITE(TS_ERROR, "Error loading image: About&SplashImage.png");
        WL_TRACE_RETURN(0, "");
        return false;
    }
    m_pSplash = new WareloomSplash(this, wxGetTranslation("WareloomSplash"), wxSize(600, 350));
    m_pSplash->picture = picture;
    m_pSplash->Centre(wxBOTH);
    WL_TRACE_RETURN(1, "");
    return true;
}

bool CInterfaz::InitDialogs()
{
    WL_TRACE_ENTRY();
    m_pGaugeCloseTimer = new CCustomTimer(&CInterfaz::OnGaugeDialogClose, this);
    // From here on Gauge() may create the progress window; the timer that closes it was made just
    // before.
    m_dialogsReady = true;
    BindCatalogueTools();
    // The options dialogs, the shop settings and the progress window are made when first used.
    WL_TRACE_RETURN(1, "");
    return true;
}

// Makes the progress window on first use and returns the same one afterwards. Before InitDialogs
// has run the result can be null, so callers have to check it.
CWLMGaugeDlg *CInterfaz::Gauge()
{
    if (!m_pGaugeDialog && m_dialogsReady) {
        m_pGaugeDialog = new CWLMGaugeDlg(this, wxGetTranslation("Progress"));
        m_pGaugeDialog->SetIcons(m_icons);
        m_pGaugeDialog->Centre(wxBOTH);
    }
    return m_pGaugeDialog;
}

void CInterfaz::OnGaugeDialogClose(void *window)
{
    auto *self = static_cast<CInterfaz *>(window);
    // Stopped before anything else, so one start of the timer leads to one close and not to a
    // repeated one.
    self->m_pGaugeCloseTimer->Stop();
    // A window that lists its messages stays until the user presses OK.
    if (self->m_pGaugeDialog && !self->m_pGaugeDialog->IsListShown())
        self->m_pGaugeDialog->Finish();
}
