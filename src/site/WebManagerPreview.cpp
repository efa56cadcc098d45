// The installed browsers and the preview of the store in one of them.
#include "site/WebManager.h"

#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"

#include <wx/filename.h>
#include <wx/intl.h>

// The list stored here is the one GetBrowsers copies out and PreviewShop passes on with the
// browser number, so both work on the same entries until the next call.
int WebManager::InitBrowsers()
{
    // No browser entry is fine: the default browser is always there.
    m_browsers = FindInstalledBrowsers();
    return WL_OK;
}

int WebManager::GetBrowsers(std::vector<BrowserEntry> &browsers) const
{
    browsers = m_browsers;
    return WL_OK;
}

int WebManager::PreviewShop(int browser, int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    ShopSettingsRecord settings;
    ProjectManager::GetInstance()->GetProject(settings);
    if (const int result = SetProject(settings); result != WL_OK)
        WL_RETURN(result, "WebManager::PreviewShop -> The Object is not initialized");
    // A preview uses static pages whatever the project's settings, unlike ExportShop, which picks
    // the mode from them.
    SetMode(HtmlPages);
    const wxString work = GetShopWorkFolder();
    if (const int result = SaveShop(work, categoryId, productId, false); result != WL_OK)
        WL_RETURN(result, wxString::Format(" Failed when saving the themes %d", result));

    // Either id at -1 means the whole store: (5, 12) opens product12.html, while (5, -1) and (-1,
    // 12) open index.html.
    const bool wholeStore = categoryId == -1 || productId == -1;
    wxFileName page(m_paths.files, wholeStore ? wxString("index.html") : wxString::Format("product%d.html", productId));
    page.MakeAbsolute();
    // A successful SaveShop is not taken as proof that this page exists, so the user gets a
    // message instead of a browser opened on a missing file.
    if (!page.FileExists()) {
        UserPrompt::Get().Ask(_("Warning"), "\n" + _("The page to preview was not written:\n") + page.GetFullPath(),
                              UserPrompt::OkOnly);
        WL_RETURN(WL_FAILED, "The page to preview was not written: " + page.GetFullPath());
    }
    OpenPageInBrowser(m_browsers, browser, page.GetFullPath());
    WL_RETURN(WL_OK, "");
}
