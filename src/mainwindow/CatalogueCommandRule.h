#pragma once
// Which catalogue commands the window offers for the state of the catalogue: adding products and
// categories, deleting, copying and pasting.
struct CatalogueSituation
{
    bool autogeneration = false;
    // A single selected product, whether it is a category's placeholder, and its category's size.
    bool productSelected = false;
    bool productIsPlaceholder = false;
    int productsInCategory = 0;
    // Without a selected product: whether exactly one category is selected, and how many exist.
    bool singleCategorySelected = false;
    int categoryCount = 0;
    // Placeholder products of the current category; categories without products.
    int placeholdersInCurrent = 0;
    int emptyCategories = 0;
    // The copy buffer.
    bool copiedProduct = false;
    bool copiedIsPlaceholder = false;
};

struct CatalogueCommandStates
{
    // 1 enables, 2 disables (as SetAddCommandsState takes them).
    int addProduct = 2;
    int addCategory = 2;
    int erase = 2;
    bool copy = false;
    bool paste = false;
};

CatalogueCommandStates CatalogueCommandRule(const CatalogueSituation &s);
