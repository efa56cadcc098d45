#pragma once
// What the catalogue managers ask of the category list view (and its category panes) for changes
// they make on their own, such as undo replays. The view implements it; tests fake it. The view
// calls the managers back as it does for the user's own edits (removing a pane deletes the
// category, removing a tile deletes the product).
#include <wx/string.h>

struct CategoryRecord;

class CategoryViewServices
{
public:
    virtual ~CategoryViewServices() = default;

    // Moves the category's pane under its new parent (-1: the top level).
    virtual bool MoveCategory(int id, int newParentId, int oldParentId) = 0;
    // Collapses (false) or expands the pane; the pane reports back through the categories manager.
    virtual bool CollapseCategory(int id, bool expanded) = 0;
    // Removes the pane; the view deletes the category through CCategoriesManager::DelCategory(id, false).
    virtual bool DelCategory(int id) = 0;
    // Builds the pane of a category that the model holds at its place in the order.
    virtual bool OnLoadCategory(const CategoryRecord &record, int id, int productCount) = 0;
    // Moves the pane one place among its siblings (0 up, 1 down).
    virtual bool ReArrangeCategory(int id, int direction) = 0;
    virtual bool ChangeLabelCategory(int id, const wxString &label) = 0;
    // Adds a new subcategory under the main category, as its header's button does.
    virtual bool AddSubCategory(int parentId) = 0;
    virtual bool SelectCategory(int id) = 0;
    virtual bool UnSelectCategory(int id) = 0;
    virtual bool HighLightCat(int id, bool on) = 0;
    // Marks one product tile active.
    virtual bool ActivateProduct(int productId, int categoryId) = 0;
    // Clears the active mark of one product tile (the model deselects it itself).
    virtual bool UnActivateProduct(int productId, int categoryId) = 0;
    // Clears every active tile and the product manager's selection.
    virtual bool UnActivateAllProducts() = 0;
    // Adds a blank product row to the category's pane.
    virtual bool AddProduct(int categoryId) = 0;
    // The category's pane removes the product's tile, deleting it through CProductManager::DelProduct.
    virtual int DelProduct(int categoryId, int productId) = 0;
};
