// The theme's files of a run and the store written as static HTML pages.
#include "site/WebManager.h"

#include "foundation/ProductRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/SharedHeaps.h"
#include "foundation/TraceReturn.h"
#include "foundation/UserPrompt.h"
#include "themes/HtmlPages.h"
#include "themes/StyleManager.h"
#include "themes/ThemeFiles.h"

#include <wx/intl.h>

namespace {
// Previous item states of a product that is not fully defined.
constexpr int kSemiPopulated = 2;
constexpr int kEmpty = 3;

// What every page of a run is written from and into.
HtmlPagesRun PagesRun(const wxString &xml, const wxString &output, const wxString &extension,
                      const std::vector<HtmlPagesProduct> &products)
{
    HtmlPagesRun run;
    run.xml = xml;
    run.output = output;
    run.extension = extension;
    run.products = &products;
    return run;
}
} // namespace

int WebManager::SaveStyles()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SaveStyles -> The Object is not initialized");
    wxString themes;
    if (StyleManager::GetInstance()->GetStylesPathForLang(themes) != WL_OK)
        WL_RETURN(WL_FAILED, "Couldn't get the path for the styles");
    wxString error;
    if (SaveThemeFiles(m_style, m_paths.templates, m_paths.files, error) != WL_OK)
        WL_RETURN(WL_FAILED, "WebManager::SaveStyles -> " + error);
    WL_RETURN(WL_OK, "");
}

int WebManager::PrepareHTMLGenerators(HtmlGeneratorSet &generators)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // Handed to the generators as a string, whatever the translation holds.
    const wxString preview = _("This is for previewing only. The shopping cart will not be functional.");
    wxString error;
    if (PrepareHtmlGenerators(m_style, m_project.iscatalog, preview, {m_paths.xml, m_paths.siteData, m_paths.templates},
                              generators, error)
        != WL_OK)
        WL_RETURN(WL_FAILED, error);
    WL_RETURN(WL_OK, "");
}

int WebManager::GenerateHTMLFullShopFiles()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    HtmlGeneratorSet generators;
    if (PrepareHTMLGenerators(generators) != WL_OK)
        WL_RETURN(WL_FAILED, "Couldn't create the generators for preview");
    HtmlPagesRun run = PagesRun(m_paths.xml, m_paths.files, m_project.pageextension, m_writtenProducts);
    run.homeUsesPage = m_project.homepageoption == 1;
    run.catalogue = m_project.iscatalog;
    run.progress = [this, step = _("Generating HTML: ")](const wxString &name) { m_progress.Step(step + name); };
    // An export goes into a new folder each time: nothing there to keep.
    if (!m_bExportRun)
        run.ledger = m_paths.files + ".pages";
    wxString error;
    // What the steps before freed (the products' copies and text) is not kept beside the pages'.
    ReturnFreePages();
    // The run's message says why, as the server modes' steps do.
    if (WriteHtmlStore(generators, run, error) != WL_OK)
        WL_RETURN(ServerFailure(error), error);
    WL_RETURN(WL_OK, "");
}

int WebManager::GenerateHTMLProductFile(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    ProductRecord product;
    if (CProductManager::GetInstance()->GetProduct(categoryId, productId, product) != WL_OK)
        WL_RETURN(WL_BAD_PARAMS, "Couldn't find product for preview");
    if (product.prevstatus == kSemiPopulated || product.prevstatus == kEmpty) {
        UserPrompt::Get().Ask(
            _("Warning"), "\n" + _("This product is not fully defined. Please make sure you have entered a title and price."),
            UserPrompt::OkOnly);
        WL_RETURN(1, "");
    }
    HtmlGeneratorSet generators;
    if (PrepareHTMLGenerators(generators) != WL_OK)
        WL_RETURN(WL_FAILED, "Couldn't create the generators for preview");
    const HtmlPagesRun run = PagesRun(m_paths.xml, m_paths.files, m_project.pageextension, m_writtenProducts);
    wxString error;
    const int result = WriteHtmlProductPage(generators, run, categoryId, productId, error);
    WL_RETURN(result, error);
}
