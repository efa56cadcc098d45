// The main tool bar and the search bar: their tools, controls and pictures.
#include "mainwindow/CInterfaz.h"
#include "mainwindow/CompactToolBar.h"
#include "mainwindow/MainMenuRows.h"

#include "foundation/ImageFit.h"
#include "foundation/TraceLog.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"
#include "widgets/CControlSwitch.h"
#include "widgets/CCustomTextCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {
// SetSkinToolBar loads these into a map keyed by file name. A picture named in an addTool call has
// to stand here too, because looking up an unknown key adds an empty bitmap instead of failing.
const char *const kToolPictures[] = {"OpenShop.png", "SaveShop.png", "Undo.png",   "Redo.png",
                                     "Settings.png", "Styles.png",   "Payment.png", "Shipping.png",
                                     "Taxes.png",    "Server.png",   "Publish.png", "Boxes_stock.png"};
// Used by position: entries 0 to 3 go to the view switch and entries 4 and 5 to the preview
// button, so a new name belongs at the end.
const char *const kSwitchPictures[] = {"SwapViewEnabled.png",     "SwapViewDisabled.png",
                                       "SwapViewEnabledOver.png", "SwapViewDisabledOver.png",
                                       "preview_dropbox.png",     "preview_dropbox_over.png"};
}

bool CInterfaz::InitToolBar()
{
    WL_TRACE_ENTRY();
    CreateToolBar(wxNO_BORDER | wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT, MenuId::MainToolBar, "toolbar");
    // Set before any tool is added, since the bar makes room for their pictures by this size.
    GetToolBar()->SetToolBitmapSize(wxSize(39, 42));
    if (!SetSkinToolBar()) {
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

// Rebuilds all the tools from the skin's pictures; InitToolBar must have created the bar first.
// Each failure puts its reason in m_sLastError and returns false.
bool CInterfaz::SetSkinToolBar()
{
    WL_TRACE_ENTRY();
    wxToolBar *tools = GetToolBar();
    std::map<wxString, wxBitmap> pictures;
    for (const char *name : kToolPictures)
        if (!GetSkinBitmap(name, pictures[name])) {
            // The stock picture's text never had a full stop.
            m_sLastError = wxString("Cannot load ") + name + (wxString(name) == "Boxes_stock.png" ? "" : ".");
            WL_TRACE_RETURN(0, m_sLastError);
            return false;
        }
    const wxBitmap *kept[std::size(kSwitchPictures)] = {};
    for (size_t i = 0; i < std::size(kSwitchPictures); ++i)
        if (!GetSkinBitmapPtr(kSwitchPictures[i], kept[i])) {
            m_sLastError = wxString("Cannot load ") + kSwitchPictures[i] + ".";
            WL_TRACE_RETURN(0, m_sLastError);
            return false;
        }

    // Clearing waits until every picture has loaded, so a missing one leaves the old tools in
    // place.
    tools->ClearTools();
    // The label serves as caption and short help, and one picture serves both the enabled and the
    // disabled state. The text is translated at each call, so a rebuild picks up the language then
    // in force.
    const auto addTool = [&](int id, const char *text, const char *picture) {
        const wxString label = wxGetTranslation(text);
        tools->AddTool(id, label, pictures[picture], pictures[picture], wxITEM_NORMAL, label, wxEmptyString);
    };
    addTool(MenuId::OpenShopTool, "Open Shop", "OpenShop.png");
    addTool(MenuId::SaveShopTool, "Save Shop", "SaveShop.png");
    tools->AddSeparator();
    addTool(MenuId::UndoTool, "Undo", "Undo.png");
    addTool(MenuId::RedoTool, "Redo", "Redo.png");
    tools->AddSeparator();
    addTool(MenuId::YourShopTool, "Your Shop", "Settings.png");
    addTool(MenuId::ThemesTool, "Themes", "Styles.png");
    addTool(MenuId::PaymentTool, "Payment", "Payment.png");
    addTool(MenuId::ShippingTool, "Shipping", "Shipping.png");
    addTool(MenuId::TaxesTool, "Taxes", "Taxes.png");
    addTool(MenuId::ServerTool, "Server", "Server.png");
    tools->AddSeparator();
    // The callback is told its window through the last argument, which OnSwitchPagesProducts gets
    // back as a void pointer. ShowSelectedView later asks this control which view is chosen.
    m_pSwitchPagesProducts = new CControlSwitch(tools, MenuId::SwitchViewTool, kept[0], kept[1], kept[2], kept[3],
                                                wxGetTranslation("Products"), wxGetTranslation("Pages"),
                                                wxGetTranslation("Switch View"), &CInterfaz::OnSwitchPagesProducts, this);
    m_pSwitchPagesProducts->ChangeName("Change view button");
    tools->AddControl(m_pSwitchPagesProducts);
    tools->AddSeparator();
    // Entry 4 fills both plain slots and entry 5 both over slots, so the button looks the same in
    // either state.
    m_pPreviewButton = new CControlSwitch(tools, MenuId::PreviewTool, kept[4], kept[4], kept[5], kept[5],
                                          "  " + wxGetTranslation("Preview"), wxEmptyString,
                                          wxGetTranslation("Preview"), &CInterfaz::ShowPreviewMenu, this);
    m_pPreviewButton->ChangeName("Preview button");
    tools->AddControl(m_pPreviewButton);
    addTool(MenuId::PublishTool, "Publish", "Publish.png");
    const wxString inventory = wxGetTranslation("Inventory");
    const wxBitmap &stock = pictures["Boxes_stock.png"];
    // Unlike the tools from addTool, this one gets a grey copy of its picture for the disabled
    // state.
    tools->AddTool(MenuId::InventoryTool, inventory, stock, wxBitmap(MakeGreyImage(stock.ConvertToImage())),
                   wxITEM_NORMAL, inventory, wxEmptyString);
    // Realize puts the added tools into effect, so it follows the last of them. The old tools are
    // gone by now, and a failure does not bring them back.
    if (!tools->Realize()) {
        m_sLastError = "Cannot realize the item toolbar.";
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    CompactToolBar(*tools);
    WL_TRACE_RETURN(1, "");
    return true;
}

// Does nothing until both the menu and the button exist. The button's rectangle is relative to its
// parent, so the menu is opened on the parent: a button at 600, 2 that is 40 high gives the point
// 600, 41.
void CInterfaz::ShowPreviewMenu(void *window)
{
    auto *self = static_cast<CInterfaz *>(window);
    if (!self->m_pPreviewMenu || !self->m_pPreviewButton)
        return;
    const wxRect button = self->m_pPreviewButton->GetRect();
    self->m_pPreviewButton->GetParent()->PopupMenu(self->m_pPreviewMenu.get(), button.GetBottomLeft());
}

bool CInterfaz::InitSearchBar()
{
    WL_TRACE_ENTRY();
    MainFrameControls &f = m_frame;
    // Clearing first keeps a repeated call from listing the fields twice; the seven labels then go
    // in by field number.
    f.searchField->Clear();
    for (int field = 0; field <= 6; ++field)
        f.searchField->Append(SearchFieldLabel(field));
    // At least as wide as its longest field's name, so that the chosen one shows whole.
    f.searchField->SetMinSize(wxSize(std::max(150, f.searchField->GetBestSize().x), -1));
    f.searchField->SetSelection(0);
    f.searchText->SetCallbacks(nullptr, &CInterfaz::OnSearchRequest, nullptr, nullptr, this);
    f.searchText->SetSpecialText(wxEmptyString, wxGetTranslation("Type to search..."));
    f.searchClear->Enable(false);
    // The columns controls belong to the grid page: PageChangedToGrid shows them and PageLeftGrid
    // hides them again.
    f.columnsSizer->ShowItems(false);
    if (!SetSkinSearchBar()) {
        WL_TRACE_RETURN(0, m_sLastError);
        return false;
    }
    WL_TRACE_RETURN(1, "");
    return true;
}

// While m_bInitializing is set, the adding tools take their state from the settings; on a later
// call all four tools keep the state they had.
bool CInterfaz::SetSkinSearchBar()
{
    WL_TRACE_ENTRY();
    MainFrameControls &f = m_frame;
    const auto missing = [this](const wxString &name) { m_sLastError = "Cannot load " + name + "."; };
    const char *const names[] = {"AddItemTiny.png",         "AddGroupTiny.png",         "EraseTiny.png",
                                 "AddItemTinyDisabled.png", "AddGroupTinyDisabled.png", "EraseTinyDisabled.png",
                                 "AddSubcategoryTiny.png",  "AddSubcategoryTinyDisabled.png"};
    std::map<wxString, wxBitmap> pictures;
    for (const char *name : names)
        if (!GetSkinBitmap(name, pictures[name])) {
            missing(name);
            WL_TRACE_RETURN(0, m_sLastError);
            return false;
        }

    struct ActionTool
    {
        int id;
        const char *text, *picture, *disabled;
    };
    const ActionTool actions[] = {
        {MenuId::AddProductTool, "Add Product", "AddItemTiny.png", "AddItemTinyDisabled.png"},
        {MenuId::AddCategoryTool, "Add Category", "AddGroupTiny.png", "AddGroupTinyDisabled.png"},
        {MenuId::AddSubcategoryTool, "Add Subcategory", "AddSubcategoryTiny.png", "AddSubcategoryTinyDisabled.png"},
        {MenuId::EraseTool, "Delete Product/Category", "EraseTiny.png", "EraseTinyDisabled.png"},
    };
    // ClearTools discards the enabled states along with the tools, so they are read beforehand and
    // put back after Realize.
    std::map<int, bool> states;
    if (!m_bInitializing)
        for (const ActionTool &tool : actions)
            states[tool.id] = f.actionToolBar->GetToolEnabled(tool.id);
    f.actionToolBar->ClearTools();
    for (const ActionTool &tool : actions) {
        const wxString label = wxGetTranslation(tool.text);
        f.actionToolBar->AddTool(tool.id, label, pictures[tool.picture], pictures[tool.disabled], wxITEM_NORMAL,
                                 label, wxEmptyString);
    }
    if (wxWindow *parent = f.actionToolBar->GetParent())
        f.actionToolBar->SetBackgroundColour(parent->GetBackgroundColour());
    if (!f.actionToolBar->Realize()) {
        WL_TRACE_RETURN(0, "Calling to the method wxToolBar::Realize");
        return false;
    }
    if (m_bInitializing) {
        // With autogeneration on, the three adding tools start disabled, in line with
        // CatalogueCommandRule, which then leaves addProduct and addCategory at 2. The erase tool
        // stays as AddTool made it.
        const bool autogeneration = ConfigWLM::GetInstance()->IsAutogenerationEnabled();
        for (int id : {int(MenuId::AddProductTool), int(MenuId::AddCategoryTool), int(MenuId::AddSubcategoryTool)})
            f.actionToolBar->EnableTool(id, !autogeneration);
    } else {
        for (const auto &[id, enabled] : states)
            f.actionToolBar->EnableTool(id, enabled);
    }

    wxBitmapButton *arrows[] = {f.firstProduct, f.previousProduct, f.nextProduct, f.lastProduct};
    const char *const arrowNames[] = {"First", "Prev", "Next", "Last"};
    // One round for each button state: "Prev" with "Hover" gives ArrowPrevHover.png for the second
    // button. All four pictures of a round load before any is set, so a missing one leaves no
    // state half changed.
    for (const char *suffix : {"", "Click", "Hover", "Disabled"}) {
        wxBitmap group[4];
        for (int i = 0; i < 4; ++i) {
            const wxString name = wxString("Arrow") + arrowNames[i] + suffix + ".png";
            if (!GetSkinBitmap(name, group[i])) {
                missing(name);
                WL_TRACE_RETURN(0, m_sLastError);
                return false;
            }
        }
        for (int i = 0; i < 4; ++i) {
            const wxString kind = suffix;
            if (kind.empty())
                arrows[i]->SetBitmapLabel(group[i]);
            else if (kind == "Click")
                arrows[i]->SetBitmapPressed(group[i]);
            else if (kind == "Hover")
                arrows[i]->SetBitmapCurrent(group[i]);
            else
                arrows[i]->SetBitmapDisabled(group[i]);
        }
    }
    // A size change lays the changed buttons out.
    const wxSize size = f.searchBar->GetSize();
    // Setting the present size again would change nothing, so the bar grows by a pixel each way
    // and returns: 800 by 30 becomes 801 by 31 and then 800 by 30.
    f.searchBar->SetSize(size + wxSize(1, 1));
    f.searchBar->SetSize(size);
    WL_TRACE_RETURN(1, "");
    return true;
}
