// The PHP page templates of a server store, made from the theme's templates by the data archive's
// reader, and the root script of every home and static page. Each file starts with the store's
// version line, which the store's scripts do not read.
#include "site/WebManager.h"

#include "catalogue/PagesManager.h"
#include "foundation/CXSLTTransform.h"
#include "foundation/LanguageManager.h"
#include "foundation/OutputTree.h"
#include "foundation/PageFileName.h"
#include "foundation/PageRecord.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/StoreFileNames.h"
#include "foundation/TextConversions.h"
#include "foundation/TextFileLines.h"
#include "foundation/TraceReturn.h"
#include "foundation/ZipExtractor.h"

#include <wx/app.h>
#include <wx/filename.h>


namespace {
enum PageType { kHome = 0, kShopHome = 1, kCategory = 2, kCart = 3, kStatic = 4 };

const char *const kVersionLine = "<?php /** @version $Revision: 4296$ */ ?>";

// The file-name part of a theme's template entry.
wxString EntryFile(const wxString &entry)
{
    wxString name = entry;
    name.Replace("\\", "/");
    return name.AfterLast('/');
}

wxString CleanFileName(const PageRecord &page, int pageId)
{
    return RemoveInvalidXmlChars(EscapeHtmlEntities(PageFileName(page.filename, pageId)), false);
}
} // namespace

int WebManager::TransformServerFile(const wxString &stylesheet, const wxString &source, const wxString &output,
                                    const std::vector<StringPair> &parameters)
{
    CXSLTTransform *xslt = CXSLTTransform::GetInstance();
    if (!xslt->IsInitialized() && !xslt->Init())
        return ServerFailure(xslt->GetLastError());
    if (xslt->Transform(parameters, source, stylesheet, output) != 0)
        return ServerFailure(xslt->GetLastError());
    return WL_OK;
}

int WebManager::WriteServerTemplate(const wxString &stylesheet, const wxString &source, const wxString &output,
                                    const std::vector<StringPair> &parameters)
{
    // Made from the same files and parameters as the template it holds: kept as it is.
    const std::string inputs = TransformMemo::Inputs(stylesheet, source, parameters);
    if (m_templates.Holds(output, inputs)) {
        OutputTree::Made(ReplacingFile::FinalPath(output));
        return WL_OK;
    }
    // Made whole in the XML folder first: the template is written in its place only once, and
    // not at all when those are the bytes it holds already.
    const wxString draft = m_paths.xml + "/template.draft";
    const int result = TransformServerFile(stylesheet, source, draft, parameters);
    if (result != WL_OK)
        return result;
    if (!InsertLineInTextFile(draft, kVersionLine, 0) || !ReplacingFile::CopyFile(draft, output, false))
        return ServerFailure("Couldn't write the file with svn line." + output);
    m_templates.Note(output, inputs);
    return WL_OK;
}

int WebManager::GenerateServerTemplates()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::GenerateServerTemplates -> The Object is not initialized");
    const RunPaths &p = m_paths;
    CPagesManager *manager = CPagesManager::GetInstance();
    const std::map<int, int> order = manager->GetOrder();
    const std::map<int, PageRecord> pages = manager->GetPages();
    // A page must never overwrite the store's own files: refused before anything is written.
    for (const auto &[position, id] : order) {
        const auto page = pages.find(id);
        // The home page is the one page whose file is "home".
        const wxString name = page == pages.end() ? wxString() : CleanFileName(page->second, id);
        if (page != pages.end() && (page->second.type == kStatic || (page->second.type == kHome && name != "home"))
            && StoreWritesFileName(name))
            WL_RETURN(ServerFailure("The page \"" + page->second.name + "\" has the file name \""
                                    + page->second.filename + "\", which the store uses itself"),
                      m_serverMessage);
    }
    if (!DecompressArchiveFolder(DataArchive(), "TemplateGen", p.xml, true))
        WL_RETURN(ServerFailure("Failed decompressing TemplateGen folder"), m_serverMessage);

    wxString language;
    CLanguageManager::GetInstance()->GetCurrentLanguage(language);
    wxString folder = p.data;
    if (language == "German")
        folder += "/de";
    else if (language == "Spanish")
        folder += "/es";
    for (const wxString &f : {p.siteData + "/php", p.data, folder}) {
        if (!wxFileName::DirExists(f))
            wxFileName::Mkdir(f, 0777);
    }

    const wxString reader = p.xml + "/TemplateGen/phpReader.xslt";
    const wxString pageScript = p.xml + "/TemplateGen/phpStaticPage.xslt";
    const auto theme = [&](const wxString &entry) { return p.templates + "/" + EntryFile(entry); };
    const auto templ = [&](const wxString &name) { return folder + "/" + name + m_project.pageextension; };
    const auto write = [&](const wxString &source, const wxString &name, const std::vector<StringPair> &parameters) {
        return WriteServerTemplate(reader, theme(source), templ(name), parameters);
    };

    int result = write(m_style.group, "group", {});
    if (result == WL_OK)
        result = write(m_style.detail, "product", {});
    for (auto entry = order.begin(); result == WL_OK && entry != order.end(); ++entry) {
        const auto found = pages.find(entry->second);
        if (found == pages.end())
            continue;
        const PageRecord &page = found->second;
        const std::vector<StringPair> id{{"pageID", wxString::Format("%d", entry->second)}};
        switch (page.type) {
        case kStatic:
        case kHome:
            if (page.type == kHome || wxFileName::FileExists(theme(m_style.staticpage))) {
                const wxString name = CleanFileName(page, entry->second);
                result = WriteServerTemplate(pageScript, p.xml + "/pages.xml", p.files + "/" + name + ".php", id);
                if (result == WL_OK)
                    result = write(m_style.staticpage, name, id);
            }
            break;
        case kShopHome:
            result = write(m_style.home, "index", id);
            break;
        case kCategory:
            // A theme may go without a category page; the store then shows none.
            if (!m_style.categorypage.empty())
                result = write(m_style.categorypage, "catpage", id);
            break;
        case kCart:
            if (!m_project.iscatalog) {
                const StringPair pageId = id[0];
                const std::pair<const char *, std::vector<StringPair>> cart[] = {
                    {"cart", {{"checkout_step1", "1"}, pageId}},
                    {"cart_pp_1", {{"checkout_step2", "1"}, pageId}},
                    {"cart_pp_2", {{"checkout_step3", "1"}, pageId}},
                    {"cart_authnet_1", {{"checkout_step3", "1"}, pageId}},
                };
                for (const auto &[name, parameters] : cart) {
                    if (result == WL_OK)
                        result = write(m_style.cart, name, parameters);
                }
                if (result == WL_OK)
                    result = write(m_style.ppdetail, "paymentdetails", {{"paymentdiv", "1"}});
                if (result == WL_OK)
                    result = write(m_style.ppfinal, "paymentfinal", {{"paymentdiv", "1"}});
            }
            break;
        default:
            break;
        }
        if (result == WL_OK) {
            ServerProgress("Generating page: " + page.name);
            if (wxAppConsole *app = wxAppConsole::GetInstance())
                app->Yield(true);
        }
    }
    if (result == WL_OK && m_nMode == HostedStore)
        result = write(m_style.staticpage, "staticpage", {{"pageID", "'$page[\"id\"];'"}});
    // The search shows its form and results in the page content's place of the theme's static page.
    if (result == WL_OK && wxFileName::FileExists(theme(m_style.staticpage)))
        result = write(m_style.staticpage, "search", {});
    WL_RETURN(result, ServerTrace(result));
}
