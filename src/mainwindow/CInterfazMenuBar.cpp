// The menu bar: six menus of pictured items, the Recent Shops submenu, the two browser submenus
// and the five extra shortcuts; and the pictures every menu of the window takes.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/MainMenuRows.h"

#include "foundation/BrowserEntry.h"
#include "foundation/DataArchive.h"
#include "foundation/TraceLog.h"
#include "site/WebManager.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/menu.h>

namespace {
// At most this many browsers per list: the ids after them belong to other commands.
constexpr int kMaxBrowsers = 10;

// The menu bar's texts for a missing picture; a few keep their historic form.
wxString MissingMenuBarPicture(const wxString &name)
{
    // The text names a slightly different file than the one asked for, so a search for the message
    // must use the message's spelling.
    if (name == "box_list_disabled_16.png")
        return "Error loading image box_list_disababled_16.png.";
    // These names get the message without the final full stop: "disk_red_16.png" gives "Error
    // loading image disk_red_16.png", while a name not listed ends in a stop.
    for (const char *bare : {"page_white_16.png", "disk_red_16.png", "box_white_theme_wlm_16.png",
                             "box_magnifier_16.png", "box_magnifier_disabled_16.png"})
        if (name == bare)
            return "Error loading image " + name;
    return "Error loading image " + name + ".";
}

// A browser's icon at 16 x 16: a picture file, or a name of the icon theme; else none.
wxBitmap BrowserIcon(const wxString &icon)
{
    wxImage image;
    // An absolute path is read as a file and any other non-empty text is taken as a theme name. An
    // empty text takes neither branch, so the image stays invalid and the check further down
    // returns no icon.
    if (wxFileName(icon).IsAbsolute()) {
        if (!wxFileName::FileExists(icon) || !image.LoadFile(icon))
            return wxBitmap();
    } else if (!icon.empty()) {
        const wxBitmap themed = wxArtProvider::GetBitmap(icon, wxART_MENU, wxSize(16, 16));
        if (!themed.IsOk())
            return wxBitmap();
        image = themed.ConvertToImage();
    }
    if (!image.IsOk())
        return wxBitmap();
    // The size asked of the theme is not guaranteed, so this covers both sources. Proportions are
    // not kept: a 48 x 24 picture also becomes 16 x 16.
    if (image.GetWidth() != 16 || image.GetHeight() != 16)
        image.Rescale(16, 16, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}
}

// False means the picture could not be fetched, and AppendMenuRows then gives up the whole menu.
// True may still come with an invalid bitmap, so callers check IsOk before using it.
bool CInterfaz::LoadMenuPicture(const char *name, bool skin, wxBitmap &picture) const
{
    if (skin)
        return GetSkinBitmap(name, picture);
    wxImage image;
    if (!LoadImageFromArchive(m_archivePath, wxString("StaticImages/") + name, wxBITMAP_TYPE_PNG, image))
        return false;
    // An entry that does not decode leaves the item without a picture.
    picture = image.IsOk() ? wxBitmap(image) : wxBitmap();
    return true;
}

void CInterfaz::AppendBrowserEntries(wxMenu *menu, int firstId, const std::vector<BrowserEntry> &browsers)
{
    // With 12 browsers only the first 10 are appended, with ids firstId to firstId + 9. The id
    // less firstId is the browser's index in the list.
    const int count = std::min<int>(int(browsers.size()), kMaxBrowsers);
    for (int i = 0; i < count; ++i) {
        // A name is a label only: "&" is no mnemonic.
        wxString label = browsers[size_t(i)].name;
        label.Replace("&", "&&");
        auto *item = new wxMenuItem(menu, firstId + i, label, wxEmptyString, wxITEM_NORMAL);
        const wxBitmap icon = BrowserIcon(browsers[size_t(i)].icon);
        if (icon.IsOk())
            item->SetBitmap(icon);
        menu->Append(item);
    }
}

// Stops at the first picture that can't be fetched and leaves the reason in m_sLastError. Rows
// appended before it stay in the menu, so the caller has to discard the menu on false.
bool CInterfaz::AppendMenuRows(wxMenu *menu, const std::vector<MenuRow> &rows, const SubmenuFor &submenuFor,
                               const std::function<wxString(const wxString &)> &missingText)
{
    for (const MenuRow &row : rows) {
        if (row.id == wxID_SEPARATOR) {
            menu->AppendSeparator();
            continue;
        }
        // The submenu is made before the pictures are loaded and belongs to the item from the next
        // line on. An empty submenuFor means no row has one.
        wxMenu *submenu = submenuFor ? submenuFor(row.id) : nullptr;
        auto *item = new wxMenuItem(menu, row.id, wxGetTranslation(row.label), wxEmptyString, wxITEM_NORMAL, submenu);
        wxBitmap picture, disabled;
        const char *failed = nullptr;
        if (row.picture && !LoadMenuPicture(row.picture, row.skin, picture))
            failed = row.picture;
        else if (row.disabled && *row.disabled && !LoadMenuPicture(row.disabled, row.skin, disabled))
            failed = row.disabled;
        if (failed) {
            // The item is not in a menu yet; its submenu goes with it.
            delete item;
            m_sLastError = missingText(failed);
            return false;
        }
        // A row whose disabled name is null is not recorded. One whose name is empty is recorded
        // with an invalid disabled bitmap, as nothing was loaded for it.
        if (row.disabled)
            m_menuImages[row.id] = {picture, disabled};
        if (picture.IsOk())
            item->SetBitmap(picture);
        menu->Append(item);
    }
    return true;
}

bool CInterfaz::InitMenuBar()
{
    WL_TRACE_ENTRY();
    // Bar and menu are held by unique_ptr until wxWidgets takes them over, so each early return
    // frees what has been built so far.
    auto menuBar = std::make_unique<wxMenuBar>();
    std::vector<BrowserEntry> browsers;
    WebManager::GetInstance()->GetBrowsers(browsers);

    for (const MainMenu &menuRows : MainMenus()) {
        auto menu = std::make_unique<wxMenu>();
        const SubmenuFor submenuFor = [&](int id) -> wxMenu * {
            switch (id) {
            // The member only points at the submenu, which its menu item owns. Both failure paths
            // below therefore set it to null before the menus are destroyed.
            case MenuId::RecentShops:
                // Filled by the project commands with the recent projects.
                return m_pRecentShopsMenu = new wxMenu;
            case MenuId::PreviewShop:
            case MenuId::PreviewProduct: {
                const bool shop = id == MenuId::PreviewShop;
                auto *submenu = new wxMenu;
                // The part after the tab is the shortcut wxWidgets reads from the label, so a
                // translation has to keep it.
                submenu->Append(shop ? MenuId::DefaultBrowserShop : MenuId::DefaultBrowserProduct,
                                wxGetTranslation(shop ? "Default Browser\tCtrl+P" : "Default Browser\tCtrl+Shift+P"));
                submenu->AppendSeparator();
                AppendBrowserEntries(submenu, shop ? MenuId::FirstShopBrowser : MenuId::FirstProductBrowser, browsers);
                return submenu;
            }
            default:
                return nullptr;
            }
        };
        if (!AppendMenuRows(menu.get(), menuRows.rows, submenuFor, MissingMenuBarPicture)) {
            m_pRecentShopsMenu = nullptr;
            WL_TRACE_RETURN(0, m_sLastError);
            return false;
        }
        if (!menuBar->Append(menu.get(), wxGetTranslation(menuRows.title))) {
            m_pRecentShopsMenu = nullptr;
            // Without a text of its own for this menu, the failure is only traced and m_sLastError
            // keeps its earlier value.
            if (menuRows.appendFailure) {
                m_sLastError = menuRows.appendFailure;
                WL_TRACE_RETURN(0, m_sLastError);
            } else {
                WL_TRACE_RETURN(0, "CInterfaz::InitMenuBar -> Calling to the method wxMenuBar::Append");
            }
            return false;
        }
        // Released only after Append has succeeded, when the bar owns the menu; releasing earlier
        // would leak it on failure, and not releasing would delete it twice.
        menu.release();
    }
    SetMenuBar(menuBar.release());
    FillRecentShopsMenu();
    // These three start disabled and are switched on later through EnableListCommand. The loop
    // comes after SetMenuBar, so the window already has its bar.
    for (int id : {int(MenuId::CopyProduct), int(MenuId::PasteProduct), int(MenuId::PreviewProduct)})
        EnableMenuBarItem(false, id);

    // Each entry carries the id of a command, so the key sends the same command event as a menu
    // item with that id. The count below is taken from the array, so an added entry needs no other
    // change.
    wxAcceleratorEntry entries[] = {
        {wxACCEL_SHIFT, WXK_DELETE, MenuId::DeleteSelection}, {wxACCEL_ALT, WXK_UP, MenuId::FirstProduct},
        {wxACCEL_ALT, WXK_LEFT, MenuId::PreviousProduct},     {wxACCEL_ALT, WXK_RIGHT, MenuId::NextProduct},
        {wxACCEL_ALT, WXK_DOWN, MenuId::LastProduct},
    };
    SetAcceleratorTable(wxAcceleratorTable(int(std::size(entries)), entries));
    WL_TRACE_RETURN(1, "");
    return true;
}
