#pragma once
// The store's pages (the built-in shop home, categories page and cart, the optional home page and
// the user's static pages) and their menu order. It takes no part in undo; every change counts as
// a change to the project.
// It is made empty and not initialised by its accessor; the core initialises it at start-up.
// Every operation but the lifecycle answers -14998 while it is not initialised. Positions are
// places in the menu, contiguous from 0; ids are the pages' keys.
#include "foundation/PageRecord.h"
#include "foundation/TipicalSingleton.h"

#include <functional>
#include <map>
#include <vector>

class CPagesManager : public CTipicalSingleton<CPagesManager>
{
public:
    // Page types, as the pages file names them ("home" ... "staticpage").
    enum PageType { kHome = 0, kShopHome = 1, kCategories = 2, kCart = 3, kStatic = 4 };
    ~CPagesManager();

    bool IsInitialized() const { return m_bInitialized; }

    // Empties the manager and marks it initialised.
    int Init();
    // Empties the manager and clears the flag; only when initialised.
    void Done();
    // Empties the pages and the menu order; the selected page stays.
    int Clear();
    // Empties the manager and makes the shop home, categories page and cart at positions 0 to 2,
    // telling the main window of each.
    int CreateNewShop();

    // Adding and removing. New pages take the largest id plus 1 (0 for none) and go to the end.
    int GetFreeId(int &id);
    int AddPage(const PageRecord &record, int &id);
    // A static page named so, its file name made from the name (FreeFileName); -14997 when a page
    // has the name.
    int AddStaticPage(const wxString &name, int &id);
    // The static page at the position (id receives its id); later pages move up one place.
    int RemoveStaticPage(int position, int &id);
    int RemovePage(int id);
    // The home page (id 0, at the end) on or off; the main window is told.
    int AddHomePage();
    int RemoveHomePage();
    // A file name for the static page id made from text, which no other page has in any case and
    // the store does not write itself: the text made an identifier ("page_<id>" when nothing of it
    // is left), followed by "_<id>" as long as it is taken.
    wxString FreeFileName(int id, const wxString &text) const;
    // A page read from the pages file, under its own id at the end of the order; -14997 for an
    // id in use. The main window shows it with its type's tab picture.
    int OnLoadPage(int id, const PageRecord &record);

    // Queries.
    int GetStaticPagesAmount(int &count);
    // available: a non-empty name that no page has; a new page makes a file name of any name.
    int CheckPageName(const wxString &name, bool &available);
    int GetOrderedPages(std::map<int, int> &order);
    int GetPageIdByOrder(int position, int &id);
    // "<file name>.php" of every static page, in id order, escaped for the generated pages.
    int GetStaticPagesFileNames(std::vector<wxString> &names);
    int GetPageById(int id, PageRecord &record);
    int GetPage(int position, PageRecord &record);
    int GetSelectedPage(int &position, int &id);
    int SetSelectedPage(int position);

    // Texts by id (-14997 for an unknown id).
    int SetNameById(int id, const wxString &name);
    int SetMetaKeywordById(int id, const wxString &text);
    int SetMetaDescriptionById(int id, const wxString &text);
    int SetContentById(int id, const wxString &text);
    int SetHeaderTextById(int id, const wxString &text);
    // Only a static page changes its file name: 1 (nothing done) for another page, -14996 when the
    // text makes an empty file name, WL_FILE_NAME_IN_USE when another page has it.
    int SetFileNameById(int id, const wxString &fileName);

    // The same by menu position (-14997 for an unknown one). SetName renames a static page only
    // with the file name made from the new name, and stores nothing when that is refused.
    int SetName(int position, const wxString &name);
    int SetFileName(int position, const wxString &fileName);
    int SetMetaDescription(int position, const wxString &text);
    int SetHeaderText(int position, const wxString &text);
    int SetMetaKeyword(int position, const wxString &text);
    // One place towards the start (up) or the end (down); nothing changes at the ends.
    int MovePageUp(int position);
    int MovePageDown(int position);
    int MovePageUpById(int id);
    int MovePageDownById(int id);

    // Copies of the pages by id and of the menu order (position to id).
    std::map<int, PageRecord> GetPages() const { return m_pages; }
    std::map<int, int> GetOrder() const { return m_order; }

private:
    friend class CTipicalSingleton<CPagesManager>;
    CPagesManager() = default;

    PageRecord *Find(int id);
    // Sets one text of a page by id, counted as a change.
    int SetText(int id, wxString PageRecord::*field, const wxString &text);
    // Runs a by-id operation on the page at a position; its failure becomes WL_FAILED with
    // `failure`, or is answered as it is without one.
    int AtPosition(int position, const std::function<int(int id)> &byId, const char *failure);
    // The file name that a static page would take from the text: empty, in use by another page, or
    // free (0).
    int CheckFileName(int id, const wxString &text, wxString &fileName) const;
    // Whether a page other than id has the file name in any case, or the store writes a file of
    // that name itself.
    bool FileNameTaken(int id, const wxString &fileName) const;
    // Drops a page from the order; later positions move up one.
    void EraseFromOrder(int id);
    int Move(int id, int step);

    std::map<int, PageRecord> m_pages;
    std::map<int, int> m_order; // menu position (contiguous from 0) -> page id
    int m_selectedPage = 1;
    bool m_bInitialized = false;
};
