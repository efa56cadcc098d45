// The store in a browser and in a folder: preview of the whole store or one product, the two
// exports, the transaction log, a theme package's installation, and the Preview button's look
// while its menu is open.
#include "mainwindow/CInterfaz.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/CXSLTTransform.h"
#include "foundation/ProgramLauncher.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"
#include "site/WebManager.h"
#include "themes/StyleManager.h"
#include "widgets/CControlSwitch.h"
#include "widgets/ShowFlagWarning.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

namespace {
// Each range holds ten browsers: 65 to 74 for the shop and 75 to 84 for a product. The default
// browser's two ids follow directly, which lets one Bind cover all of them.
constexpr int kFirstShopBrowser = 65, kFirstProductBrowser = 75, kDefaultBrowserShop = 85,
              kDefaultBrowserProduct = 86;
constexpr int kExportForUpload = 51, kExport = 52, kTransactionLog = 211, kThemePackage = 213;
// Larger stores are warned about before a whole preview.
constexpr int kPreviewWarningProducts = 100;

// The generator's view of what the command shows: browser (-1 the default one), category and product.
struct PreviewTarget
{
    // These defaults stand for the whole shop in the default browser, and TargetOf relies on them
    // for an id it does not list.
    int browser = -1;
    bool product = false;
};

// Turns a menu id into a browser index: 67 gives browser 2 with the whole shop, 78 gives browser 3
// with a product, and 86 gives the default browser with a product. Id 85 reaches the last line and
// takes the defaults.
PreviewTarget TargetOf(int id)
{
    if (id >= kFirstShopBrowser && id < kFirstProductBrowser)
        return {id - kFirstShopBrowser, false};
    if (id >= kFirstProductBrowser && id < kDefaultBrowserShop)
        return {id - kFirstProductBrowser, true};
    if (id == kDefaultBrowserProduct)
        return {-1, true};
    return {};
}

wxString LastXsltError()
{
    return CXSLTTransform::GetInstance()->GetLastError();
}
}

void CInterfaz::BindPreviewCommands()
{
    // The range includes both ends, so 85 and 86 arrive at the same handler as the browser
    // entries.
    Bind(wxEVT_MENU, &CInterfaz::OnPreview, this, kFirstShopBrowser, kDefaultBrowserProduct);
    Bind(wxEVT_MENU, &CInterfaz::OnExportShopForUpload, this, kExportForUpload);
    Bind(wxEVT_MENU, &CInterfaz::OnExportShop, this, kExport);
    Bind(wxEVT_MENU, &CInterfaz::OnViewTransactionLog, this, kTransactionLog);
    Bind(wxEVT_MENU, &CInterfaz::OnImportThemePackage, this, kThemePackage);
}

// Returns whether automatic saving is on and puts its interval in millis. The options are read all
// together, so the other values are fetched and dropped.
bool CInterfaz::AutoSaveOptions(int &millis)
{
    bool autogeneration = false, loadLast = false, autoSave = false;
    wxString skin, language, dictionary;
    ConfigWLM::GetInstance()->GetGeneralOptions(autogeneration, loadLast, autoSave, millis, skin, language, dictionary);
    return autoSave;
}

// Generates the shop and shows it in a browser. The questions and checks come first and may each
// end the command; once the timer is stopped there is no early return, so it is started again
// whatever the result.
void CInterfaz::OnPreview(wxCommandEvent &event)
{
    // Stored first, so that the checks and the generator work with the text still in the focused
    // editor.
    StoreFocusedPageContent();
    if (!CheckPublishDestination(true) || !CheckIncompleteProducts())
        return;
    if (ConfigWLM::GetInstance()->GetShowPreviewWarnings()) {
        PreviewWarningDlg warning(this, _("Preview Warning"), wxSize(400, 300));
        if (warning.ShowModal() != wxID_OK)
            return;
    }
    CProductManager *products = CProductManager::GetInstance();
    int total = 0;
    products->GetTotalNumProducts(total);
    // Exactly 100 products pass without the question; 101 bring it up. It also appears for a
    // single product's preview, because the target is worked out later.
    if (total > kPreviewWarningProducts &&
        AskUser(_("You are trying to preview a shop with more than 100 products. Generating a shop of this size may "
                  "take a few minutes. You can save time by previewing products individually. Select the product "
                  "you want to preview, and then go to Actions > Preview Product."),
                wxOK | wxCANCEL, _("Warning"), "info_32.png", 400) == wxCANCEL)
        return;
    int millis = 0;
    const bool autoSave = AutoSaveOptions(millis);
    // Automatic saving is paused while the shop is generated and resumes below with the same
    // interval. A new early exit has to go above this line, or the timer would stay stopped.
    if (autoSave)
        StopAutoSaveTimer();
    int categories = 0, forUpload = 0;
    CCategoriesManager::GetInstance()->GetNumCategories(categories);
    products->GetTotalNumProductsForUpload(forUpload);
    // The gauge's length counts each category once and each product for upload twice: 4 categories
    // and 30 products make 64 steps.
    StartGauge(categories + 2 * forUpload, _("Preview"), _("Generating Shop..."));
    const PreviewTarget target = TargetOf(event.GetId());
    int categoryId = -1, productId = -1;
    // Without exactly one selected product both ids go back to -1, the same values a whole-shop
    // preview passes, whatever the failed call may have written into them.
    if (target.product && products->GetSingleSelectedProduct(categoryId, productId) != 0)
        categoryId = productId = -1;
    const int result = WebManager::GetInstance()->PreviewShop(target.browser, categoryId, productId);
    // The gauge is closed before any message is shown, so the warning does not appear over a
    // running progress display.
    FinishGauge(false);
    if (autoSave)
        StartAutoSaveTimer(millis);
    if (result < 0)
        AskUser(_("Couldn't preview the shop.\nIf this problem persists, contact Vantorell support.") + LastXsltError(),
                wxOK, _("Warning"), "delete_32.png");
}

// Unlike the plain export, this one does not check for incomplete products, pauses automatic
// saving and takes only a negative result as a failure.
void CInterfaz::OnExportShopForUpload(wxCommandEvent &)
{
    StoreFocusedPageContent();
    if (!CheckPublishDestination(true))
        return;
    ExportShopTo(_("Select a directory where you would like to export your shop files."), true, false);
}

// Stops on incomplete products, leaves automatic saving running and takes any result other than 0
// as a failure.
void CInterfaz::OnExportShop(wxCommandEvent &)
{
    StoreFocusedPageContent();
    if (!CheckPublishDestination(true) || !CheckIncompleteProducts())
        return;
    ExportShopTo(_("Select a directory"), false, true);
}

// Shared by both exports: asks for a folder, generates the shop into it and reports a failure.
// Cancelling or an empty path ends it before the timer or the gauge is touched.
void CInterfaz::ExportShopTo(const wxString &chooserMessage, bool pauseAutoSave, bool anyNonZeroFails)
{
    wxDirDialog chooser(this, chooserMessage, wxEmptyString);
    if (chooser.ShowModal() != wxID_OK || chooser.GetPath().empty())
        return;
    int millis = 0;
    // When no pause is wanted the options are not read at all, and the interval stays 0 but is
    // never used.
    const bool autoSave = pauseAutoSave && AutoSaveOptions(millis);
    if (autoSave)
        StopAutoSaveTimer();
    int total = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(total);
    StartGauge(total, _("Exporting Shop"), _("Generating Shop..."));
    const int result = WebManager::GetInstance()->ExportShop(chooser.GetPath());
    FinishGauge(false);
    if (autoSave)
        StartAutoSaveTimer(millis);
    // A result of 1 shows the warning after a plain export and passes silently after an export for
    // upload; a negative one warns in both.
    if (anyNonZeroFails ? result != 0 : result < 0)
        AskUser(_("Couldn't export the shop.\nIf this problem persists, contact Vantorell support.\n") + LastXsltError(),
                wxOK, _("Warning"), "alert_32.png");
}

void CInterfaz::OnViewTransactionLog(wxCommandEvent &)
{
    // The address comes from the project file: only a web address reaches the browser.
    if (!ProgramLauncher::OpenWebPage(ProjectManager::GetInstance()->GetTransactionLogUrl()))
        WL_TRACE_WRITE(TS_ERROR, "CInterfaz::OnViewTransactionLog -> The transaction log address was not opened");
}

void CInterfaz::OnImportThemePackage(wxCommandEvent &)
{
    wxFileDialog chooser(this, _("Choose a Theme Package to Open"), wxEmptyString, wxEmptyString,
                         _("WLM themes package (*.wlp)|*.wlp|All files (*.*)|*.*"), wxFD_OPEN);
    // An empty path means there is no file to install, and the command ends without a message.
    const wxString path = ChooseFile(chooser);
    if (!path.empty())
        StyleManager::GetInstance()->InstallStylePackage(path);
}

// Takes the window as an untyped pointer that must be a CInterfaz. The preview menu's open handler
// calls this one and its close handler calls the next.
void CInterfaz::HighlightPreviewButton(void *window)
{
    static_cast<CInterfaz *>(window)->PaintPreviewButton(true);
}

void CInterfaz::RestorePreviewButton(void *window)
{
    static_cast<CInterfaz *>(window)->PaintPreviewButton(false);
}

// Only while the preview menu is up.
void CInterfaz::PaintPreviewButton(bool highlighted)
{
    // A menu has an invoking window only while it is popped up, so without one nothing is painted.
    wxWindow *invoking = m_pPreviewMenu ? m_pPreviewMenu->GetInvokingWindow() : nullptr;
    const wxBitmap *over = nullptr, *normal = nullptr;
    // The pictures are looked up last, once the button is known to exist. Both must be found, even
    // to restore the normal look, or the button keeps its present pictures.
    if (!invoking || !invoking->IsShown() || !m_pPreviewButton || !GetSkinBitmapPtr("preview_dropbox.png", normal) ||
        !GetSkinBitmapPtr("preview_dropbox_over.png", over))
        return;
    // The highlight puts the "over" picture in the normal places too, so the button looks lit
    // wherever the mouse is. Restoring passes the plain picture there again.
    if (highlighted)
        normal = over;
    m_pPreviewButton->SetImages(normal, normal, over, over);
    m_pPreviewButton->Refresh();
}
