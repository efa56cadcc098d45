// "pages.xml": the store's pages in menu order (a home link first when the home page is an
// address), each with its texts prepared for the mode's pages and the address it is reached at.
#include "site/WebManager.h"

#include "catalogue/PagesManager.h"
#include "foundation/PageFileName.h"
#include "foundation/PageRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"
#include "site/LinkAddress.h"
#include "site/StoreXml.h"

#include <wx/intl.h>

using namespace StoreXml;

namespace {
// The home page and cart page constants are compared with a page's type, while the last one is
// compared with the project's homepageoption. The numbers 0 and 2 therefore belong to different
// scales.
constexpr int kHomePage = 0;
constexpr int kCartPage = 3;
constexpr int kHomeIsLink = 2;
} // namespace

// The document is built whole in memory and saved only after the last page, so a failure on the
// way returns before pages.xml is written.
int WebManager::SavePages()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SavePages -> The Object is not initialized");
    CPagesManager *manager = CPagesManager::GetInstance();
    const std::map<int, int> order = manager->GetOrder();
    const std::map<int, PageRecord> pages = manager->GetPages();

    KryptoXmlDoc doc;
    KryptoXmlNode *pagesNode = ElementWriter(NewRoot(doc)).Group("pages");
    if (m_project.homepageoption == kHomeIsLink && m_project.website != "http://" && IsLinkAddress(m_project.website)) {
        const PageRecord home(kHomePage, _("Home"), m_project.website, wxEmptyString, wxEmptyString, wxEmptyString);
        if (SavePage(pagesNode, home, 0) != WL_OK)
            WL_RETURN(WL_FAILED, "Couldn't Save the Home Page");
    }
    // The order map drives the loop, so a page that has no position in it is not written, and a
    // position whose id has no page fails the whole run.
    for (const auto &[position, id] : order) {
        const auto page = pages.find(id);
        if (page == pages.end())
            WL_RETURN(WL_FAILED, wxString::Format("Couldn't get the page with id: %d", id));
        // A catalogue store gets no cart page. The test comes after the lookup, since it needs the
        // page's type.
        if (page->second.type == kCartPage && m_project.iscatalog)
            continue;
        if (SavePage(pagesNode, page->second, id) != WL_OK)
            WL_RETURN(WL_FAILED, wxString::Format("Couldn't Save the Page with id: %d", id));
        m_progress.KeepAlive();
    }
    if (!Save(doc, m_paths.xml, "pages.xml"))
        WL_RETURN(WL_FAILED, "");
    WL_RETURN(WL_OK, "");
}

int WebManager::SavePage(KryptoXmlNode *pages, const PageRecord &page, int pageId)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SavePage -> The Object is not initialized");
    ElementWriter writer(ElementWriter(pages).Group("page"));
    const wxString name = Escaped(page.name);
    // The name is built once and serves both the filename element and the address below, so the
    // two cannot differ.
    const wxString filename = Escaped(PageFileName(page.filename, pageId));
    const wxString header = Escaped(page.headertext);
    writer.Text("type", PageTypeText(page.type));
    writer.Integer("id", pageId);
    writer.CData("name", name);
    writer.Text("filename", filename);
    writer.CData("metadescription", Escaped(page.metadescription));
    writer.CData("metakeywords", Escaped(page.metakeywords));
    // A page without a header text shows its name instead.
    writer.CData("headertext", header.empty() ? name : header);
    const wxString content = ContentText(m_nMode, page.content);
    // The test is on the prepared text, not on page.content, so the element is also left out when
    // the preparation leaves nothing.
    if (!content.empty())
        writer.CData("content", content);
    // The same page is reached as "about.html" in HtmlPages mode and as "about.php" in every other
    // mode.
    const wxString extension = m_nMode == HtmlPages ? ".html" : ".php";
    // A home page that is an address links there; an address that is no link leads to the store's home.
    if (m_project.homepageoption == kHomeIsLink && page.type == kHomePage)
        writer.Text("pagehref", IsLinkAddress(m_project.website) ? m_project.website : "index" + extension);
    else
        writer.Text("pagehref", filename + extension);
    WL_RETURN(WL_OK, "");
}
