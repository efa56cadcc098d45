/*
 * Builds a settings tab in three sections, carries a settings record into its controls and back,
 * and keeps dependent controls enabled or visible to match the choices made. CreateControls has to
 * run first, since the other steps use the controls it makes; SetUp then fills the two fixed
 * product lists, while Fill rebuilds the shop home list from the categories before selecting in
 * it. Fill and the event handlers go through the same option methods, so a loaded record and a
 * click lead to the same enabled state. Save only writes the record and notes what should happen
 * to the home page; Commit applies that note to the pages manager.
 */
#include "shopsettings/PagesTab.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/PagesManager.h"
#include "foundation/TraceLog.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/ShopSettingsLayout.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
// After the native text, which it builds on.
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <list>

namespace {
// The order is that of Featured, FirstProducts and AllProducts in ShopList, and the position is
// what Save stores. Reordering these texts would change the meaning of saved records and of each
// comparison with FirstProducts.
const char *const kProductLists[] = {"Featured Products", "First ### Products", "All Products"};
// Indexed by HomeChoice, whose number is also saved as homepageoption. The texts stay in English
// here and are looked up where they are shown, so Relabel can translate them again.
const char *const kHomeTexts[] = {"Use Shop Home settings (configure above)", "Use Pages tool and enter my own content",
                                  "Link to:"};
const char *const kSecondaryNav = "Put secondary navigation links under \"Home\" in the main menu";
// A wide literal, because the bullet lies outside ASCII and a narrow string would be converted
// through the current locale.
const wxString kTopLevelPrefix = L"   \u2022  ";
const wxString kSubPrefix = "       -  ";
const wxSize kCountSize(50, 20);

HelpTopic ShopHomeHelp()
{
    return {"Shop Home Page Help",
            {"Use this area to set what appears on your shop homepage.",
             "\n\nChoose \"Show only products\" to fill the page with products, and pick in the drop-down list "
             "beside it which ones: your featured products, the first products of your shop, all of them, or the "
             "products of one category.",
             "\n\nChoose \"Show list of categories\" to list your categories instead, with or without their "
             "subcategories and products, or \"Don't show anything\" to leave the page to your own content."},
            530,
            wxSize(500, 600)};
}

HelpTopic CategoriesPageHelp()
{
    return {"Category Page Help",
            {"Use this area to set what appears on your categories page.",
             "\n\nThe page can list your categories, each with its name, its subcategories and its products as "
             "you tick them; the products shown are your featured products, the first products of each category "
             "or all of them.",
             "\n\nChoose \"Don't show anything\" to keep the page empty."},
            530,
            wxSize(500, 600)};
}

HelpTopic HomepageHelp()
{
    return {"Homepage Help",
            {"Use this area to configure additional homepage settings.",
             "\n\nThe homepage is the page visitors see before they enter your shop. It can simply show what you "
             "set for the Shop Home above, ",
             "or be a page of your own whose content you write with the Pages tool; that page then appears in your "
             "pages list as \"Home\".",
             "\n\nA link sends visitors to another address instead. This is useful when your shop is part of "
             "another web site, whose own homepage should come first.",
             "\n\nWith a homepage of your own or a link, your secondary navigation links can also be put under "
             "\"Home\" in the main menu."},
            550,
            wxSize(500, 600)};
}

// Serves the lists that hold no categories. Row numbers equal the first three ShopList values, so
// a selection can be compared with FirstProducts and saved as it is.
void FillProductList(wxChoice *list)
{
    list->Clear();
    for (const char *text : kProductLists)
        list->Append(wxGetTranslation(text));
    list->SetSelection(0);
}

wxString CountText(int value)
{
    return wxString::Format("%d", value);
}
}

void PagesTab::CreateControls(wxWindow *tab)
{
    panel = tab;
    auto *column = new wxBoxSizer(wxVERTICAL);
    tab->SetSizer(column);
    // MakeHeading hands back the help button through the pointer, and the click handler is bound
    // to it afterwards. The handler copies the topic function and this, because it outlives the
    // locals of CreateControls; the help text itself is put together only when the button is
    // pressed.
    auto heading = [&](const char *text, HelpTopic (*topic)()) {
        wxBitmapButton *help = nullptr;
        column->Add(MakeHeading(tab, wxGetTranslation(text), &help, m_dialog, m_relabels, text), 0,
                    wxEXPAND | wxALL, 5);
        help->Bind(wxEVT_BUTTON, [this, topic](wxCommandEvent &event) {
            m_dialog.ShowHelp(topic());
            event.Skip();
        });
    };
    // Each section's choices are one group: choosing one clears the others.
    auto choice = [&](const wxString &text, bool first = false) {
        // Radio buttons join the group opened by the latest wxRB_GROUP button, so the order of
        // creation decides membership. Moving a choice before its section's first button would tie
        // it to the section above.
        return new wxRadioButton(tab, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    };
    // Sets the caller's member pointers through the reference parameters. The list is still empty
    // here; SetUp fills it or, for shopList, BuildShopList does.
    auto countRow = [&](wxSizer *row, wxChoice *&list, wxStaticText *&label, wxTextCtrl *&box) {
        // As wide as its longest entry, so that the chosen one shows whole.
        list = new wxChoice(tab, wxID_ANY);
        label = new wxStaticText(tab, wxID_ANY, _("Number of Products:"));
        box = new wxTextCtrl(tab, wxID_ANY, wxString(), wxDefaultPosition, kCountSize);
        row->Add(list, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        row->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    };
    // The boxes under a "Show list of categories" choice, indented.
    auto listGrid = [&](wxCheckBox *&details, wxCheckBox *&subcategories, wxCheckBox *&products, wxChoice *&list,
                        wxStaticText *&label, wxTextCtrl *&box) {
        auto *grid = new wxBoxSizer(wxVERTICAL);
        details = new wxCheckBox(tab, wxID_ANY, _("Show Category Details"));
        subcategories = new wxCheckBox(tab, wxID_ANY, _("Show subcategories"));
        products = new wxCheckBox(tab, wxID_ANY, _("Show products"));
        auto *row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(products, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        // The product list and count go on the same row as the "Show products" box, on which their
        // enabled state depends.
        countRow(row, list, label, box);
        grid->Add(details, 0, wxBOTTOM, 3);
        grid->Add(subcategories, 0, wxBOTTOM, 3);
        grid->Add(row);
        column->Add(grid, 0, wxLEFT | wxBOTTOM, 15);
    };

    heading("Shop Home", ShopHomeHelp);
    auto *productsRow = new wxBoxSizer(wxHORIZONTAL);
    shopOnlyProducts = choice(_("Show only products"), true);
    productsRow->Add(shopOnlyProducts, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    countRow(productsRow, shopList, shopCountLabel, shopCount);
    column->Add(productsRow, 0, wxLEFT | wxBOTTOM, 5);
    shopCategories = choice(_("Show list of categories"));
    column->Add(shopCategories, 0, wxLEFT | wxBOTTOM, 5);
    listGrid(shopDetails, shopSubcategories, shopProducts, shopProductList, shopProductCountLabel, shopProductCount);
    shopNothing = choice(_("Don't show anything"));
    column->Add(shopNothing, 0, wxLEFT | wxBOTTOM, 5);

    heading("Categories Page", CategoriesPageHelp);
    catCategories = choice(_("Show list of categories"), true);
    column->Add(catCategories, 0, wxLEFT | wxBOTTOM, 5);
    listGrid(catDetails, catSubcategories, catProducts, catProductList, catCountLabel, catCount);
    catNothing = choice(_("Don't show anything"));
    column->Add(catNothing, 0, wxLEFT | wxBOTTOM, 5);

    heading("Homepage (Optional)", HomepageHelp);
    auto *grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    column->Add(grid, 0, wxEXPAND | wxALL, 5);
    for (int i = 0; i < 3; ++i) {
        homeChoices[i] = choice(wxString(), i == 0);
        // The radio button has no text of its own, so a click on this separate label selects
        // nothing until the wxEVT_LEFT_UP handler below turns it into a choice.
        homeLabels[i] = new wxGenericStaticText(tab, wxID_ANY, wxGetTranslation(kHomeTexts[i]));
        grid->Add(homeChoices[i], 0, wxALIGN_CENTER_VERTICAL);
        if (i != HomeLink) {
            grid->Add(homeLabels[i], 0, wxALIGN_CENTER_VERTICAL);
            continue;
        }
        // The grid has two columns, so the label and the address box share one cell; the box takes
        // the spare width of the growable column.
        auto *linkRow = new wxBoxSizer(wxHORIZONTAL);
        linkBox = new CCustomTextCtrlThreeClick(tab, wxID_ANY, "http://");
        linkRow->Add(homeLabels[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        linkRow->Add(linkBox, 1, wxEXPAND);
        grid->Add(linkRow, 0, wxEXPAND);
    }
    secondaryNav = new wxCheckBox(tab, wxID_ANY, wxString());
    secondaryNavLabel = new wxGenericStaticText(tab, wxID_ANY, wxGetTranslation(kSecondaryNav));
    grid->Add(secondaryNav, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(secondaryNavLabel, 0, wxALIGN_CENTER_VERTICAL);

    // The bindings come after all the controls are made, because these lists copy the member
    // pointers as they are now. Placed earlier, they would copy null pointers.
    for (wxRadioButton *r : {shopOnlyProducts, shopCategories, shopNothing})
        r->Bind(wxEVT_RADIOBUTTON, [this, r](wxCommandEvent &event) {
            OnShopHomeOption(r);
            event.Skip();
        });
    for (wxRadioButton *r : {catCategories, catNothing})
        r->Bind(wxEVT_RADIOBUTTON, [this, r](wxCommandEvent &event) {
            OnCategoriesPageOption(r);
            event.Skip();
        });
    for (wxCheckBox *box : {shopProducts, catProducts})
        box->Bind(wxEVT_CHECKBOX, [this, box](wxCommandEvent &event) {
            OnShowProductsChecked(box);
            event.Skip();
        });
    shopList->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        OnShopHomeListSelected();
        event.Skip();
    });
    shopProductList->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        ShowCountFor(shopProductList, shopProductCountLabel, shopProductCount);
        event.Skip();
    });
    catProductList->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        ShowCountFor(catProductList, catCountLabel, catCount);
        event.Skip();
    });
    for (int i = 0; i < 3; ++i) {
        const auto home = HomeChoice(i);
        // The choice is captured by value, since the loop variable is gone by the time an event
        // arrives.
        homeChoices[i]->Bind(wxEVT_RADIOBUTTON, [this, home](wxCommandEvent &event) {
            OnHomepageOption(home);
            event.Skip();
        });
        homeLabels[i]->Bind(wxEVT_LEFT_UP, [this, home](wxMouseEvent &event) {
            if (homeLabels[home]->IsEnabled())
                OnHomepageOption(home);
            event.Skip();
        });
    }
    secondaryNavLabel->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent &event) {
        OnSecondaryNavLabelClick();
        event.Skip();
    });
}

// Needs only the controls, not a record. The shop home list is left to Fill, because it also holds
// the store's categories, which are read afresh there.
bool PagesTab::SetUp()
{
    FillProductList(shopProductList);
    FillProductList(catProductList);
    shopDetails->SetLabel(_("Show category name"));
    catDetails->SetLabel(_("Show category name"));
    return true;
}

wxString PagesTab::CategoryEntry(const wxString &label, bool topLevel)
{
    return (topLevel ? kTopLevelPrefix : kSubPrefix) + label;
}

int PagesTab::ReadCount(const wxString &text)
{
    // Reading stops at the first character that is not part of the number, so "12abc" gives 12,
    // and both "abc" and an empty box give 0.
    const long value = std::wcstol(text.wc_str(), nullptr, 10);
    // Where long is wider than int, a plain cast could wrap round. With the clamp, "99999999999"
    // becomes 2147483647 instead of an unrelated number.
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

void PagesTab::BuildShopList()
{
    wxArrayString texts;
    std::vector<void *> ids;
    for (int i = 0; i < FirstCategory; ++i) {
        // The loop runs from 0 to 3, but kProductLists ends at 2; position 3 is the separator and
        // must not be used as an index into it.
        texts.push_back(i == Separator ? _("--- Categories ---") : wxGetTranslation(kProductLists[i]));
        ids.push_back(nullptr);
    }
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    std::list<int> order;
    categories->GetCategoriesOrder(order);
    for (int id : order) {
        wxString label;
        int parent = -1;
        // A category with a negative id, or whose label or parent cannot be read, gets no row.
        // Rows therefore need not line up with the category order, which is why the id travels
        // with its row.
        if (id < 0 || categories->GetLabel(id, label) != WL_OK || categories->GetCategoryParent(id, parent) != WL_OK)
            continue;
        // A parent of -1 marks a top-level category. Any deeper level gets the same dash prefix,
        // however far down it is.
        texts.push_back(CategoryEntry(label, parent == -1));
        // The id itself is stored in the pointer and nothing is allocated, so clearing the list
        // has nothing to free. Id 0 becomes a null pointer, the same as the fixed rows carry, so
        // code must tell them apart by position and not by testing for null.
        ids.push_back(reinterpret_cast<void *>(std::intptr_t(id)));
    }
    shopList->Clear();
    shopList->Append(texts, ids.data());
    // A starting choice only: Fill and Relabel select the wanted row after this returns.
    shopList->SetSelection(0);
}

int PagesTab::ChosenCategory() const
{
    // With nothing selected this is wxNOT_FOUND, -1, which the test below treats like a fixed row
    // or the separator: no category, so -1.
    const int position = shopList->GetSelection();
    if (position < FirstCategory)
        return -1;
    return int(reinterpret_cast<std::intptr_t>(shopList->GetClientData(position)));
}

void PagesTab::ChooseCategory(int id)
{
    // Starts past the separator, because the fixed rows carry null and would match category id 0.
    // If the order is 7, 3, then id 3 is found at position 5.
    for (unsigned position = FirstCategory; position < shopList->GetCount(); ++position)
        if (reinterpret_cast<std::intptr_t>(shopList->GetClientData(position)) == id) {
            shopList->SetSelection(int(position));
            return;
        }
    // Reached for id -1 and for a category that is no longer in the list.
    shopList->SetSelection(Featured);
}

bool PagesTab::Fill(const ShopSettingsRecord &record)
{
    // Drops a decision left by an earlier Save, so that a later Commit cannot apply it to the
    // newly loaded record.
    m_homePageChange = HomePageChange::None;
    BuildShopList();
    shopDetails->SetValue(record.showhomecategorydetails);
    shopSubcategories->SetValue(record.showhomesubcategory);
    shopProducts->SetValue(record.showhomeproducts);
    shopCount->SetValue(CountText(record.shophomeonlyprodnumberlist));
    shopProductCount->SetValue(CountText(record.showhomenumberproductlist));
    // Visibility is taken from the record and not through ShowCountFor, because the lists have not
    // been set to their saved rows yet. The Layout call at the end then arranges everything once.
    shopCountLabel->Show(record.shoppagelistitems == FirstProducts);
    shopCount->Show(record.shoppagelistitems == FirstProducts);
    shopProductCountLabel->Show(record.showhomeproductlist == FirstProducts);
    shopProductCount->Show(record.showhomeproductlist == FirstProducts);
    if (record.showhomeproductlist >= 0 && record.showhomeproductlist < int(shopProductList->GetCount()))
        shopProductList->SetSelection(record.showhomeproductlist);
    // The position in this array is the number Save stores in shoppageoption: 0, 1 or 2.
    const wxRadioButton *shopChoices[] = {shopOnlyProducts, shopCategories, shopNothing};
    // Runs after the check boxes were set, since enabling the product list depends on whether
    // shopProducts is ticked. A number outside the range leaves the radio buttons as they are.
    if (record.shoppageoption >= 0 && record.shoppageoption < 3)
        OnShopHomeOption(const_cast<wxRadioButton *>(shopChoices[record.shoppageoption]));
    // Values 0 to 2 name a fixed row directly; any other value means a category, found by its id.
    // A record with 3 and id 12 selects the row carrying 12, or the first row if that category has
    // gone. For the other page options the list stays on its first row.
    if (record.shoppageoption == 0) {
        if (record.shoppagelistitems >= 0 && record.shoppagelistitems < Separator)
            shopList->SetSelection(record.shoppagelistitems);
        else
            ChooseCategory(record.idcategoryitemlist);
    }

    catDetails->SetValue(record.showcategorycategorydetails);
    catSubcategories->SetValue(record.showcategorysubcategory);
    catProducts->SetValue(record.showcategoryproducts);
    if (record.showcategoryproductlist >= 0 && record.showcategoryproductlist < int(catProductList->GetCount()))
        catProductList->SetSelection(record.showcategoryproductlist);
    catCount->SetValue(CountText(record.showcategorynumberproductlist));
    catCountLabel->Show(record.showcategoryproductlist == FirstProducts);
    catCount->Show(record.showcategoryproductlist == FirstProducts);
    // As with the shop home, this follows the check boxes because it reads catProducts. Values
    // other than 0 and 1 choose nothing.
    if (record.categorypageoption == 0)
        OnCategoriesPageOption(catCategories);
    else if (record.categorypageoption == 1)
        OnCategoriesPageOption(catNothing);

    if (record.homepageoption >= 0 && record.homepageoption < 3)
        OnHomepageOption(HomeChoice(record.homepageoption));
    // Filled in even while the box is disabled, so Save writes the stored address back when
    // another home page choice is in force.
    linkBox->SetValue(record.website);
    secondaryNav->SetValue(record.staticpageshome);
    panel->Layout();
    return true;
}

bool PagesTab::Save(ShopSettingsRecord &record)
{
    // Counts, ticks and lists are saved whether or not they are enabled or visible, so settings
    // that belong to a choice not in use are kept for when it is chosen again.
    record.shophomeonlyprodnumberlist = ReadCount(shopCount->GetValue());
    record.showhomecategorydetails = shopDetails->GetValue();
    record.showhomesubcategory = shopSubcategories->GetValue();
    record.showhomeproducts = shopProducts->GetValue();
    record.showhomenumberproductlist = ReadCount(shopProductCount->GetValue());
    record.showhomeproductlist = shopProductList->GetSelection();
    // The id means something only beside a category choice: it is cleared when that choice goes,
    // and otherwise left alone, so that an unchanged OK leaves the project unmodified.
    if (record.shoppagelistitems == 3)
        record.idcategoryitemlist = -1;
    if (shopOnlyProducts->GetValue()) {
        record.shoppageoption = 0;
        const int position = shopList->GetSelection();
        const int id = ChosenCategory();
        wxString label;
        // Also takes in an empty selection: -1 is raised to 0, the featured products.
        if (position < Separator) {
            record.shoppagelistitems = std::max(position, 0);
        } else if (id >= 0 && CCategoriesManager::GetInstance()->GetLabel(id, label) == WL_OK) {
            // 3 is the separator's position, which is not saved as a choice of its own, so it can
            // stand for "a category" with the id beside it. Position 5 carrying id 12 is saved as
            // 3 and 12, since positions move when categories change.
            record.shoppagelistitems = 3;
            record.idcategoryitemlist = id;
        } else {
            // Arrives here when the separator itself is selected or the chosen category's label
            // can no longer be read; the record falls back to the featured products.
            WL_TRACE_WRITE(TS_MESSAGE, "The category selected for listing products is out of range.");
            record.shoppagelistitems = 0;
        }
    } else if (shopCategories->GetValue()) {
        record.shoppageoption = 1;
    } else if (shopNothing->GetValue()) {
        record.shoppageoption = 2;
    }
    if (catCategories->GetValue())
        record.categorypageoption = 0;
    else if (catNothing->GetValue())
        record.categorypageoption = 1;
    record.showcategorycategorydetails = catDetails->GetValue();
    record.showcategorysubcategory = catSubcategories->GetValue();
    record.showcategoryproducts = catProducts->GetValue();
    record.showcategoryproductlist = catProductList->GetSelection();
    record.showcategorynumberproductlist = ReadCount(catCount->GetValue());
    // Stays None if no home page button is set, and Commit then leaves the pages alone.
    m_homePageChange = HomePageChange::None;
    for (int i = 0; i < 3; ++i)
        if (homeChoices[i]->GetValue()) {
            record.homepageoption = i;
            // Only the Pages tool choice needs a home page in the pages list; both other choices
            // ask for its removal. The pages themselves are not touched until Commit.
            m_homePageChange = i == HomePagesTool ? HomePageChange::Add : HomePageChange::Remove;
        }
    record.staticpageshome = secondaryNav->GetValue();
    const wxString link = linkBox->GetValue();
    // An emptied box is stored as the bare prefix, the same text the box starts with.
    record.website = link.empty() ? wxString("http://") : link;
    return true;
}

void PagesTab::Commit()
{
    // Adding an existing home page or removing a missing one changes nothing.
    CPagesManager *pages = CPagesManager::GetInstance();
    if (m_homePageChange == HomePageChange::Add)
        pages->AddHomePage();
    else if (m_homePageChange == HomePageChange::Remove)
        pages->RemoveHomePage();
    // A second Commit without a Save in between finds None and does nothing.
    m_homePageChange = HomePageChange::None;
}

bool PagesTab::Relabel()
{
    // Looks up the English source again instead of the text on screen, which may already be in
    // another language and so would not be found.
    for (const auto &[control, text] : m_relabels)
        control->SetLabel(wxGetTranslation(text));
    catCategories->SetLabel(_("Show list of categories"));
    catDetails->SetLabel(_("Show Category Details"));
    catSubcategories->SetLabel(_("Show Subcategories"));
    catProducts->SetLabel(_("Show products"));
    catNothing->SetLabel(_("Don't Show Anything"));
    for (int i = 0; i < 3; ++i)
        homeLabels[i]->SetLabel(wxGetTranslation(kHomeTexts[i]));
    secondaryNavLabel->SetLabel(wxGetTranslation(wxString(kSecondaryNav) + "."));
    // The category entries are rebuilt in the new language; the choice stays on its category.
    const int position = shopList->GetSelection();
    // Position and id are both read before BuildShopList, which empties the list and moves the
    // selection to the first row.
    const int id = ChosenCategory();
    BuildShopList();
    // A category is found again by id, as its row may have moved; a fixed row or the separator
    // keeps its position.
    if (position >= FirstCategory)
        ChooseCategory(id);
    else if (position != wxNOT_FOUND)
        shopList->SetSelection(position);
    panel->Layout();
    return true;
}

void PagesTab::EnableShopHomeProductOptions()
{
    // Takes the state from the radio button itself, so the caller has to set the button first.
    const bool on = shopOnlyProducts->GetValue();
    shopList->Enable(on);
    shopCountLabel->Enable(on);
    shopCount->Enable(on);
}

// The on argument governs only the three check boxes. The list and its count also need "Show
// products" ticked: with categories chosen and products unticked, the boxes can be used while the
// list, label and count stay disabled.
void PagesTab::EnableListOptions(wxRadioButton *choice, wxCheckBox *details, wxCheckBox *subcategories,
                                 wxCheckBox *products, wxChoice *list, wxStaticText *label, wxTextCtrl *box, bool on)
{
    for (wxCheckBox *b : {details, subcategories, products})
        b->Enable(on);
    const bool listOn = choice->GetValue() && products->GetValue();
    list->Enable(listOn);
    label->Enable(listOn);
    box->Enable(listOn);
}

void PagesTab::EnableShopHomeCategoryOptions(bool on)
{
    EnableListOptions(shopCategories, shopDetails, shopSubcategories, shopProducts, shopProductList,
                      shopProductCountLabel, shopProductCount, on);
}

void PagesTab::EnableCategoriesPageOptions(bool on)
{
    EnableListOptions(catCategories, catDetails, catSubcategories, catProducts, catProductList, catCountLabel,
                      catCount, on);
}

void PagesTab::OnShopHomeOption(wxRadioButton *chosen)
{
    // Must come first, because the calls below read the radio buttons. SetValue sends no radio
    // button event, so calling this from the event handler does not loop.
    chosen->SetValue(true);
    EnableShopHomeProductOptions();
    EnableShopHomeCategoryOptions(chosen == shopCategories);
}

void PagesTab::OnCategoriesPageOption(wxRadioButton *chosen)
{
    chosen->SetValue(true);
    // Choosing catNothing disables all six controls of the section's list.
    EnableCategoriesPageOptions(chosen == catCategories);
}

void PagesTab::OnShowProductsChecked(wxCheckBox *box)
{
    const bool on = box->GetValue();
    // Row 0 belongs to the shop home and row 1 to the categories page. The section's radio button
    // is not consulted, because its check box can be clicked only while it is enabled, which
    // EnableListOptions ties to the list choice.
    wxWindow *const controls[2][3] = {{shopProductList, shopProductCountLabel, shopProductCount},
                                      {catProductList, catCountLabel, catCount}};
    for (wxWindow *control : controls[box == shopProducts ? 0 : 1])
        control->Enable(on);
}

void PagesTab::ShowCountFor(wxChoice *list, wxStaticText *label, wxTextCtrl *box)
{
    const bool show = list->GetSelection() == FirstProducts;
    label->Show(show);
    box->Show(show);
    // Hidden windows take no room in a sizer, so the row has to be arranged again each time the
    // count appears or goes.
    panel->Layout();
    m_dialog.Refresh();
}

void PagesTab::OnShopHomeListSelected()
{
    // The separator is no choice: on to the first category, or back to the first entry when the
    // store has none.
    if (shopList->GetSelection() == Separator)
        shopList->SetSelection(int(shopList->GetCount()) > FirstCategory ? FirstCategory : Featured);
    // Comes after the step off the separator, so the count follows the row finally selected. In a
    // store without categories the list has 4 rows, not more than FirstCategory, and the selection
    // goes back to the first.
    ShowCountFor(shopList, shopCountLabel, shopCount);
}

void PagesTab::OnHomepageOption(HomeChoice choice)
{
    homeChoices[choice]->SetValue(true);
    linkBox->Enable(choice == HomeLink);
    // This choice clears the tick as well as locking the box. Going on to another choice unlocks
    // it but does not bring the old tick back.
    if (choice == HomeShopSettings)
        secondaryNav->SetValue(false);
    secondaryNav->Enable(choice != HomeShopSettings);
    secondaryNavLabel->Enable(choice != HomeShopSettings);
}

void PagesTab::OnSecondaryNavLabelClick()
{
    // The label is a control apart from the check box, so it has to flip the value itself, and
    // must not do so while the option is locked.
    if (secondaryNavLabel->IsEnabled())
        secondaryNav->SetValue(!secondaryNav->GetValue());
}
