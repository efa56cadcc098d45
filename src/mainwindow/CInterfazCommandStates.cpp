// Undo and Redo, their status-bar hints, and the enabled state of the window's commands: menu
// items change picture with their state, taken out of their menu and put back in their place.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/DeferredProductDetail.h"
#include "mainwindow/MainMenuRows.h"

#include "editors/CStaticPagesCollection.h"
#include "foundation/TraceLog.h"
#include "settings/ConfigWLM.h"
#include "foundation/UndoRedoManager.h"
#include "views/CProductDetail.h"
#include "widgets/CustomRichEditorControl.h"

#include "mainwindow/MainWindowIds.h"

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

// Connects the window's menu, toolbar and property events to their handlers, and keeps each
// command's enabled state alike in the places that offer it. An Undo or Redo goes through
// ReplayAction, which replays through CUndoRedoManager, asks it what is still possible and hands
// both answers to EnableUndoRedo. Changes to menu items end in EnableMenuBarItem or
// EnableMenuItem. Both try EnableMenuItemWithImage first, which swaps the pictures held in
// m_menuImages, and fall back to a plain enable when the item has none.
wxBEGIN_EVENT_TABLE(CInterfaz, wxFrame)
    EVT_MENU(MenuId::Exit, CInterfaz::OnExit)
    EVT_TOOL(MenuId::UndoTool, CInterfaz::OnUndo)
    EVT_TOOL(MenuId::RedoTool, CInterfaz::OnRedo)
    EVT_MENU(MenuId::Undo, CInterfaz::OnUndoMenu)
    EVT_MENU(MenuId::Redo, CInterfaz::OnRedoMenu)
    EVT_MENU(MenuId::Info, CInterfaz::OnInfo)
    EVT_MENU(MenuId::LogUndoHistory, CInterfaz::OnLogUndoHistory)
    EVT_TOOL_ENTER(MenuId::MainToolBar, CInterfaz::OnToolEnter)
    EVT_MENU(MenuId::Help, CInterfaz::OnHelp)
    EVT_MENU(MenuId::OnlineHelp, CInterfaz::OnOnlineHelp)
    EVT_MENU(MenuId::TipOfTheDay, CInterfaz::OnTipOfTheDay)
    EVT_MENU(MenuId::CheckForUpdates, CInterfaz::OnCheckForUpdates)
    EVT_MENU(MenuId::About, CInterfaz::OnAbout)
    EVT_CHECKBOX(MainWindowId::DiscountAsPercent, CInterfaz::OnApplyAsPercent)
    EVT_CHOICE(MainWindowId::WeightUnit, CInterfaz::OnWeightUnits)
    EVT_RADIOBUTTON(MainWindowId::DefaultQuantityMode, CInterfaz::OnCheckBoxQuantity)
    EVT_RADIOBUTTON(MainWindowId::RangeQuantityMode, CInterfaz::OnCheckBoxQuantity)
    EVT_RADIOBUTTON(MainWindowId::BuyerQuantityMode, CInterfaz::OnCheckBoxQuantity)
    EVT_CHECKBOX(MainWindowId::FeatureBox, CInterfaz::OnShowInMainPage)
    EVT_CHECKBOX(MainWindowId::PublishBox, CInterfaz::OnCheckBoxUploadItem)
    EVT_CHECKBOX(MainWindowId::DefaultShipping, CInterfaz::OnCheckDefaultShippingClick)
    EVT_COMBOBOX(MainWindowId::TaxCategory, CInterfaz::OnCombotaxSelected)
    EVT_CHECKBOX(MainWindowId::ShowRemaining, CInterfaz::OnCheckboxShowStocksClick)
    EVT_CHECKBOX(MainWindowId::RequireOption, CInterfaz::OnCheckboxForceOptionsClick)
    EVT_CHECKBOX(MainWindowId::ShowWeight, CInterfaz::OnCheckboxShowWeightClick)
wxEND_EVENT_TABLE()

void CInterfaz::OnUndoRedoRegistered()
{
    // A new action can be undone; what was undone before cannot be redone any more.
    EnableUndoRedo(true, false);
}

// Both flags are absolute states, so a caller must know both, even when only one has changed. A
// new action passes true and false, a reset passes false twice, and ReplayAction passes what the
// manager reports.
void CInterfaz::EnableUndoRedo(bool undo, bool redo)
{
    // The description editors' pop-up Undo and Redo replay the same history; they follow once
    // their panels exist.
    if (wxToolBar *tools = GetToolBar()) {
        tools->EnableTool(MenuId::UndoTool, undo);
        tools->EnableTool(MenuId::RedoTool, redo);
    }
    EnableMenuBarItem(undo, MenuId::Undo);
    EnableMenuBarItem(redo, MenuId::Redo);
    // The flag is captured by value because DetailSetting may keep the function until the panel is
    // made, long after this call has returned.
    DetailSetting(DeferredProductDetail::UndoMenu, [undo](CProductDetail &panel) {
        panel.ModifyPoPUpMenu(CustomRichEditorControl::ID_UNDO, undo);
    });
    DetailSetting(DeferredProductDetail::RedoMenu, [redo](CProductDetail &panel) {
        panel.ModifyPoPUpMenu(CustomRichEditorControl::ID_REDO, redo);
    });
    // Nothing is kept for the static pages: while they do not exist, their pop-up menu is simply
    // passed over.
    if (m_pStaticPages) {
        m_pStaticPages->ModifyPoPUpMenu(CustomRichEditorControl::ID_UNDO, undo);
        m_pStaticPages->ModifyPoPUpMenu(CustomRichEditorControl::ID_REDO, redo);
    }
}

// Each argument is 1 to enable, 2 to disable, and anything else to leave that command as it is.
// For example, (2, 0, 0, 2) disables adding categories and products and does not touch adding
// subcategories or erasing.
void CInterfaz::SetAddCommandsState(int category, int subcategory, int erase, int product)
{
    // One command: the state asked for and its id in the toolbar, the menu bar and the item pop-up
    // menu. An itemPopup of 0 marks the erase command, whose pop-up entries are in two other
    // menus.
    struct Group
    {
        int state, tool, menuItem, itemPopup;
    };
    // The rows start with the product while the parameters start with the category, so match them
    // by name and not by position.
    const Group groups[] = {
        {product, MenuId::AddProductTool, MenuId::AddProduct, MenuId::AddProductPopup},
        {category, MenuId::AddCategoryTool, MenuId::AddCategory, MenuId::AddCategoryPopup},
        {subcategory, MenuId::AddSubcategoryTool, MenuId::AddSubcategory, MenuId::AddSubcategoryPopup},
        {erase, MenuId::EraseTool, MenuId::DeleteSelection, 0},
    };
    for (const Group &group : groups) {
        if (group.state != 1 && group.state != 2)
            continue;
        const bool enable = group.state == 1;
        if (m_frame.actionToolBar)
            m_frame.actionToolBar->EnableTool(group.tool, enable);
        EnableMenuBarItem(enable, group.menuItem);
        if (group.itemPopup) {
            EnableItemPopupItem(enable, group.itemPopup);
        } else {
            // Erasing has an entry in both the category and the product pop-up menu, and the two
            // must follow together.
            EnableDeleteCategoryItem(enable);
            EnableProductPopupItem(enable, MenuId::DeleteProductPopup);
        }
    }
}

// Returns false, with the item untouched, when the id has no pictures or the item is not directly
// in this menu; the caller then enables it without a picture. Submenus are not searched, so the
// menu passed must be the one that holds the item, as FindItem reports it.
bool CInterfaz::EnableMenuItemWithImage(int id, wxMenu *menu, bool enable)
{
    const auto pictures = m_menuImages.find(id);
    if (pictures == m_menuImages.end() || !menu)
        return false;
    wxMenuItem *item = nullptr;
    size_t position = 0;
    // Counts the items before the one sought, so that it can go back to the same place: the fourth
    // item of a menu stops the loop with position 3.
    for (wxMenuItem *candidate : menu->GetMenuItems()) {
        if (candidate->GetId() == id) {
            item = candidate;
            break;
        }
        ++position;
    }
    if (!item)
        return false;
    // A menu item takes a new picture only while it is outside its menu.
    menu->Remove(item);
    item->SetBitmap(enable ? pictures->second.first : pictures->second.second);
    // Remove does not delete the item but leaves it without an owner until Insert gives it back,
    // so there must be no way out of the function between the two.
    menu->Insert(position, item);
    item->Enable(enable);
    return true;
}

// Unlike the picture swap, this search goes into submenus; holder receives the menu that really
// contains the item. A null menu or an unknown id is ignored.
void CInterfaz::EnableMenuItem(wxMenu *menu, bool enable, int id)
{
    if (!menu)
        return;
    wxMenu *holder = nullptr;
    wxMenuItem *item = menu->FindItem(id, &holder);
    // An item already in the wanted state is left alone, which spares taking it out and putting it
    // back.
    if (!item || item->IsEnabled() == enable)
        return;
    if (!EnableMenuItemWithImage(id, holder, enable))
        item->Enable(enable);
}

// The same steps as EnableMenuItem, but the search covers all menus of the bar. A window without a
// menu bar is accepted.
void CInterfaz::EnableMenuBarItem(bool enable, int id)
{
    wxMenuBar *bar = GetMenuBar();
    if (!bar)
        return;
    wxMenu *holder = nullptr;
    wxMenuItem *item = bar->FindItem(id, &holder);
    if (!item || item->IsEnabled() == enable)
        return;
    if (!EnableMenuItemWithImage(id, holder, enable))
        bar->Enable(id, enable);
}

// This and the next two methods may be called before their pop-up menu exists, since
// EnableMenuItem ignores a null menu.
void CInterfaz::EnableItemPopupItem(bool enable, int id)
{
    EnableMenuItem(m_pItemMenu.get(), enable, id);
}

void CInterfaz::EnableDeleteCategoryItem(bool enable)
{
    EnableMenuItem(m_pCategoryMenu.get(), enable, MenuId::DeleteCategoryPopup);
}

void CInterfaz::EnableProductPopupItem(bool enable, int id)
{
    EnableMenuItem(m_pProductMenu.get(), enable, id);
}

// Puts the commands back to their starting state. Only the controls change: the history in
// CUndoRedoManager is not cleared here, although Undo and Redo are disabled.
void CInterfaz::ResetCommandStates()
{
    EnableMenuBarItem(true, MenuId::CopyProduct);
    EnableMenuBarItem(false, MenuId::PasteProduct);
    EnableItemPopupItem(false, MenuId::PastePopup);
    for (const auto &[id, enable] : {std::pair(20, false), std::pair(21, true), std::pair(47, false),
                                     std::pair(48, true), std::pair(211, false)})
        EnableMenuBarItem(enable, id);
    // With autogeneration on, add is 2 and both adding a category and adding a product are
    // disabled; with it off, add is 1 and both are enabled. The two zeros leave subcategories and
    // erasing as they were.
    const int add = ConfigWLM::GetInstance()->IsAutogenerationEnabled() ? 2 : 1;
    SetAddCommandsState(add, 0, 0, add);
    if (m_frame.statusBar)
        m_frame.statusBar->SetStatusText(wxEmptyString, 0);
    EnableUndoRedo(false, false);
    if (wxToolBar *tools = GetToolBar())
        tools->EnableTool(MenuId::InventoryTool, false);
    // The preview command sits in the menu bar and also in a separate preview menu under the same
    // id, so each needs its own call.
    EnableMenuBarItem(true, MenuId::PreviewProduct);
    if (m_pPreviewMenu)
        EnableMenuItem(m_pPreviewMenu.get(), true, MenuId::PreviewProduct);
}

wxString CInterfaz::NextActionText(bool undo) const
{
    // Asks for one description on the wanted side and none on the other: for Undo the counts are 1
    // and 0. The same flag then picks the list to read.
    int undoCount = undo ? 1 : 0, redoCount = undo ? 0 : 1;
    std::vector<wxString> undoTexts, redoTexts;
    CUndoRedoManager::GetInstance()->GetActionsDescriptions(undoCount, undoTexts, redoCount, redoTexts, false);
    const std::vector<wxString> &texts = undo ? undoTexts : redoTexts;
    if (!texts.empty())
        return texts.front();
    return wxGetTranslation(undo ? "No actions to undo" : "No actions to redo");
}

// The flag undo gives the direction. The flag showNext is true for the toolbar and false for the
// menu, whose commands leave the status bar as it is.
void CInterfaz::ReplayAction(bool undo, bool showNext)
{
    // A field being edited records its change when it loses the focus, before the replay.
    SetFocus();
    CUndoRedoManager *manager = CUndoRedoManager::GetInstance();
    if (undo)
        manager->Undo();
    else
        manager->Redo();
    // Read after the replay, so the text names the action that would come next and not the one
    // just replayed.
    if (showNext && m_frame.statusBar)
        m_frame.statusBar->SetStatusText(NextActionText(undo), 0);
    // Both states are asked for again, because one replay can change both: undoing the only action
    // ends Undo and makes Redo possible.
    bool canUndo = false, canRedo = false;
    manager->GetUndoRedoState(canUndo, canRedo);
    EnableUndoRedo(canUndo, canRedo);
}

// The tool rewrites the hint that OnToolEnter showed, which named the action now undone.
void CInterfaz::OnUndo(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    ReplayAction(true, true);
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnRedo(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    ReplayAction(false, true);
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnUndoMenu(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    ReplayAction(true, false);
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnRedoMenu(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    ReplayAction(false, false);
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnInfo(wxCommandEvent &)
{
    WL_TRACE_ENTRY();
    int undoCount = -1, redoCount = -1;
    std::vector<wxString> undoTexts, redoTexts;
    CUndoRedoManager::GetInstance()->GetActionsDescriptions(undoCount, undoTexts, redoCount, redoTexts, true);
    WL_TRACE_RETURN(1, "");
}

void CInterfaz::OnLogUndoHistory(wxCommandEvent &)
{
    CUndoRedoManager::GetInstance()->LogInternalInfo();
}

// The event's selection is the id of the tool under the pointer, or -1 once the pointer has moved
// off, which clears the hint. Other tools leave the text unchanged.
void CInterfaz::OnToolEnter(wxCommandEvent &event)
{
    if (!m_frame.statusBar)
        return;
    switch (event.GetSelection()) {
    case MenuId::UndoTool:
        m_frame.statusBar->SetStatusText(NextActionText(true), 0);
        break;
    case MenuId::RedoTool:
        m_frame.statusBar->SetStatusText(NextActionText(false), 0);
        break;
    case -1:
        m_frame.statusBar->SetStatusText(wxEmptyString, 0);
        break;
    default:
        break;
    }
}

void CInterfaz::OnExit(wxCommandEvent &)
{
    // Close sends a close event, which its handler can still veto, so the window does not
    // necessarily go away.
    Close();
}
