#include "mainwindow/CInterfaz.h"

#include "core/Core.h"
#include "editors/CStaticPagesCollection.h"
#include "foundation/DataArchive.h"
#include "foundation/LanguageManager.h"
#include "foundation/TraceLog.h"
#include "foundation/UndoRedoManager.h"
#include "foundation/VersionNumber.h"
#include "mainwindow/FirstShowing.h"
#include "mainwindow/MainWindowIds.h"
#include "views/CCategoriesCollection.h"
#include "mainwindow/WLMCheckUpdates.h"
#include "mainwindow/WindowPlacementRule.h"
#include "settings/ConfigWLM.h"
#include "views/CProductDetail.h"
#include "views/ItemsGrid.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTimer.h"
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/CWLMGaugeDlg.h"
#include "widgets/MainWindowLink.h"
#include "widgets/SkinClientPictures.h"
#include "widgets/SkinManager.h"
#include "widgets/WareloomSplash.h"

#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <utility>

CInterfaz::CInterfaz() : m_archivePath(GetDataArchivePath())
{
    wxString language;
    ConfigWLM::GetInstance()->GetLanguageSelected(language);
    CLanguageManager::GetInstance()->Init(ConfigWLM::GetProgramFolder() + "Languages", language,
                                          [this] { ChangeLanguage(); });
    // The page's texts as made in the language of the start, then relabelled as a made page is.
    CLanguageManager::GetInstance()->SetBeforeChange([this] { MakeMoreOptionsPage(); });
    BindProjectCommands();
    BindPublishCommands();
    BindPreviewCommands();
    BindSettingsCommands();
    BindOptionCommands();
    BindPageCommands();
    BindViewCommands();
    BindNavigationCommands();
    BindCatalogueCommands();
    BindMoveCommands();
}

CInterfaz::~CInterfaz()
{
    // First of all: nothing may reach this window through the core once it is going.
    CCore::ReleaseInterfacePointer(this);
    CLanguageManager::GetInstance()->SetOnChange(nullptr);
    CLanguageManager::GetInstance()->SetBeforeChange(nullptr);
    if (MainWindowLink::SkinClient() == this)
        MainWindowLink::Install(nullptr, nullptr);
    if (m_skinPictures && SkinPictures::Get() == m_skinPictures.get())
        SkinPictures::Set(nullptr);
    // A window that never finished Create was never placed: its place would overwrite the stored one.
    if (m_bCreated)
        SaveWindowPlacement();
    // The page editors go while the notebook and the undo history they belong to still exist.
    // The notebook's page changes while they go reach no collection.
    delete std::exchange(m_pStaticPages, nullptr);

    // The views go while the frame is whole: their fields' focus losses reach nothing then.
    delete std::exchange(m_pCategoriesCollection, nullptr);
    delete std::exchange(m_pProductsDetail, nullptr);
    delete std::exchange(m_pItemsGrid, nullptr);
    // The fields outlive this body too, and lose the focus as the frame goes: they call back nothing.
    UnbindPropertyFields();
    // The note books outlive this body (the frame base destroys them): they lose their pictures first.
    for (wxNotebook *book : {static_cast<wxNotebook *>(m_frame.itemsNoteBook),
                             static_cast<wxNotebook *>(m_frame.propertiesNoteBook), m_frame.staticPagesNoteBook,
                             m_frame.pagePropertiesNoteBook})
        if (book)
            book->SetImageList(nullptr);
    for (wxImageList *&images : m_pNoteBookImages) {
        delete images;
        images = nullptr;
    }
    delete m_pAutoSaveTimer;
    m_pAutoSaveTimer = nullptr;
    if (m_pSkinManager)
        m_pSkinManager->Done();
    delete m_pSkinManager;
    m_pSkinManager = nullptr;
    delete m_pSplash;
    m_pSplash = nullptr;
    delete m_pGaugeCloseTimer;
    m_pGaugeCloseTimer = nullptr;
    // Cancels its request: no answer reaches the dialog, which goes with the window tree.
    m_pCheckUpdates.reset();
    CUndoRedoManager::DeleteInstance();
    CRichTextHtmlConverter::DeleteInstance();
}

bool CInterfaz::Create(const wxString &title, const wxSize &size)
{
    if (!wxFrame::Create(nullptr, MainWindowId::Frame, title, wxDefaultPosition, size,
                         wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN, "frame")) {
        m_sLastError = "Cannot create the main window.";
        return false;
    }
    BuildLayout();
    Centre(wxBOTH);
    for (int id : {MainWindowId::ProductsSplitter, MainWindowId::PagesSplitter})
        if (auto *splitter = wxDynamicCast(FindWindow(id), wxSplitterWindow)) {
            splitter->SetSashPosition(810, true);
            splitter->Refresh();
        }
    if (!InitAllInitializations())
        return false;
    RestoreWindowPlacement();
    m_bCreated = true;
    return true;
}

bool CInterfaz::ShowWindow()
{
    PrepareFirstShowing(*this);
    return Show(true);
}

void CInterfaz::RepaintNow()
{
    Update();
}

bool CInterfaz::ProgressCancelled()
{
    // Only the progress window takes input meanwhile: nothing can change the catalogue under
    // the running operation.
    if (m_pGaugeDialog && m_pGaugeDialog->IsShown())
        wxSafeYield(m_pGaugeDialog, true);
    return m_progressCancelled;
}

bool CInterfaz::ChangeSkin(const wxString &skinName)
{
    if (!m_pSkinManager)
        return false;
    wxString current;
    m_pSkinManager->GetClientSkin(this, current);
    if (skinName != current)
        m_pSkinManager->ApplySkin(skinName);
    return true;
}

bool CInterfaz::SaveWindowPlacement()
{
    const wxRect rect = GetRect();
    WindowPlacement placement = ConfigWLM::GetInstance()->GetMainWindowPlacement();
    placement.left = rect.x;
    placement.top = rect.y;
    placement.width = rect.width;
    placement.height = rect.height;
    ConfigWLM::GetInstance()->SaveMainWindowPlacement(placement);
    return true;
}

bool CInterfaz::RestoreWindowPlacement()
{
    const WindowPlacement stored = ConfigWLM::GetInstance()->GetMainWindowPlacement();
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const PlacedWindow placed =
        PlaceMainWindow(wxRect(stored.left, stored.top, stored.width, stored.height), area, m_minSize);
    if (placed.maximised) {
        Maximize(true);
        return true;
    }
    Move(placed.rect.GetPosition());
    // Without a stored size the window keeps the size it was created with: the minimum size that
    // would otherwise take over comes only with the detail panel.
    if (placed.rect.width > 0)
        SetSize(placed.rect.GetSize());
    return true;
}

void CInterfaz::SetFrameTitle(const wxString &title)
{
    SetTitle(title);
}

bool CInterfaz::ShowSplashScreen()
{
    if (!m_pSplash)
        return false;
    m_pSplash->firstLine = GetVersionText(false);
    m_pSplash->RefreshRect(wxRect(187, 60, 124, 16));
    m_pSplash->Update();
    m_pSplash->afterClose = &CInterfaz::OnSplashClosed;
    m_pSplash->afterCloseData = this;
    m_pSplash->Centre(wxBOTH);
    m_pSplash->Timer().StartOnce(2000);
    m_pSplash->Show();
    m_pSplash->SetFocus();
    m_pSplash->Update();
    m_pSplash->SetProgress(wxGetTranslation("Initializing Wareloom"));
    return true;
}

bool CInterfaz::SetSplashProgress(const wxString &text)
{
    if (!m_pSplash)
        return false;
    m_pSplash->SetProgress(text);
    return true;
}

void CInterfaz::CloseSplash()
{
    if (m_pSplash)
        m_pSplash->RequestClose();
}

void CInterfaz::CloseSplashNow()
{
    if (!m_pSplash || !m_pSplash->IsShown())
        return;
    HideSplash();
    if (m_pSplash->afterClose && m_pSplash->afterCloseData)
        m_pSplash->afterClose(m_pSplash->afterCloseData);
}

void CInterfaz::HideSplash()
{
    if (!m_pSplash)
        return;
    m_pSplash->Timer().Stop();
    m_pSplash->Hide();
}

bool CInterfaz::InitPostShowInterface()
{
    WL_TRACE_ENTRY();
    if (!InitDialogs()) {
        m_sLastError = "Could not initialize dialogs.";
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

