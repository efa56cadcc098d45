// The pages manager's lifecycle, and pages added, removed and moved in the menu.
#include "catalogue/PagesManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProjectChangeCounter.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"

#include <wx/intl.h>

namespace {
// The tab picture of each page type in the pages panel.
int ImageIndex(int type)
{
    // Home and shop home share a picture, and the default covers static pages along with any value
    // outside the enum.
    switch (type) {
    case CPagesManager::kHome:
    case CPagesManager::kShopHome:
        return 0;
    case CPagesManager::kCategories:
        return 1;
    case CPagesManager::kCart:
        return 2;
    default:
        return 3;
    }
}
}

// The pointer leads into the map's own node: adding other pages leaves it valid, erasing this page
// or clearing the map does not. An unknown id gives null.
PageRecord *CPagesManager::Find(int id)
{
    const auto page = m_pages.find(id);
    return page == m_pages.end() ? nullptr : &page->second;
}

CPagesManager::~CPagesManager()
{
    Done();
}

int CPagesManager::Init()
{
    WL_TRACE_ENTRY();
    Done();
    // Done returns early when the flag is off, yet CreateNewShop can fill the maps without the
    // flag. Clearing here makes the start empty in that case too.
    m_pages.clear();
    m_order.clear();
    m_bInitialized = true;
    WL_RETURN(WL_OK, "");
}

void CPagesManager::Done()
{
    if (!m_bInitialized)
        return;
    m_pages.clear();
    m_order.clear();
    m_bInitialized = false;
}

int CPagesManager::Clear()
{
    WL_TRACE_ENTRY();
    // Emptying a manager that has no pages is not counted as a change.
    if (!m_pages.empty())
        ProjectChangeCounter::Bump();
    m_pages.clear();
    m_order.clear();
    WL_RETURN(WL_OK, "");
}

int CPagesManager::CreateNewShop()
{
    WL_TRACE_ENTRY();
    if (Clear() != WL_OK)
        WL_RETURN(WL_FAILED, "Calling to the method CPagesManager::Clear()");
    struct BuiltIn
    {
        int type;
        wxString name;
        const char *file;
    };
    const BuiltIn pages[] = {
        {kShopHome, _("Shop Home"), "index"}, {kCategories, _("Categories"), "category"}, {kCart, _("View Cart"), "cart"}};
    MainWindowServices *window = CatalogueHost::MainWindow();
    // Ids start at 1, which leaves 0 free for the optional home page. The shop home thus gets id
    // 1, the initial value of m_selectedPage.
    int id = 1;
    for (const BuiltIn &page : pages) {
        m_pages.emplace(id, PageRecord(page.type, page.name, page.file, "", "", ""));
        // Positions run one behind the ids: ids 1, 2, 3 stand at positions 0, 1, 2.
        m_order[id - 1] = id;
        // The pages are made even when there is no main window to show them.
        if (window)
            window->AddStaticPage(id, page.name, ImageIndex(page.type));
        ++id;
    }
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CPagesManager::GetFreeId(int &id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The map is sorted by id, so its last key is the largest. Ids 1, 2, 5 give 6: gaps are not
    // filled, but the id of a removed last page is handed out again.
    id = m_pages.empty() ? 0 : m_pages.rbegin()->first + 1;
    WL_RETURN(WL_OK, "");
}

int CPagesManager::AddPage(const PageRecord &record, int &id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The result can be ignored, since GetFreeId fails only when not initialised, and that was
    // ruled out above.
    GetFreeId(id);
    m_pages.emplace(id, record);
    // Positions are contiguous from 0, so the size is the first free place: three pages fill 0 to
    // 2 and the new one gets 3.
    m_order[int(m_order.size())] = id;
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

int CPagesManager::AddStaticPage(const wxString &name, int &id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    for (const auto &page : m_pages)
        if (page.second.name == name)
            WL_RETURN(WL_BAD_PARAMS, "Label for static page already exists");
    // The id is needed before the page exists, because FreeFileName may append it. AddPage works
    // it out again and gets the same value, as no page is added in between.
    GetFreeId(id);
    if (AddPage(PageRecord(kStatic, name, FreeFileName(id, name), "", "", ""), id) != WL_OK)
        WL_RETURN(WL_FAILED, "Couldn't add the static page in the core ");
    WL_RETURN(WL_OK, "");
}

int CPagesManager::RemoveStaticPage(int position, int &id)
{
    return AtPosition(position,
                      [&](int found) {
                          id = found;
                          // Find needs no null test here: ids enter and leave the order together
                          // with their pages, so an id found by position has a record. The
                          // caller's id is already set even when the page is refused.
                          if (Find(id)->type != kStatic)
                              return int(WL_BAD_PARAMS);
                          return RemovePage(id) == WL_OK ? int(WL_OK) : int(WL_FAILED);
                      },
                      nullptr);
}

int CPagesManager::RemovePage(int id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!m_pages.erase(id))
        WL_RETURN(WL_BAD_PARAMS, "The pageId couldn't be found.");
    EraseFromOrder(id);
    ProjectChangeCounter::Bump();
    WL_RETURN(WL_OK, "");
}

// Rebuilds the order instead of erasing one key, which would leave a gap. Dropping id 2 from 0:1,
// 1:2, 2:3 gives 0:1, 1:3.
void CPagesManager::EraseFromOrder(int id)
{
    std::map<int, int> order;
    for (const auto &entry : m_order)
        if (entry.second != id)
            order[int(order.size())] = entry.second;
    m_order.swap(order);
}

int CPagesManager::AddHomePage()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_pages.count(kHome))
        WL_RETURN(WL_FAILED, "Home page already exists in the core");
    const wxString name = _("Home");
    m_pages.emplace(kHome, PageRecord(kHome, name, "home", "", "", ""));
    m_order[int(m_order.size())] = kHome;
    ProjectChangeCounter::Bump();
    // The 0 is the picture that ImageIndex gives for kHome; the two have to stay equal.
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->AddStaticPage(kHome, name, 0);
    WL_RETURN(WL_OK, "");
}

int CPagesManager::RemoveHomePage()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!m_pages.erase(kHome))
        WL_RETURN(WL_FAILED, "Home page doesn't exists in the core");
    // The window removes by position, so the place must be looked up before EraseFromOrder
    // renumbers the menu.
    int position = -1;
    for (const auto &entry : m_order)
        if (entry.second == kHome)
            position = entry.first;
    EraseFromOrder(kHome);
    ProjectChangeCounter::Bump();
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window && position >= 0)
        window->RemoveStaticPage(position);
    WL_RETURN(WL_OK, "");
}

int CPagesManager::OnLoadPage(int id, const PageRecord &record)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (m_pages.count(id))
        WL_RETURN(WL_BAD_PARAMS, "Bad Params. The page already exists");
    if (record.type > kStatic)
        WL_RETURN(WL_FAILED, "The static page will not be loaded in the interface (Special Home external website )");
    m_pages.emplace(id, record);
    // The menu order follows the order of the calls, not the ids, so pages have to be loaded in
    // menu order.
    m_order[int(m_order.size())] = id;
    ProjectChangeCounter::Bump();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->OnLoadPage(id, record, ImageIndex(record.type));
    WL_RETURN(WL_OK, "");
}

int CPagesManager::MovePageUp(int position)
{
    return AtPosition(position, [this](int id) { return MovePageUpById(id); }, "Couldn't move up the page by its order");
}

int CPagesManager::MovePageDown(int position)
{
    return AtPosition(position, [this](int id) { return MovePageDownById(id); },
                      "Couldn't move down the page by its order");
}

int CPagesManager::AtPosition(int position, const std::function<int(int)> &byId, const char *failure)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    const auto at = m_order.find(position);
    if (at == m_order.end())
        WL_RETURN(WL_BAD_PARAMS, "The order element couldn't be found.");
    // The operation may replace m_order, as RemovePage does through EraseFromOrder, so the
    // iterator must not be used after this call. The id itself is passed by value.
    const int rc = byId(at->second);
    if (rc < 0 && failure)
        WL_RETURN(WL_FAILED, failure);
    WL_RETURN(rc, "");
}

int CPagesManager::MovePageUpById(int id)
{
    return Move(id, -1);
}

int CPagesManager::MovePageDownById(int id)
{
    return Move(id, 1);
}

int CPagesManager::Move(int id, int step)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    if (!m_pages.count(id))
        WL_RETURN(WL_BAD_PARAMS, "The pageId couldn't be found.");
    for (auto &entry : m_order) {
        if (entry.second != id)
            continue;
        // Step -1 from position 0 looks for -1 and finds nothing, as does step 1 from the last
        // place. The move then changes and counts nothing but still answers WL_OK.
        const auto other = m_order.find(entry.first + step);
        if (other != m_order.end()) {
            // Only the ids change places and the positions stay as keys, so the numbering remains
            // contiguous.
            std::swap(entry.second, other->second);
            ProjectChangeCounter::Bump();
        }
        // Needed for moves down: the loop would meet the id again at its new place and carry it on
        // to the end of the menu.
        break;
    }
    WL_RETURN(WL_OK, "");
}
