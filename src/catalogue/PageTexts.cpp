// The pages manager's queries and the texts of its pages: names, file names, meta data, content.
#include "catalogue/PagesManager.h"

#include "catalogue/ProjectChangeCounter.h"
#include "foundation/PageFileName.h"
#include "foundation/ResultCodes.h"
#include "foundation/StoreFileNames.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"

// Answers questions about the stored pages and changes their texts, working on the page map and
// the menu order that the whole class shares. Calls by position go through AtPosition, which finds
// the id at that place and hands it to the by-id operation. Plain texts end in SetText, which
// counts a project change only when the text differs. File names take a stricter path:
// CheckFileName makes an identifier and looks for clashes before SetFileNameById stores it, while
// FreeFileName lengthens a taken name until it is free. The queries and setters expect Init to
// have run first.
int CPagesManager::GetStaticPagesAmount(int &count)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    count = 0;
    for (const auto &page : m_pages)
        count += page.second.type == kStatic ? 1 : 0;
    WL_RETURN(WL_OK, "");
}

int CPagesManager::CheckPageName(const wxString &name, bool &available)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // An empty name starts as unavailable, and one exact match makes any other name so. The
    // comparison respects case, so "Contact" and "contact" count as two names.
    available = !name.empty();
    for (const auto &page : m_pages)
        if (page.second.name == name)
            available = false;
    WL_RETURN(WL_OK, "");
}

int CPagesManager::GetOrderedPages(std::map<int, int> &order)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    order = m_order;
    WL_RETURN(WL_OK, "");
}

int CPagesManager::GetPageIdByOrder(int position, int &id)
{
    return AtPosition(position, [&id](int found) { id = found; return int(WL_OK); }, nullptr);
}

int CPagesManager::GetStaticPagesFileNames(std::vector<wxString> &names)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The object is not initailized");
    names.clear();
    // The file name is built with the page's id, entities are escaped, and then characters invalid
    // in XML are removed. ".php" is added last and passes through none of these steps.
    for (const auto &page : m_pages)
        if (page.second.type == kStatic)
            names.push_back(RemoveInvalidXmlChars(EscapeHtmlEntities(PageFileName(page.second.filename, page.first)), false)
                            + ".php");
    WL_RETURN(WL_OK, "");
}

int CPagesManager::GetPageById(int id, PageRecord &record)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The object is not initailized");
    const PageRecord *page = Find(id);
    if (!page)
        WL_RETURN(WL_BAD_PARAMS, "Couldn't find the ID passed as param");
    record = *page;
    WL_RETURN(WL_OK, "");
}

int CPagesManager::GetPage(int position, PageRecord &record)
{
    return AtPosition(position, [&](int id) { return GetPageById(id, record); },
                      "Couldn't get the page by its order");
}

// The selection is kept as an id, so moving pages does not disturb it and its position has to be
// searched for here. Once the selected page has been removed nothing matches: position and id stay
// untouched and the answer is WL_BAD_PARAMS.
int CPagesManager::GetSelectedPage(int &position, int &id)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    for (const auto &entry : m_order)
        if (entry.second == m_selectedPage && m_pages.count(m_selectedPage)) {
            position = entry.first;
            id = entry.second;
            WL_RETURN(WL_OK, "");
        }
    WL_RETURN(WL_BAD_PARAMS, "The selected pageId couldn't be found.");
}

int CPagesManager::SetSelectedPage(int position)
{
    WL_TRACE_ENTRY();
    if (position == -1)
        WL_RETURN(WL_BAD_PARAMS, "Bad params");
    const int rc = AtPosition(position,
                              [this](int id) {
                                  // Choosing another page counts as a project change, choosing the
                                  // same one again does not. The comparison has to come before the
                                  // assignment.
                                  if (m_selectedPage != id)
                                      ProjectChangeCounter::Bump();
                                  m_selectedPage = id;
                                  return WL_OK;
                              },
                              nullptr);
    WL_RETURN(rc, "");
}

// One body serves the plain text setters; the pointer to member picks which text of the record is
// read and written.
int CPagesManager::SetText(int id, wxString PageRecord::*field, const wxString &text)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    PageRecord *page = Find(id);
    if (!page)
        WL_RETURN(WL_BAD_PARAMS, "The pageId couldn't be found.");
    if (page->*field != text)
        ProjectChangeCounter::Bump();
    page->*field = text;
    WL_RETURN(WL_OK, "");
}

int CPagesManager::SetNameById(int id, const wxString &name)
{
    return SetText(id, &PageRecord::name, name);
}

int CPagesManager::SetMetaKeywordById(int id, const wxString &text)
{
    return SetText(id, &PageRecord::metakeywords, text);
}

int CPagesManager::SetMetaDescriptionById(int id, const wxString &text)
{
    return SetText(id, &PageRecord::metadescription, text);
}

int CPagesManager::SetContentById(int id, const wxString &text)
{
    return SetText(id, &PageRecord::content, text);
}

int CPagesManager::SetHeaderTextById(int id, const wxString &text)
{
    return SetText(id, &PageRecord::headertext, text);
}

// Changes no page, so a text can be tried out first; fileName is filled even when the answer is a
// refusal. WL_IN_USE means here that the identifier came out empty, while a clash has its own
// code.
int CPagesManager::CheckFileName(int id, const wxString &text, wxString &fileName) const
{
    fileName = MakeIdentifier(text);
    if (fileName.empty())
        return WL_IN_USE;
    return FileNameTaken(id, fileName) ? WL_FILE_NAME_IN_USE : WL_OK;
}

bool CPagesManager::FileNameTaken(int id, const wxString &fileName) const
{
    // Tested before the pages and without regard to id, so even a page's own present name is
    // refused when the store writes that file.
    if (StoreWritesFileName(fileName))
        return true;
    // The page's own file name is no clash: renaming "About Us" to "About-Us" keeps "About_Us".
    for (const auto &page : m_pages)
        if (page.first != id && page.second.filename.CmpNoCase(fileName) == 0)
            return true;
    return false;
}

wxString CPagesManager::FreeFileName(int id, const wxString &text) const
{
    const wxString suffix = wxString::Format("_%d", id);
    wxString name = MakeIdentifier(text);
    if (name.empty())
        name = "page" + suffix;
    // Each pass lengthens the name, so it outgrows the names that pages hold. With id 5 and
    // "About_Us" held by another page the result is "About_Us_5", and if that is held too,
    // "About_Us_5_5".
    while (FileNameTaken(id, name))
        name += suffix;
    return name;
}

int CPagesManager::SetFileNameById(int id, const wxString &text)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    PageRecord *page = Find(id);
    if (!page)
        WL_RETURN(WL_BAD_PARAMS, "The pageId couldn't be found.");
    // The refusal is a positive 1, so AtPosition passes it on unchanged even to a caller with a
    // failure text, which replaces negative codes only.
    if (page->type != kStatic)
        WL_RETURN(1, "Only static pages can be changed its filename.");
    wxString fileName;
    const int rc = CheckFileName(id, text, fileName);
    if (rc == WL_IN_USE)
        WL_RETURN(rc, "Filename for the static page is empty");
    if (rc != WL_OK)
        WL_RETURN(rc, "Filename for the static page already exists");
    if (page->filename != fileName)
        ProjectChangeCounter::Bump();
    page->filename = fileName;
    WL_RETURN(WL_OK, "");
}

int CPagesManager::SetName(int position, const wxString &name)
{
    return AtPosition(position,
                      [&](int id) {
                          // A static page is renamed only together with its file name.
                          wxString fileName;
                          const PageRecord *page = Find(id);
                          // The file name is tried before anything is stored, because the display
                          // name is written first and would otherwise stay changed after a refused
                          // file name.
                          const int check = page && page->type == kStatic ? CheckFileName(id, name, fileName) : WL_OK;
                          if (check != WL_OK)
                              return check;
                          if (SetNameById(id, name) != WL_OK)
                              return int(WL_FAILED);
                          // For a static page this repeats the check above with the same outcome,
                          // as only the display name has changed since.
                          return SetFileNameById(id, name);
                      },
                      nullptr);
}

int CPagesManager::SetFileName(int position, const wxString &fileName)
{
    // Without a failure text the caller gets the exact code and can tell an empty file name from
    // one already in use.
    return AtPosition(position, [&](int id) { return SetFileNameById(id, fileName); }, nullptr);
}

int CPagesManager::SetMetaDescription(int position, const wxString &text)
{
    return AtPosition(position, [&](int id) { return SetMetaDescriptionById(id, text); },
                      "Couldn't change the description the page by its order");
}

int CPagesManager::SetHeaderText(int position, const wxString &text)
{
    return AtPosition(position, [&](int id) { return SetHeaderTextById(id, text); },
                      "Couldn't change the header the page by its order");
}

int CPagesManager::SetMetaKeyword(int position, const wxString &text)
{
    // With a failure text, a negative code from the setter reaches the caller as WL_FAILED. An
    // unknown position still gives WL_BAD_PARAMS, because AtPosition answers that before it runs
    // the lambda.
    return AtPosition(position, [&](int id) { return SetMetaKeywordById(id, text); },
                      "Couldn't change the keywords the page by its order");
}
