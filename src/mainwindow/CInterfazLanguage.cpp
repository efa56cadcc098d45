// Relabelling the window after the interface language changed: each step sets the texts of one
// area again through the new catalogue and leaves every other text, value and state alone.
#include "mainwindow/CInterfaz.h"

#include "core/Core.h"
#include "editors/CStaticPagesCollection.h"
#include "foundation/Vocabulary.h"
#include "mainwindow/CGeneralSettings.h"
#include "mainwindow/DeferredProductDetail.h"
#include "mainwindow/HelpDialogs.h"
#include "shopsettings/CShopSettings.h"
#include "views/CCategoriesCollection.h"
#include "views/CProductDetail.h"
#include "widgets/CControlSwitch.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/CCustomTextCtrlThreeClick.h"
#include "widgets/CWLMGaugeDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <initializer_list>
#include <iterator>
#include <utility>

namespace {
// Pairs a tool or menu item id with its untranslated text, which is the key into the catalogue.
// Because the lookup happens when the label is set, the tables can be static and still follow a
// later change of language.
struct IdText
{
    int id;
    const char *text;
};

// The controls' texts, then the titled boxes around groups, each laid out again with its new title.
template <size_t N>
void RelabelAll(const std::pair<wxWindow *, const char *> (&labels)[N],
                std::initializer_list<std::pair<wxSizer *, const char *>> boxes)
{
    // Null controls are passed over, so a caller can list a whole area even when parts of it have
    // not been made.
    for (const auto &[control, text] : labels)
        if (control)
            control->SetLabel(wxGetTranslation(text));
    // The cast gives null both for a missing sizer and for one without a titled box, and either is
    // skipped.
    for (const auto &[sizer, text] : boxes)
        if (auto *box = dynamic_cast<wxStaticBoxSizer *>(sizer)) {
            box->GetStaticBox()->SetLabel(wxGetTranslation(text));
            box->Layout();
        }
}

// A missing book or page is no error. After the start the page properties book has one page, for
// instance, so index 1 would simply do nothing there.
void RelabelPage(wxNotebook *book, size_t page, const char *text)
{
    if (book && page < book->GetPageCount())
        book->SetPageText(page, wxGetTranslation(text));
}

}

void CInterfaz::ChangeLanguage()
{
    // A window object whose layout never ran has nothing to relabel.
    if (!m_frame.mainPanel)
        return;
    // Looked up at this point, so the progress text is already in the new language; the catalogue
    // has to be switched before this method is called.
    const wxString changing = _("Changing Languages");
    StartGauge(1, changing, changing);
    ChangeLanguageToolBar();
    ChangeLanguageMenuBar();
    ChangeLanguagePopUpMenus();
    ChangeLanguageSearchBar();
    ChangeLanguageNoteBooks();
    ChangeLanguagePropertiesPanel();
    ChangeLanguageMoreOptions();
    ChangeLanguageViews();
    // The panel reads its product's texts again too: after a field's own change, not before it.
    DetailSetting(DeferredProductDetail::Field, [](CProductDetail &panel) { panel.ChangeLanguage(); });
    // These parts may not exist yet, and relabelling must not create them. That is why the
    // progress window is reached through its pointer and not through Gauge(), which would make
    // one.
    if (m_pStaticPages)
        m_pStaticPages->ChangeLanguage();
    if (m_pGaugeDialog)
        m_pGaugeDialog->ChangeLanguage();
    if (auto *options = GetChildDialog<CGeneralSettings>())
        options->ChangeLanguage();
    if (m_pShopSettings)
        m_pShopSettings->ChangeLanguage();
    if (auto *help = GetChildDialog<HelpDialogs>())
        help->ChangeLanguage();
    StepGaugeBy(_("Finished"), 100);
    if (IsGaugeShown())
        FinishGauge(false);
    CCustomTextCtrlThreeClick::ChangeLanguage();
    // Texts of another length ask for other minimum sizes.
    AdjustDetailLayout();
    // Runs last, once the labels have their new lengths, so that the sizers measure the final
    // texts.
    Layout();
}

// Having no tool bar counts as success, since there is nothing to relabel. The tools are found by
// id, so their order in the bar does not matter and an id the bar lacks is skipped.
bool CInterfaz::ChangeLanguageToolBar()
{
    wxToolBar *tools = GetToolBar();
    if (!tools)
        return true;
    static const IdText kTools[] = {{0, "Open Shop"}, {1, "Save Shop"}, {91, "Undo"},     {92, "Redo"},
                                    {33, "Your Shop"}, {5, "Themes"},   {8, "Payment"},   {87, "Shipping"},
                                    {88, "Taxes"},     {89, "Server"},  {6, "Preview"},   {7, "Publish"}};
    // The Preview button is a control of its own: its texts stay.
    for (const IdText &tool : kTools)
        if (wxToolBarToolBase *found = tool.id != 6 ? tools->FindById(tool.id) : nullptr)
            found->SetLabel(wxGetTranslation(tool.text));
    if (m_pSwitchPagesProducts)
        m_pSwitchPagesProducts->SetTexts(_("Products"), _("Pages"));
    // The tips get a second pass through the bar itself, with the same ids and keys as the labels,
    // so a tool's label and tip cannot differ.
    for (const IdText &tool : kTools)
        if (tool.id != 6 && tools->FindById(tool.id))
            tools->SetToolShortHelp(tool.id, wxGetTranslation(tool.text));
    if (m_pSwitchPagesProducts)
        m_pSwitchPagesProducts->SetToolTip(_("Switch View"));
    // Rebuilds the bar, since labels of another length need other button widths.
    tools->Realize();
    return true;
}

bool CInterfaz::ChangeLanguageMenuBar()
{
    wxMenuBar *bar = GetMenuBar();
    if (!bar)
        return true;
    // Menu titles have no id and are matched by position, so this order must be that of the bar.
    // With fewer than six menus the loop stops at the last one present.
    static const char *const kTitles[] = {"&File", "&Edit", "&Actions", "&Web Shop", "&View", "&Help"};
    for (size_t i = 0; i < std::size(kTitles) && i < bar->GetMenuCount(); ++i)
        bar->SetMenuLabel(i, wxGetTranslation(kTitles[i]));
    // The key is the whole string, tab and shortcut included: the two "Default Browser" items
    // differ only after the tab and are separate catalogue entries. SetItemLabel also takes the
    // shortcut from the text after the tab, so a translation that leaves it out removes the
    // shortcut from the item.
    static const IdText kItems[] = {
        {12, "New Shop\tCtrl+N"},
        {13, "Open Shop\tCtrl+O"},
        {14, "Save Shop\tCtrl+S"},
        {30, "Save Shop As...\tCtrl+Shift+S"},
        {22, "Recent Shops"},
        {9, "Exit\tAlt+X"},
        {15, "Copy Product\tCtrl+C"},
        {16, "Paste Product\tCtrl+V"},
        {53, "Help Dialogs\tCtrl+H"},
        {29, "Settings...\tCtrl+E"},
        {34, "Add Product\tCtrl+I"},
        {35, "Add Category\tCtrl+G"},
        {10, "Delete Product/Category\tShift+Del"},
        {98, "Undo\tCtrl+Z"},
        {99, "Redo\tCtrl+Y"},
        {11, "Your Shop...\tCtrl+U"},
        {17, "Themes...\tCtrl+T"},
        {40, "Payment...\tCtrl+M"},
        {60, "Shipping...\tCtrl+K"},
        {61, "Taxes...\tCtrl+F"},
        {62, "Server...\tCtrl+J"},
        {19, "Publish\tCtrl+B"},
        {18, "Preview Shop"},
        {85, "Default Browser\tCtrl+P"},
        {64, "Preview Product"},
        {86, "Default Browser\tCtrl+Shift+P"},
        {101, "Switch View\tCtrl+R"},
        {20, "Product List\tCtrl+L"},
        {21, "Product Detail\tCtrl+D"},
        {47, "Basic Info\tCtrl+Q"},
        {48, "More Options\tCtrl+W"},
        {36, "First Product\tAlt+Up"},
        {37, "Previous Product\tAlt+Left"},
        {38, "Next Product\tAlt+Right"},
        {39, "Last Product\tAlt+Down"},
        {41, "Help (PDF)\tF1"},
        {63, "Show Daily Tips\tF2"},
        {42, "About Wareloom\tF3"},
        {43, "Online Help\tShift+F1"},
        {100, "Check for Updates"},
    };
    // FindItem looks into submenus as well, so nested items need no separate handling here.
    for (const IdText &item : kItems)
        if (wxMenuItem *found = bar->FindItem(item.id))
            found->SetItemLabel(wxGetTranslation(item.text));
    return true;
}

// The pop-up items have ids of their own although they share keys with the menu bar: "Add Product"
// is 31 here and 34 there, and one translation serves both.
bool CInterfaz::ChangeLanguagePopUpMenus()
{
    struct MenuItems
    {
        // Borrowed from the window's member, which keeps the menu; null when that menu has not
        // been made, and its items are then skipped.
        wxMenu *menu;
        std::vector<IdText> items;
    };
    // Not static, unlike the other tables: the pointers are read again on each call, whereas a
    // static table would keep those of the first one.
    const MenuItems menus[] = {
        {m_pItemMenu.get(), {{31, "Add Product\tCtrl+I"}, {32, "Add Category\tCtrl+G"}, {59, "Paste Product\tCtrl+V"}}},
        {m_pCategoryMenu.get(), {{44, "Delete Category\tShift+Del"}, {45, "Rename Category"}}},
        {m_pProductMenu.get(),
         {{54, "Copy Product\tCtrl+C"},
          {55, "Delete Product\tShift+Del"},
          {56, "Show Detail\tCtrl+D"},
          {108, "Move to Category"}}},
    };
    // The label changes in place: the item keeps its position, picture and state.
    for (const MenuItems &menu : menus)
        if (menu.menu)
            for (const IdText &item : menu.items)
                if (wxMenuItem *found = menu.menu->FindChildItem(item.id))
                    found->SetItemLabel(wxGetTranslation(item.text));
    return true;
}

bool CInterfaz::ChangeLanguageSearchBar()
{
    MainFrameControls &f = m_frame;
    // The action tools get new tips only; their labels are not touched.
    if (f.actionToolBar) {
        static const IdText kTips[] = {{2, "Add Product"}, {3, "Add Category"}, {4, "Delete Product/Category"}};
        for (const IdText &tool : kTips)
            f.actionToolBar->SetToolShortHelp(tool.id, wxGetTranslation(tool.text));
    }
    const std::pair<wxWindow *, const char *> labels[] = {
        {f.searchInLabel, "Search In:"}, {f.forLabel, "for"}, {f.searchClear, "Clear"}};
    RelabelAll(labels, {});
    if (f.searchField) {
        // Entries are replaced in place, from 0 to at most 6, so that an index keeps standing for
        // the same search field. A list with four entries, for example, ends the loop after index
        // 3.
        for (int field = 0; field <= 6 && field < int(f.searchField->GetCount()); ++field)
            f.searchField->SetString(unsigned(field), SearchFieldLabel(field));
        // The choice returns to the first field. SetSelection sends no event, so this starts no
        // handler.
        f.searchField->SetSelection(0);
    }
    return true;
}

// The indices follow the order in which the layout code added the pages, and they have to change
// with it.
bool CInterfaz::ChangeLanguageNoteBooks()
{
    RelabelPage(m_frame.itemsNoteBook, 0, "Product List");
    RelabelPage(m_frame.itemsNoteBook, 1, "Product Detail");
    RelabelPage(m_frame.propertiesNoteBook, 0, "Basic Info");
    RelabelPage(m_frame.propertiesNoteBook, 1, "More Options");
    RelabelPage(m_frame.pagePropertiesNoteBook, 0, "Basic Info");
    return true;
}

bool CInterfaz::ChangeLanguagePropertiesPanel()
{
    // The leading and trailing spaces in some texts belong to the keys; a trimmed key would not
    // match its catalogue entry. The fields and the character counts themselves are not listed, so
    // what the user typed and the numbers shown stay as they are.
    PropertiesControls &p = m_properties;
    const std::pair<wxWindow *, const char *> labels[] = {
        {p.titleLabel, "Title:"},
        {p.titleRemaining, "Remaining characters:"},
        {p.shortDescriptionLabel, "Short Description:"},
        {p.shortDescriptionRemaining, "Remaining characters:"},
        {p.retailPriceLabel, "Retail Price:"},
        {p.discountLabel, "Discount:"},
        {p.asPercentLabel, "Apply as % :"},
        {p.yourPriceLabel, "Your Price:"},
        {p.taxLabel, "Tax (%):"},
        {p.shippingLabel, "Shipping:"},
        {p.defaultShippingLabel, "Apply default:"},
        {p.handlingLabel, "Handling:"},
        {p.chargesNote, "Note: Amounts shown only on checkout page"},
        {p.feature, " Feature product"},
        {p.publish, " Publish product"},
    };
    RelabelAll(labels, {{p.pricingSizer, " Pricing "}, {p.chargesSizer, " Optional Charges "},
                        {p.flagsSizer, " Product Flags "}});
    return true;
}

bool CInterfaz::ChangeLanguageMoreOptions()
{
    // A page not yet made takes its texts when made, in turn with what else it was given (another
    // language makes it first: CInterfaz's constructor).
    OnMoreOptionsPage(kMoreOptionsTexts, kMoreOptionsTexts, [this] {
        // The controls are read inside the lambda, not before it, because it may run later, when
        // the page is made. Pointers copied earlier would still be null then and RelabelAll would
        // skip them.
        PropertiesControls &p = m_properties;
        const std::pair<wxWindow *, const char *> labels[] = {
            {p.weightLabel, "Weight:"},
            {p.defaultMode, "Use default quantity:"},
            {p.rangeMode, "Use quantity range"},
            {p.toLabel, "to"},
            {p.buyerMode, "Let buyer choose quantity"},
            {p.inventoryBox, "Inventory"},
            {p.skuLabel, "Stock Keeping Unit:"},
            {p.stockLabel, "Stock Units:"},
            {p.remainingLabel, "Store Remaining Units:"},
        };
        RelabelAll(labels, {{p.weightSizer, " Weight "}, {p.optionalFieldsSizer, " Optional Fields "},
                            {p.quantitiesSizer, " Quantities "}});
    });
    // Also returned when the texts are merely held back for a page that does not exist yet.
    return true;
}

bool CInterfaz::ChangeLanguageViews()
{
    // The properties show texts computed from the selection, which follow the new language when
    // refilled.
    if (m_pCategoriesCollection)
        m_pCategoriesCollection->ChangeLanguage();
    // The refill needs a core that has been initialised; until then there is no selection to
    // compute texts from.
    CCore *core = CCore::GetInstance();
    if (core->IsInitialized())
        core->SetPropertiesTabInfo();
    return true;
}
