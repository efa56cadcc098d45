// The four context menus: items, categories, products and preview.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/MainMenuRows.h"

#include "foundation/BrowserEntry.h"
#include "foundation/TraceLog.h"
#include "site/WebManager.h"

#include <wx/menu.h>

namespace {
// Serves both as the message callback for AppendMenuRows and for the pictures loaded directly
// below, so a missing picture is worded the same way in all four menus.
wxString MissingPopupPicture(const wxString &name)
{
    return "Error loading image " + name + ".";
}
}

bool CInterfaz::InitMenuPopUp()
{
    WL_TRACE_ENTRY();
    m_pItemMenu = std::make_unique<wxMenu>();
    if (!AppendMenuRows(m_pItemMenu.get(), ItemMenuRows(), {}, MissingPopupPicture)) {
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    // Paste starts out disabled. This has to follow the rows, since the item does not exist before
    // them.
    EnableItemPopupItem(false, MenuId::PastePopup);
    WL_TRACE_RETURN(1, "");
    return true;
}

// Appends the Move to Category item with its empty submenu, which the commands fill before each
// pop-up; false with the missing picture in the last error text.
bool CInterfaz::AppendMoveItem(wxMenu *menu, int id, wxMenu *&submenu)
{
    wxBitmap picture;
    // Loading can report success and still leave an invalid bitmap; the item is then added without
    // a picture, while a reported failure stops the whole menu.
    if (!LoadMenuPicture("MoveItem.png", false, picture)) {
        m_sLastError = MissingPopupPicture("MoveItem.png");
        return false;
    }
    // Once attached, the submenu belongs to its item and is deleted with the parent menu. The
    // caller's pointer only borrows it and must not be used after that menu is gone.
    submenu = new wxMenu;
    auto *item = new wxMenuItem(menu, id, wxGetTranslation("Move to Category"), wxEmptyString, wxITEM_NORMAL, submenu);
    if (picture.IsOk())
        item->SetBitmap(picture);
    // The bitmap is set before this call, because wxWidgets wants an item's picture in place when
    // the item joins the menu.
    menu->Append(item);
    return true;
}

// The rows go in first and the Move item last. If the rows fail, the Move item is not attempted
// and the submenu pointer keeps its earlier value.
bool CInterfaz::InitMenuPopUpForGroups()
{
    WL_TRACE_ENTRY();
    m_pCategoryMenu = std::make_unique<wxMenu>();
    if (!AppendMenuRows(m_pCategoryMenu.get(), CategoryMenuRows(), {}, MissingPopupPicture) ||
        !AppendMoveItem(m_pCategoryMenu.get(), MenuId::MoveCategoryItem, m_pCategoryMoveMenu)) {
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

// Built like the category menu, but with its own submenu pointer, so that the two lists of target
// categories can be filled separately.
bool CInterfaz::InitMenuPopUpForProducts()
{
    WL_TRACE_ENTRY();
    m_pProductMenu = std::make_unique<wxMenu>();
    if (!AppendMenuRows(m_pProductMenu.get(), ProductMenuRows(), {}, MissingPopupPicture) ||
        !AppendMoveItem(m_pProductMenu.get(), MenuId::MoveProductItem, m_pProductMoveMenu)) {
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

// Builds two submenus, shop and product, from one list of browsers. The picture is loaded before
// either is made, so a failure leaves the menu without items.
bool CInterfaz::InitMenuPopUpForPreview()
{
    m_pPreviewMenu = std::make_unique<wxMenu>();
    std::vector<BrowserEntry> browsers;
    WebManager::GetInstance()->GetBrowsers(browsers);
    wxBitmap screen;
    if (!LoadMenuPicture("screen_16.png", false, screen)) {
        m_sLastError = MissingPopupPicture("screen_16.png");
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    for (const bool shop : {true, false}) {
        auto *submenu = new wxMenu;
        submenu->Append(shop ? MenuId::DefaultBrowserShop : MenuId::DefaultBrowserProduct,
                        wxGetTranslation(shop ? "Default Browser\tCtrl+P" : "Default Browser\tCtrl+Shift+P"));
        submenu->AppendSeparator();
        // The same browsers get a separate range of ids in each submenu, so the id of the command
        // is enough to tell a shop preview from a product preview.
        AppendBrowserEntries(submenu, shop ? MenuId::FirstShopBrowser : MenuId::FirstProductBrowser, browsers);
        auto *item = new wxMenuItem(m_pPreviewMenu.get(), shop ? MenuId::PreviewShop : MenuId::PreviewProduct,
                                    wxGetTranslation(shop ? "Preview Shop" : "Preview Product"), wxEmptyString,
                                    wxITEM_NORMAL, submenu);
        if (screen.IsOk())
            item->SetBitmap(screen);
        m_pPreviewMenu->Append(item);
    }
    // The Preview button shows its highlighted picture while the menu is open.
    m_pPreviewMenu->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent &event) {
        // Skipping lets other handlers see the menu open as well; the same goes for the close
        // handler.
        event.Skip();
        HighlightPreviewButton(this);
    });
    m_pPreviewMenu->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent &event) {
        event.Skip();
        RestorePreviewButton(this);
    });
    // The product item starts out disabled. If disabling it together with its picture fails, the
    // item is disabled the plain way.
    if (m_pPreviewMenu->IsEnabled(MenuId::PreviewProduct) &&
        !EnableMenuItemWithImage(MenuId::PreviewProduct, m_pPreviewMenu.get(), false))
        m_pPreviewMenu->Enable(MenuId::PreviewProduct, false);
    return true;
}
