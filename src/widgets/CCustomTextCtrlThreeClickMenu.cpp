// The edit menu that every text field shares: one process-wide menu and the pictures of its items.
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <map>
#include <memory>

namespace {
// Labels are kept untranslated: they are the lookup keys, shortcut part included, each time the
// menu is built or relabelled.
struct EditItem
{
    int id;
    const char *label;
};

// The items in menu order; a separator stands at position 4.
const EditItem kItems[] = {
    {CCustomTextCtrlThreeClick::ID_CUT, "Cut\tCtrl+X"},
    {CCustomTextCtrlThreeClick::ID_COPY, "Copy\tCtrl+C"},
    {CCustomTextCtrlThreeClick::ID_PASTE, "Paste\tCtrl+V"},
    {CCustomTextCtrlThreeClick::ID_DELETE, "Delete\tDel"},
    {CCustomTextCtrlThreeClick::ID_SELECT_ALL, "Select All\tCtrl+A"},
};

struct SharedMenu
{
    std::unique_ptr<wxMenu> menu;
    // The items whose picture follows their state; Select All is always enabled.
    std::map<int, CCustomTextCtrlThreeClick::PicturePair> pictures;
};

// Made on first use. FreeEditMenu has to empty it before the toolkit closes, or the menu would be
// deleted only with the statics at process exit.
SharedMenu &Shared()
{
    static SharedMenu shared;
    return shared;
}
}

bool CCustomTextCtrlThreeClick::InitEditMenu(const PicturePair &cut, const PicturePair &copy,
                                             const PicturePair &paste, const PicturePair &remove,
                                             const PicturePair &selectAll)
{
    SharedMenu &shared = Shared();
    // A second call keeps the first menu and ignores the pictures it was given.
    if (shared.menu)
        return true;
    shared.menu = std::make_unique<wxMenu>();
    // Same order as kItems, since the loop pairs the two arrays by index.
    const PicturePair *pairs[] = {&cut, &copy, &paste, &remove, &selectAll};
    for (size_t i = 0; i < WXSIZEOF(kItems); ++i) {
        if (kItems[i].id == ID_SELECT_ALL)
            shared.menu->AppendSeparator();
        auto *item = new wxMenuItem(shared.menu.get(), kItems[i].id, wxGetTranslation(kItems[i].label));
        if (pairs[i]->first.IsOk())
            item->SetBitmap(pairs[i]->first);
        // From here the menu owns the item and deletes it with itself.
        shared.menu->Append(item);
        if (kItems[i].id != ID_SELECT_ALL)
            shared.pictures[kItems[i].id] = *pairs[i];
    }
    return true;
}

bool CCustomTextCtrlThreeClick::FreeEditMenu()
{
    SharedMenu &shared = Shared();
    shared.menu.reset();
    shared.pictures.clear();
    return true;
}

// Null before InitEditMenu and after FreeEditMenu; the menu stays owned by the shared state, so
// callers must not delete it.
wxMenu *CCustomTextCtrlThreeClick::GetEditMenu()
{
    return Shared().menu.get();
}

void CCustomTextCtrlThreeClick::SetEditItemState(int id, bool enable)
{
    SharedMenu &shared = Shared();
    if (!shared.menu)
        return;
    size_t position = 0;
    wxMenuItem *item = shared.menu->FindChildItem(id, &position);
    // An item already in the wanted state is left alone, which spares the removal and re-insertion
    // below.
    if (!item || item->IsEnabled() == enable)
        return;
    const auto pair = shared.pictures.find(id);
    if (pair != shared.pictures.end() && pair->second.first.IsOk()) {
        // The toolkit takes a picture only while the item is out of the menu.
        shared.menu->Remove(item);
        // Without a disabled picture the enabled one serves both states.
        item->SetBitmap(enable || !pair->second.second.IsOk() ? pair->second.first : pair->second.second);
        // While Paste, at 2, is out, Delete stands at 2 and the separator at 3; inserting at 2
        // restores the order.
        shared.menu->Insert(position, item);
    }
    item->Enable(enable);
}

bool CCustomTextCtrlThreeClick::ChangeLanguage()
{
    wxMenu *menu = GetEditMenu();
    if (!menu)
        return true;
    for (const EditItem &entry : kItems)
        if (wxMenuItem *item = menu->FindItem(entry.id))
            item->SetItemLabel(wxGetTranslation(entry.label));
    return true;
}
