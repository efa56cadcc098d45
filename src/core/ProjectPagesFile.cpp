// "pages.xml": every page of the store, in menu order.
#include "core/ProjectManager.h"

#include "catalogue/PagesManager.h"
#include "core/ProjectXml.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"

#include <set>

namespace {

using namespace ProjectXml;

// File names become paths of the generated store and on the server: a built-in page keeps its
// own, a static page's is made an identifier again, whatever the file says.
wxString SafeFileName(int id, const PageRecord &page)
{
    // The four built-in types return here before page.filename is looked at, so a different name
    // in the file has no effect on them.
    switch (page.type) {
    case CPagesManager::kHome:
        return "home";
    case CPagesManager::kShopHome:
        return "index";
    case CPagesManager::kCategories:
        return "category";
    case CPagesManager::kCart:
        return "cart";
    default:
        break;
    }
    // The cleaned filename wins, then the cleaned page name, then the id: a page with id 7 whose
    // two names both clean to nothing becomes "page7".
    wxString name = MakeIdentifier(page.filename);
    if (name.empty())
        name = MakeIdentifier(page.name);
    return name.empty() ? wxString::Format("page%d", id) : name;
}

} // namespace

// Builds the whole document in memory and writes it once at the end. The element names used here
// are the ones LoadPages looks up, so a rename has to be made in both.
int ProjectManager::SavePages(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CPagesManager *pages = CPagesManager::GetInstance();
    std::map<int, int> order;
    pages->GetOrderedPages(order);

    KryptoXmlDoc doc;
    KryptoXmlNode *root = NewRoot(doc);
    // LoadPages takes the root's first child as the container, so nothing may be written under the
    // root ahead of this group.
    ElementWriter list(ElementWriter(root).Group("pages"));
    for (const auto &entry : order) {
        // The map's key fetches the page, while its value is written as the id and is therefore
        // what LoadPages passes on as the page's id.
        PageRecord page;
        // A page that can't be fetched is traced and skipped; the save can still return WL_OK.
        if (pages->GetPage(entry.first, page) != WL_OK) {
            WL_TRACE_WRITE(3, "Couldn't find the page while saving");
            continue;
        }
        ElementWriter out(list.Group("page"));
        out.Text("type", PageTypeText(page.type));
        out.Integer("id", entry.second);
        out.Filtered("name", page.name);
        out.Filtered("filename", page.filename);
        out.Filtered("metadescription", page.metadescription);
        out.Filtered("metakeywords", page.metakeywords);
        out.Filtered("content", page.content);
        out.Filtered("headertext", page.headertext);
    }
    if (!WriteDocument(doc, path))
        WL_RETURN(WL_FAILED, "");
    WL_RETURN(WL_OK, "");
}

int ProjectManager::LoadPages(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    XmlReadTree doc;
    const char *failure = nullptr;
    const XmlReadNode *root = LoadRoot(doc, path,
                                         {"Failed loading the pages file: The root node is NULL ", "",
                                          "Failed loading the pages file: The pages node container is NULL "},
                                         failure);
    if (!root)
        WL_RETURN(WL_FAILED, failure);
    // The first element is the container, whatever its name.
    const XmlReadNode *container = root->GetChildren();

    CPagesManager *pages = CPagesManager::GetInstance();
    std::set<int> mainPages;
    for (const XmlReadNode *node = container->GetChildren(); node; node = node->GetNext()) {
        if (!node->IsNamed("page")) {
            WL_TRACE_WRITE(3, "Pages XML not with proper structure");
            continue;
        }
        // A fresh record for each node, so an element missing from one page doesn't inherit the
        // previous page's value.
        PageRecord page;
        int id = -1;
        bool hasId = false;
        wxString outOfRange;
        Walk(node, {{"id",
                     [&](const XmlReadNode *n) {
                         hasId = true;
                         AsId(id, outOfRange)(n);
                     }},
                    {"type", [&](const XmlReadNode *n) { page.type = PageTypeFromText(Text(n)); }},
                    {"name", AsText(page.name)},
                    {"filename", AsText(page.filename)},
                    {"metadescription", AsText(page.metadescription)},
                    {"metakeywords", AsText(page.metakeywords)},
                    {"headertext", AsText(page.headertext)},
                    {"content", AsTrimmed(page.content)}});
        if (!outOfRange.empty())
            return Fail(FileFailure(path, outOfRange));
        // The writer always gives the id; a page without one has no place to go.
        if (!hasId) {
            WL_TRACE_WRITE(3, "A page without id was left out");
            continue;
        }
        // The range test leans on the order of the enum: it has to span just the index, category
        // and cart types for the count of 3 below to hold. Home isn't counted.
        if (page.type >= CPagesManager::kShopHome && page.type <= CPagesManager::kCart)
            mainPages.insert(page.type);
        // Runs after the walk because it needs type, filename and name, which may come in any
        // order in the file.
        page.filename = SafeFileName(id, page);
        // Two pages of an older file may have made one file name: the later one takes another.
        if (page.type == CPagesManager::kStatic)
            page.filename = pages->FreeFileName(id, page.filename);
        // Pages are handed over one by one, so the ones before a later failure have already been
        // passed on.
        pages->OnLoadPage(id, page);
    }
    // The set counts distinct types: two carts and an index give 2, and the load fails.
    if (mainPages.size() != 3)
        WL_RETURN(WL_FAILED, "Failed when loading the main pages. There is no cart,index or category page set.");
    WL_RETURN(WL_OK, "");
}
