#include "mainwindow/CatalogueCommandRule.h"

CatalogueCommandStates CatalogueCommandRule(const CatalogueSituation &s)
{
    CatalogueCommandStates states;
    const bool categoryErasable = s.singleCategorySelected && s.categoryCount > 1;
    if (s.autogeneration) {
        // New items come by themselves: a category's placeholder is neither deleted nor copied.
        const bool realProduct = s.productSelected && !s.productIsPlaceholder;
        states.erase = (realProduct && s.productsInCategory > 1) || categoryErasable ? 1 : 2;
        states.copy = realProduct;
    } else {
        states.addProduct = s.placeholdersInCurrent == 0 ? 1 : 2;
        states.addCategory = s.emptyCategories == 0 ? 1 : 2;
        states.erase = s.productSelected || categoryErasable ? 1 : 2;
        states.copy = s.productSelected;
    }
    // A copied placeholder goes only where no placeholder is yet.
    states.paste = s.copiedProduct && (!s.copiedIsPlaceholder || s.placeholdersInCurrent == 0);
    return states;
}
