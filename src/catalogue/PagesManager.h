#pragma once
// The store's pages (the built-in shop home, categories page and cart, the optional home page and
// the user's static pages) and their menu order. It takes no part in undo; every change counts as
// a change to the project.
// It is made empty and not initialised by its accessor; the core initialises it at start-up.
#include "foundation/PageRecord.h"
#include "foundation/TipicalSingleton.h"

#include <map>

class CPagesManager : public CTipicalSingleton<CPagesManager>
{
public:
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

    // Copies of the pages by id and of the menu order (position to id).
    std::map<int, PageRecord> GetPages() const { return m_pages; }
    std::map<int, int> GetOrder() const { return m_order; }

private:
    friend class CTipicalSingleton<CPagesManager>;
    CPagesManager() = default;

    std::map<int, PageRecord> m_pages;
    std::map<int, int> m_order; // menu position (contiguous from 0) -> page id
    int m_selectedPage = 1;
    bool m_bInitialized = false;
};
