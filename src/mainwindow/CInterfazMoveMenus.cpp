// The three pop-up menus of the category list (items, categories, products): their changing
// items, the "Move to Category" submenus rebuilt at each opening, and the commands that act on the
// pop-up's target.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/MainMenuRows.h"
#include "mainwindow/MoveMenuTargets.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ProductRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceLog.h"
#include "views/CCategoriesCollection.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

// One handler serves a whole range of ids, as the submenus' items change at each opening, and
// finds the chosen target from the id's position in the range. The top level item has an id of its
// own and shares OnMoveCategory, which tells it apart.
void CInterfaz::BindMoveCommands()
{
    Bind(wxEVT_MENU, &CInterfaz::OnMoveProductToCategory, this, kProductMoveIds.first, kProductMoveIds.last);
    Bind(wxEVT_MENU, &CInterfaz::OnMoveCategory, this, kCategoryMoveIds.first, kCategoryMoveIds.last);
    Bind(wxEVT_MENU, &CInterfaz::OnMoveCategory, this, MenuId::TopLevelCategory);
    Bind(wxEVT_MENU, &CInterfaz::OnPopupRenameCategory, this, MenuId::RenameCategoryPopup);
    Bind(wxEVT_MENU, &CInterfaz::OnPopupExpandCategory, this, MenuId::ExpandCategoryPopup);
    Bind(wxEVT_MENU, &CInterfaz::OnPopupFeatureProduct, this, MenuId::FeaturePopup);
    Bind(wxEVT_MENU, &CInterfaz::OnPopupPublishProduct, this, MenuId::PublishPopup);
}

// The pop-up's target must be stored before this is called, since the commands read it from the
// members. With the mouse at (500, 400) and the window at (100, 50) the menu opens at (395, 305).
// When m_menuPopper is set, it gets the menu and the point in place of the toolkit.
void CInterfaz::ShowPopupMenu(wxMenu *menu)
{
    // At the mouse, in the window's coordinates, a little above and left of the pointer.
    const wxPoint at = wxGetMousePosition() - GetPosition() - wxPoint(5, 45);
    if (m_menuPopper)
        m_menuPopper(menu, at);
    else
        PopupMenu(menu, at);
}

// Stores only the category: m_popupProduct keeps the value of the last product menu and means
// nothing for this one.
bool CInterfaz::PopupWLMMenu(int categoryId)
{
    WL_TRACE_ENTRY();
    m_popupCategory = categoryId;
    ShowPopupMenu(m_pItemMenu.get());
    WL_TRACE_RETURN(0, "");
    return true;
}

// Puts a new item with the picture in place of the item with the same id, at the position.
bool CInterfaz::ReplacePopupItem(wxMenu *menu, size_t position, int id, const wxString &label, const char *picture,
                                 bool skin)
{
    wxBitmap bitmap;
    // The picture is loaded before the menu is touched, so a failure leaves the old item in its
    // place.
    if (!LoadMenuPicture(picture, skin, bitmap)) {
        WL_TRACE_WRITE(TS_ERROR, wxString("Error cargando la imagen: ") + picture);
        return false;
    }
    // The old item must go before the insertion: the position then counts the items without it,
    // and no two items share the id. An item destroyed at position 2 comes back at 2, and those
    // after it return to their places.
    menu->Destroy(id);
    auto *item = new wxMenuItem(menu, id, label);
    // A load can succeed without giving a bitmap; the item then shows its label alone.
    if (bitmap.IsOk())
        item->SetBitmap(bitmap);
    // From here on the menu owns the item and deletes it.
    menu->Insert(position, item);
    return true;
}

// Empties the submenu and fills it with the targets' labels under the range's ids.
void CInterfaz::FillMoveMenu(wxMenu *menu, const std::vector<int> &targets, const MoveIdRange &ids)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    for (size_t i = 0; i < targets.size(); ++i) {
        // The id stands for the target's position in the list, not for its category id. A negative
        // id means the range is used up, and the remaining targets are then not listed.
        const int id = ids.IdAt(i);
        if (id < 0)
            break;
        wxString label;
        categories->GetLabel(targets[i], label);
        // A label is text only: "&" is no mnemonic.
        label.Replace("&", "&&");
        menu->Append(id, label);
    }
}

// The submenu of the item, emptied: a new one takes the old one's place, which is cheaper than
// taking its items out one by one.
wxMenu *CInterfaz::FreshMoveMenu(wxMenu *popup, int itemId)
{
    // The item must already be in the pop-up: its label, picture and position are carried over to
    // the new one.
    size_t position = 0;
    wxMenuItem *old = popup->FindChildItem(itemId, &position);
    auto *submenu = new wxMenu;
    auto *item = new wxMenuItem(popup, itemId, old->GetItemLabel(), wxEmptyString, wxITEM_NORMAL, submenu);
    item->SetBitmap(old->GetBitmap());
    // This deletes the old item along with its submenu, so the label and the bitmap had to be read
    // before. A pointer kept to the old submenu is dead from here on; callers overwrite theirs
    // with the returned one.
    popup->Destroy(old);
    // The pop-up owns the item and the item owns the submenu, so the returned pointer is good only
    // until the item is next replaced.
    popup->Insert(position, item);
    return submenu;
}

void CInterfaz::BuildCategoryMoveMenu(int categoryId)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    // Stays negative for a main category, which therefore gets no item for moving to the top
    // level.
    int parentId = -1;
    categories->GetCategoryParent(categoryId, parentId);
    m_pCategoryMoveMenu = FreshMoveMenu(m_pCategoryMenu.get(), MenuId::MoveCategoryItem);
    // The toolkit's menu items on GTK take no font of their own: the item stands first instead.
    if (parentId >= 0)
        m_pCategoryMoveMenu->Append(MenuId::TopLevelCategory, wxGetTranslation("Top Level Category"));
    std::vector<int> mainCategories;
    categories->GetMainCategories(mainCategories);
    // OnMoveCategory builds its list with the same function and the same kind of arguments. The
    // two must stay alike, order included, or a chosen item would lead to another category than
    // its label says.
    FillMoveMenu(m_pCategoryMoveMenu, CategoryMoveTargets(mainCategories, categoryId, parentId), kCategoryMoveIds);
}

void CInterfaz::BuildProductMoveMenu(int categoryId)
{
    std::list<int> order;
    CCategoriesManager::GetInstance()->GetCategoriesOrder(order);
    m_pProductMoveMenu = FreshMoveMenu(m_pProductMenu.get(), MenuId::MoveProductItem);
    // The ids given here are turned back into categories by OnMoveProductToCategory, which calls
    // ProductMoveTargets again; a change to the list on one side has to be made on the other.
    FillMoveMenu(m_pProductMoveMenu, ProductMoveTargets(order, categoryId), kProductMoveIds);
}

bool CInterfaz::PopupWLMMenuForGroups(int categoryId)
{
    WL_TRACE_ENTRY();
    m_popupCategory = categoryId;
    int expanded = 0;
    CCategoriesManager::GetInstance()->GetExpandCollapse(categoryId, expanded);
    // The item offers the opposite of the present state. The 2 has to be the item's place in the
    // menu as first set up, or the item would jump at the first opening.
    if (!ReplacePopupItem(m_pCategoryMenu.get(), 2, MenuId::ExpandCategoryPopup,
                          wxGetTranslation(expanded ? "Collapse Category" : "Expand Category"),
                          expanded ? "CollapseGroup.png" : "ExpanGroup.png", false)) {
        WL_TRACE_RETURN(-14999, "CInterfaz::PopupMenu() --> Couldn't Pop Up the right click menu");
        return false;
    }
    // Done only after the item was replaced, so a failure above returns before the submenu is
    // rebuilt.
    BuildCategoryMoveMenu(categoryId);
    ShowPopupMenu(m_pCategoryMenu.get());
    WL_TRACE_RETURN(0, "");
    return true;
}

bool CInterfaz::PopupWLMMenuForProducts(int productId, int categoryId)
{
    WL_TRACE_ENTRY();
    // Both ids are needed: the feature and publish commands read the flag of this very product
    // before they invert it.
    m_popupCategory = categoryId;
    m_popupProduct = productId;
    CProductManager *products = CProductManager::GetInstance();
    // The results of the two reads are not tested, so a flag that cannot be read counts as off and
    // the menu offers to turn it on.
    bool featured = false, published = false;
    products->GetStar(categoryId, productId, featured);
    products->GetUpload(categoryId, productId, published);
    wxMenu *menu = m_pProductMenu.get();
    // The second replacement is tried only if the first succeeded. If it is the second that fails,
    // the feature item is already up to date but no menu is shown. Each label and picture offers
    // the opposite of the product's flag.
    if (!ReplacePopupItem(menu, 3, MenuId::FeaturePopup,
                          wxGetTranslation(featured ? "Don't Feature Product" : "Feature Product"),
                          featured ? "StarDisabled.png" : "StarEnabled.png", true) ||
        !ReplacePopupItem(menu, 4, MenuId::PublishPopup,
                          wxGetTranslation(published ? "Don't Publish Product" : "Publish Product"),
                          published ? "UploadItemDisabled.png" : "UploadItem.png", true)) {
        WL_TRACE_RETURN(-14999, "CInterfaz::PopupMenu() --> Couldn't Pop Up the right click menu");
        return false;
    }
    BuildProductMoveMenu(categoryId);
    ShowPopupMenu(menu);
    WL_TRACE_RETURN(0, "");
    return true;
}

// Moves the single selected product, which is asked for anew rather than taken from
// m_popupProduct; without exactly one, nothing happens.
void CInterfaz::OnMoveProductToCategory(wxCommandEvent &event)
{
    CProductManager *products = CProductManager::GetInstance();
    int categoryId = -1, productId = -1;
    if (products->GetSingleSelectedProduct(categoryId, productId) != WL_OK)
        return;
    std::list<int> order;
    CCategoriesManager::GetInstance()->GetCategoriesOrder(order);
    // Rebuilt from the present order instead of being kept since the menu was opened. The position
    // from the id is an index into this list: position 2 is the third target.
    const std::vector<int> targets = ProductMoveTargets(order, categoryId);
    const int position = kProductMoveIds.PositionOf(event.GetId());
    if (position < 0 || size_t(position) >= targets.size())
        return;
    // The whole record is read before the move because the collection is given it along with the
    // two categories.
    ProductRecord record;
    if (products->GetProduct(categoryId, productId, record) != WL_OK)
        return;
    m_pCategoriesCollection->MoveProductToCategory(productId, categoryId, targets[size_t(position)], record);
}

// Works on the selected category, not on m_popupCategory. The target is either the top level, by
// its own id, or a main category found by its position in the rebuilt list.
void CInterfaz::OnMoveCategory(wxCommandEvent &event)
{
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    int categoryId = -1, parentId = -1;
    if (categories->GetTheSelectedCategory(categoryId) != WL_OK ||
        categories->GetCategoryParent(categoryId, parentId) != WL_OK)
        return;
    std::vector<int> subcategories;
    // Categories nest only one level deep here, so a main category that has subcategories cannot
    // go under another one. The subcategories are asked for only when the category has no parent.
    if (parentId < 0 && categories->GetSubCategories(categoryId, subcategories) == WL_OK && !subcategories.empty()) {
        wxMessageBox(wxGetTranslation("You cannot move a category with subcategories into another main category."),
                     wxGetTranslation("Error."), wxOK | wxICON_ERROR, this);
        return;
    }
    if (event.GetId() == MenuId::TopLevelCategory) {
        // A parent of -1 stands for the top level, in keeping with the negative parent that marks
        // a main category above.
        categories->MoveCategory(categoryId, -1);
        return;
    }
    std::vector<int> mainCategories;
    categories->GetMainCategories(mainCategories);
    const std::vector<int> targets = CategoryMoveTargets(mainCategories, categoryId, parentId);
    const int position = kCategoryMoveIds.PositionOf(event.GetId());
    if (position >= 0 && size_t(position) < targets.size())
        categories->MoveCategory(categoryId, targets[size_t(position)]);
}

void CInterfaz::OnPopupRenameCategory(wxCommandEvent &)
{
    // Uses the category stored when the menu was opened, so the command does not depend on the
    // selection.
    m_pCategoriesCollection->SelectLabelField(m_popupCategory);
}

void CInterfaz::OnPopupExpandCategory(wxCommandEvent &)
{
    m_pCategoriesCollection->ToggleCollapseCategory(m_popupCategory);
}

namespace {
// The target's flag, inverted, goes to every selected product and to the properties' box.
void InvertFlag(int categoryId, int productId, int (CProductManager::*get)(int, int, bool &),
                int (CProductManager::*setAll)(bool), wxCheckBox *box)
{
    // Only the target's flag is read, and its inverse goes to all the selected products rather
    // than each one being inverted. If the target is featured and two other selected products are
    // not, all three end up not featured. When the flag cannot be read, nothing changes.
    CProductManager *products = CProductManager::GetInstance();
    bool flag = false;
    if ((products->*get)(categoryId, productId, flag) != WL_OK)
        return;
    (products->*setAll)(!flag);
    // Setting a check box from code sends no click event, so this only brings the box in line and
    // does not start its own command.
    box->SetValue(!flag);
}
}

void CInterfaz::OnPopupFeatureProduct(wxCommandEvent &)
{
    InvertFlag(m_popupCategory, m_popupProduct, &CProductManager::GetStar,
               &CProductManager::SetStarToAllSelectedProducts, m_properties.feature);
}

void CInterfaz::OnPopupPublishProduct(wxCommandEvent &)
{
    InvertFlag(m_popupCategory, m_popupProduct, &CProductManager::GetUpload,
               &CProductManager::SetUploadToAllSelectedProducts, m_properties.publish);
}
