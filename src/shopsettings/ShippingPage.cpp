/*
 * Edits a shop's shipping charges in one of two areas: fixed charges with extra options, or a grid
 * of prices by weight for each shipping method. CreateControls must run first, then SetUp, which
 * fills the choice lists and makes the grid, and only then Fill. The fixed charges stay in the
 * fields until Save writes them to the record, while adding, deleting or renaming a method changes
 * the project at once. The grid is drawn from the project for the method chosen in the list, so
 * each handler updates the project and the list before it rebuilds the grid.
 */
#include "shopsettings/ShippingPage.h"

#include "core/ProjectManager.h"
#include "editors/WeightShipGrid.h"
#include "foundation/Money.h"
#include "shopsettings/CShopSettings.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/ShopSettingsLayout.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/WarningDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <algorithm>

namespace {
// The ways to apply an extra option's amount, by stored type.
const char *const kTypes[] = {"Add this amount to the shipping total", "Add this percentage to the shipping total",
                              "Add this amount for each product in the cart",
                              "Add this percentage of each product in the cart",
                              "Increase amount by this %% times the number of products"};

// A function and not a constant, so that each call gives the text in the language in use at that
// moment.
wxString NormalShipping()
{
    return _("Normal Shipping");
}

// The shipping help pop-ups show no link and fit their message.
HelpTopic DefaultShippingHelp()
{
    return {"Default Shipping Help",
            {"In the Default Shipping area, you can configure how shipping will be applied to your customers' "
             "purchases upon checkout.\n\n",
             "\u2022 Description:\n\tThe text your customers see in the Shipping list of the checkout.\n\n",
             "\u2022 Minimum Charge:\n\tA fixed amount that is always applied to the shipping costs.\n\n",
             "\u2022 Shipping Per Product:\n\tThe default charge per product for customers who choose no additional\n"
             "\tshipping option.\n\n",
             "\u2022 Handling Per Product:\n\tAn extra charge per product for materials or labour."},
            550};
}

HelpTopic ShippingOptionsHelp()
{
    return {"Shipping Options Help",
            {"Use this area to configure additional shipping methods your users can choose on checkout.\n\n",
             "\u2022 Description:\n\tThe name shown in the shipping drop-down list of the checkout.\n\n",
             "\u2022 Amount:\n\tWhat the service costs.\n\n",
             "\u2022 How to Apply Shipping:\n\tFive ways to calculate the charge from the amount.\n\n",
             "\u2022 Require customers to select a shipping option upon checkout:\n\tCustomers must select one of "
             "the options above."},
            550};
}

HelpTopic WeightShippingHelp()
{
    return {"Weight-Based Shipping Help",
            {"In the Weight-Based Shipping area, you can configure how shipping will be applied to your customers' "
             "purchases upon checkout.\n\n",
             "\u2022 Add/Delete/Edit Shipping Method:\n\tUse the three icons to add, delete or rename shipping "
             "methods,\n\tsuch as standard, two-day or overnight.\n\n",
             "\u2022 Edit Location:\n\tChoose the locations you want to define shipping for.\n\n",
             "\u2022 Edit Range:\n\tSet up the weight ranges; once locations and ranges are set up, enter the\n"
             "\tprices in the cells of the table."},
            550};
}

// The field has no decimal character or upper limit of its own choosing yet; SetUp gives it both.
// The parent window owns it.
CCustomTextCtrl *MoneyField(wxWindow *parent, int width)
{
    CCustomTextCtrl::Options numeric;
    numeric.numeric = true;
    numeric.reportsChanges = true; // the numeric filter works on the changes
    return new CCustomTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(width, -1), 0, numeric);
}

// With a list given, the label is remembered together with its untranslated text, and Relabel can
// translate it again; with null it keeps its first words. The list stores the bare pointer, so the
// text must outlive the page, as a string literal does.
wxStaticText *Label(wxWindow *parent, const char *text, std::vector<std::pair<wxStaticText *, const char *>> *relabels)
{
    auto *label = new wxStaticText(parent, wxID_ANY, wxGetTranslation(text));
    if (relabels)
        relabels->emplace_back(label, text);
    return label;
}

// A white panel with a double border.
wxPanel *Area(wxWindow *parent)
{
    // Naming a style replaces wxPanel's default one, so wxTAB_TRAVERSAL has to be repeated here
    // for the Tab key to move between the fields.
    auto *area = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxTAB_TRAVERSAL);
    area->SetBackgroundColour(*wxWHITE);
    // The functions that fill the area fetch this sizer back with GetSizer.
    area->SetSizer(new wxBoxSizer(wxVERTICAL));
    return area;
}
}

void ShippingPage::CreateControls(wxWindow *panel)
{
    auto *column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    std::vector<std::pair<wxStaticText *, const char *>> kept; // headings that keep their words
    wxBitmapButton *help = nullptr;
    column->Add(MakeHeading(panel, _("Shipping Preferences"), &help, m_dialog, kept, "Shipping Preferences"), 0,
                wxEXPAND | wxALL, 5);
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(DefaultShippingHelp());
        event.Skip();
    });
    auto *calculationRow = new wxBoxSizer(wxHORIZONTAL);
    calculationRow->Add(Label(panel, "Shipping Calculations:", nullptr), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    calculation = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxSize(130, -1));
    calculationRow->Add(calculation);
    column->Add(calculationRow, 0, wxALL, 5);
    wxStaticText *note = Label(panel,
                               "Your shipping costs can be calculated based on a combination of weight, destination, "
                               "and shipping method, or you can manually enter your shipping rates.",
                               nullptr);
    note->Wrap(CShopSettings::kWidth - 20);
    column->Add(note, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    CreateDefaultArea(panel, column);
    CreateWeightArea(panel, column);

    calculation->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        OnCalculationSelected();
        event.Skip();
    });
}

// Builds the area for manual rates: the default charges on top, the extra options below. The type
// lists stay empty until SetUp fills them.
void ShippingPage::CreateDefaultArea(wxWindow *panel, wxSizer *column)
{
    defaultArea = Area(panel);
    column->Add(defaultArea, 0, wxEXPAND | wxALL, 5);
    wxSizer *area = defaultArea->GetSizer();
    wxBitmapButton *help = nullptr;
    // MakeHeading puts the new help button into the pointer, which the second heading below uses
    // again. Each Bind therefore has to come before the next MakeHeading, or both handlers would
    // land on the same button.
    area->Add(MakeHeading(defaultArea, _("Default Shipping"), &help, m_dialog, m_relabels, "Default Shipping"), 0,
              wxEXPAND | wxALL, 5);
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(DefaultShippingHelp());
        event.Skip();
    });
    // Four columns, with gaps of 3 between rows and 5 between columns. The sizer fills row by row,
    // so adding four labels and then four fields puts each label above its field; the two lists
    // must keep the same order.
    auto *charges = new wxFlexGridSizer(4, 3, 5);
    for (const char *text : {"Description:", "Minimum Charge:", "Shipping Per Product:", "Handling Per Product:"})
        charges->Add(Label(defaultArea, text, &m_relabels));
    defaultDescription = new CCustomTextCtrlThreeClick(defaultArea, wxID_ANY, wxString(), wxSize(160, -1));
    defaultDescription->SetMaxLength(kNameLimit);
    minimumCharge = MoneyField(defaultArea, 100);
    shippingPerProduct = MoneyField(defaultArea, 100);
    handlingPerProduct = MoneyField(defaultArea, 100);
    // The fields are of different classes, and a braced list in a loop needs a single type, hence
    // the casts to wxWindow.
    for (wxWindow *field : {static_cast<wxWindow *>(defaultDescription), static_cast<wxWindow *>(minimumCharge),
                            static_cast<wxWindow *>(shippingPerProduct), static_cast<wxWindow *>(handlingPerProduct)})
        charges->Add(field);
    area->Add(charges, 0, wxALL, 5);
    m_defaultNote = new wxStaticText(defaultArea, wxID_ANY,
                                     _("Your default shipping costs as a fixed amount applied to the entire cart "
                                       "and/or as shipping/handling per product."));
    m_defaultNote->Wrap(CShopSettings::kWidth - 30);
    area->Add(m_defaultNote, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

    area->Add(MakeHeading(defaultArea, _("Shipping Options"), &help, m_dialog, m_relabels, "Shipping Options"), 0,
              wxEXPAND | wxALL, 5);
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(ShippingOptionsHelp());
        event.Skip();
    });
    // Three columns: the labels make the first row, and each pass of the loop below adds one
    // option's description, amount and type as the next row.
    auto *options = new wxFlexGridSizer(3, 3, 5);
    for (const char *text : {"Description:", "Amount:", "How to Apply Shipping:"})
        options->Add(Label(defaultArea, text, &m_relabels));
    for (int i = 0; i < kOptions; ++i) {
        optionDescriptions[i] = new CCustomTextCtrlThreeClick(defaultArea, wxID_ANY, wxString(), wxSize(160, -1));
        optionDescriptions[i]->SetMaxLength(kNameLimit);
        optionAmounts[i] = MoneyField(defaultArea, i == 0 ? 100 : 85);
        // As wide as the longest way to apply, so that every choice shows whole.
        optionTypes[i] = new wxChoice(defaultArea, wxID_ANY);
        options->Add(optionDescriptions[i]);
        options->Add(optionAmounts[i]);
        options->Add(optionTypes[i]);
        // One handler serves every option, since the rule it applies looks at all the descriptions
        // together. Skip is needed on focus events, because the native control does its own work
        // when it loses the focus.
        optionDescriptions[i]->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent &event) {
            OnOptionDescriptionLeft();
            event.Skip();
        });
    }
    area->Add(options, 0, wxALL, 5);
    requireOption = new wxCheckBox(defaultArea, wxID_ANY, _("Require customers to select a shipping option upon checkout"));
    area->Add(requireOption, 0, wxALL, 5);

    defaultDescription->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent &event) {
        OnDefaultDescriptionLeft();
        event.Skip();
    });
    requireOption->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &event) {
        OnRequireOptionClicked();
        event.Skip();
    });
}

void ShippingPage::CreateWeightArea(wxWindow *panel, wxSizer *column)
{
    weightArea = Area(panel);
    column->Add(weightArea, 0, wxEXPAND | wxALL, 5);
    wxSizer *area = weightArea->GetSizer();
    // This list is dropped when the function ends, so Relabel does not reach the heading.
    std::vector<std::pair<wxStaticText *, const char *>> kept;
    wxBitmapButton *help = nullptr;
    area->Add(MakeHeading(weightArea, _("Weight-Based Shipping"), &help, m_dialog, kept, "Weight-Based Shipping"), 0,
              wxEXPAND | wxALL, 5);
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        m_dialog.ShowHelp(WeightShippingHelp());
        event.Skip();
    });
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Label(weightArea, "Shipping Method:", nullptr), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // As wide as the longest method's name.
    methods = new wxChoice(weightArea, wxID_ANY);
    row->Add(methods, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    addMethod = m_dialog.MakeSkinButton(weightArea, "More.png", true);
    deleteMethod = m_dialog.MakeSkinButton(weightArea, "Minus.png", true);
    editMethod = m_dialog.MakeArchiveButton(weightArea, "StaticImages/RenameGroup.png", true);
    addMethod->SetToolTip(_("Add Shipping Method"));
    deleteMethod->SetToolTip(_("Delete Shipping Method"));
    editMethod->SetToolTip(_("Edit Shipping Method "));
    for (wxBitmapButton *button : {addMethod, deleteMethod, editMethod})
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    area->Add(row, 0, wxALL, 5);
    // Holds the place for the grid, which SetUp creates as a child of this panel and adds to its
    // sizer.
    m_gridPanel = new wxPanel(weightArea, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    m_gridPanel->SetBackgroundColour(*wxWHITE);
    m_gridPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
    area->Add(m_gridPanel, 0, wxEXPAND | wxALL, 5);

    // wxChoice sends this event only when the user picks an entry. Code that calls SetSelection
    // has to rebuild the grid itself, as the add, delete and rename handlers do.
    methods->Bind(wxEVT_CHOICE, [this](wxCommandEvent &event) {
        OnMethodSelected();
        event.Skip();
    });
    addMethod->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        OnAddMethod();
        event.Skip();
    });
    deleteMethod->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        OnDeleteMethod();
        event.Skip();
    });
    editMethod->Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
        OnEditMethod();
        event.Skip();
    });
}

// Fills the list of every option in the current language and keeps the choice by its position. On
// the first call nothing is chosen, GetSelection gives -1 and the first entry is taken. The
// position is also the type that Save stores, so changing the order of kTypes would change the
// meaning of stored records.
void ShippingPage::FillTypeLists()
{
    for (wxChoice *types : optionTypes) {
        const int chosen = types->GetSelection();
        types->Clear();
        // Each text goes through Format, which turns the doubled percent sign of the last entry
        // into a single one. A translation has to double its percent signs as well.
        for (const char *text : kTypes)
            types->Append(wxString::Format(wxGetTranslation(text)));
        types->SetSelection(std::max(chosen, 0));
    }
}

// The order is fixed: Fill and Save use position 0 for manual rates and 1 for weight, the same
// values as the record's weightmanual.
void ShippingPage::FillCalculationList()
{
    const int chosen = calculation->GetSelection();
    calculation->Clear();
    calculation->Append(_("Manual"));
    calculation->Append(_("Weight"));
    calculation->SetSelection(std::max(chosen, 0));
}

// Call it once, after CreateControls: it creates the grid and adds it to the panel, so a second
// call would add a second grid.
bool ShippingPage::SetUp()
{
    wxUniChar decimal = InterfaceDecimalCharacter();
    for (int i = 0; i < kOptions; ++i) {
        optionAmounts[i]->SetDecimalCharacter(decimal);
        optionAmounts[i]->SetMaxValue(kMaxMoney);
    }
    for (CCustomTextCtrl *field : {minimumCharge, shippingPerProduct, handlingPerProduct}) {
        field->SetDecimalCharacter(decimal);
        field->SetMaxValue(kMaxMoney);
    }
    FillTypeLists();
    FillCalculationList();
    grid = new WeightShipGrid(m_gridPanel, "WeightShipGrid");
    wxBitmap copy, cut, paste;
    m_dialog.SkinPicture("page_copy.png", copy);
    m_dialog.SkinPicture("cut_red.png", cut);
    m_dialog.SkinPicture("page_paste.png", paste);
    grid->CreatePopupMenu(copy, cut, paste);
    grid->SetMinSize(wxSize(565, 200));
    grid->SetSize(wxSize(565, 200));
    m_gridPanel->GetSizer()->Add(grid, 1, wxEXPAND);
    // Both areas are visible after they are created; this hides the weight area until Fill knows
    // which one the record wants.
    ShowArea(false);
    return true;
}

// Shows exactly one of the two areas. It returns early only if both are already in the wanted
// state. After creation both are shown, so ShowArea(false) finds the weight area visible, goes on
// and hides it.
void ShippingPage::ShowArea(bool weight)
{
    if (weightArea->IsShown() == weight && defaultArea->IsShown() != weight)
        return;
    defaultArea->Show(!weight);
    weightArea->Show(weight);
    // The parent holds both areas, so its layout closes the gap left by the hidden one.
    defaultArea->GetParent()->Layout();
}

// Shows the record on the page. The texts are set with ChangeValue, which sends no change event,
// so filling does not look like typing.
bool ShippingPage::Fill(const ShopSettingsRecord &record)
{
    calculation->SetSelection(record.weightmanual != 0 ? 1 : 0);
    ShowArea(record.weightmanual != 0);
    // A record with fewer extra options shows the missing ones empty.
    for (int i = 0; i < kOptions; ++i) {
        const ExtraShippingMethod option =
            size_t(i) < record.extrashippings.size() ? record.extrashippings[i] : ExtraShippingMethod();
        optionDescriptions[i]->ChangeValue(option.description);
        optionAmounts[i]->ChangeValue(FormatMoney(option.amount));
        // A stored type outside the list shows as the first entry. With five entries, types 0 to 4
        // are kept, while -1 or 5 becomes 0.
        optionTypes[i]->SetSelection(option.type >= 0 && unsigned(option.type) < optionTypes[i]->GetCount() ? option.type
                                                                                                           : 0);
    }
    defaultDescription->ChangeValue(record.defaultname.empty() ? NormalShipping() : record.defaultname);
    // Has to follow the line above, since it reads the field and not the record.
    NoteDefaultName();
    minimumCharge->ChangeValue(FormatMoney(record.defaultshipamount));
    shippingPerProduct->ChangeValue(FormatMoney(record.defaultshipprod));
    handlingPerProduct->ChangeValue(FormatMoney(record.defaulthandprod));
    requireOption->SetValue(record.forceshipping);

    m_dialog.Snapshot().TakeShipping(record);
    // The comparison of the names counts their order too. A method added or renamed on the page
    // stands last in the list, so the same names in another order also cause a rebuild.
    wxArrayString names;
    for (const auto &entry : record.weightranges)
        names.push_back(entry.first);
    // The list is rebuilt only when the methods differ from what it shows.
    if (names != methods->GetStrings())
        methods->Set(names);
    // The only remaining method can't be deleted.
    EnableDelete(methods->GetCount() != 1);
    // Set drops the selection, and RebuildGrid takes its method from it, so the first method is
    // chosen before the grid is built.
    methods->SetSelection(methods->IsEmpty() ? wxNOT_FOUND : 0);
    RebuildGrid();
    return true;
}

// Copies the calculation, the options and the default charges into the record. The shipping
// methods are not written here, because their changes went to the project when they were made.
bool ShippingPage::Save(ShopSettingsRecord &record)
{
    record.weightmanual = std::max(calculation->GetSelection(), 0);
    // The record only ever grows here. If it holds more options than the page shows, the surplus
    // ones stay untouched.
    if (record.extrashippings.size() < size_t(kOptions))
        record.extrashippings.resize(kOptions);
    for (int i = 0; i < kOptions; ++i) {
        ExtraShippingMethod &option = record.extrashippings[i];
        option.description = optionDescriptions[i]->GetValue();
        option.amount = ParseMoneyText(optionAmounts[i]->GetValue());
        // A list without a selection gives -1, which is stored as 0, the first type.
        option.type = std::max(optionTypes[i]->GetSelection(), 0);
    }
    const wxString description = defaultDescription->GetValue();
    // An empty description is not stored; the normal name takes its place in the record, while the
    // field itself stays empty.
    record.defaultname = description.empty() ? NormalShipping() : description;
    NoteDefaultName();
    record.defaultshipamount = ParseMoneyText(minimumCharge->GetValue());
    record.defaultshipprod = ParseMoneyText(shippingPerProduct->GetValue());
    record.defaulthandprod = ParseMoneyText(handlingPerProduct->GetValue());
    record.forceshipping = requireOption->IsChecked();
    return true;
}

// Puts the page into the current language. Whether the default description is translated depends
// on m_defaultName, which was set while the old language was still in use; comparing the texts now
// would no longer find them equal.
bool ShippingPage::Relabel()
{
    m_dialog.SetPageLabel(CShopSettings::PageShipping, _("Shipping"));
    for (const auto &[text, source] : m_relabels)
        text->SetLabel(wxGetTranslation(source));
    m_defaultNote->SetLabel(
        _("Your default shipping costs as fixed amount to apply in the cart and default setting per product."));
    // Wrap puts line breaks into the label once, so a new text has to be wrapped again.
    m_defaultNote->Wrap(CShopSettings::kWidth - 30);
    requireOption->SetLabel(_("Require customers to select a shipping option upon checkout"));
    // Only the field follows the language; the settings take it when the dialog is saved.
    if (m_defaultName)
        defaultDescription->SetValue(NormalShipping());
    // Both fill functions keep the chosen positions, so a change of language does not alter a
    // setting.
    FillTypeLists();
    FillCalculationList();
    return true;
}

// Remembers whether the description is the standard one in the current language. It must be called
// after each change to the field and before the language changes. With "Normal Shipping" in an
// English field the flag is true and Relabel replaces the text; with "Courier" it is false and the
// text stays.
void ShippingPage::NoteDefaultName()
{
    m_defaultName = defaultDescription->GetValue() == NormalShipping();
}

void ShippingPage::SetDefaultDescriptionToNormal()
{
    defaultDescription->SetValue(NormalShipping());
    m_defaultName = true;
}

// True only if no extra option has a description, so customers would have nothing to choose from.
bool ShippingPage::AllOptionDescriptionsEmpty() const
{
    return std::all_of(optionDescriptions.begin(), optionDescriptions.end(),
                       [](const CCustomTextCtrlThreeClick *field) { return field->GetValue().empty(); });
}

// An emptied description gets the normal name back, unless customers must choose an option; then
// the field may stay empty.
void ShippingPage::OnDefaultDescriptionLeft()
{
    if (defaultDescription->GetValue().empty() && !requireOption->IsChecked())
        SetDefaultDescriptionToNormal();
    NoteDefaultName();
}

// Keeps two rules when an option's description loses the focus. If an option is required, at least
// one must have a description, so the first gets a standard name. If none is required, the default
// description must not be empty.
void ShippingPage::OnOptionDescriptionLeft()
{
    if (requireOption->IsChecked() && AllOptionDescriptionsEmpty())
        optionDescriptions[0]->SetValue(_("Default Shipping Option"));
    if (!requireOption->IsChecked() && defaultDescription->GetValue().empty())
        SetDefaultDescriptionToNormal();
    NoteDefaultName();
}

// Ticking the box names the first option if it is empty, even when another option has a
// description. The second branch can only apply with the box unticked: if it is ticked and the
// first description has text, the descriptions are not all empty.
void ShippingPage::OnRequireOptionClicked()
{
    if (requireOption->IsChecked() && optionDescriptions[0]->GetValue().empty())
        optionDescriptions[0]->SetValue(_("Default Shipping Option"));
    else if (AllOptionDescriptionsEmpty())
        SetDefaultDescriptionToNormal();
    NoteDefaultName();
}

// Runs only when the user makes the choice. Fill switches the areas through ShowArea directly, so
// opening a record for weight-based shipping does not bring up the warning.
void ShippingPage::OnCalculationSelected()
{
    const bool weight = calculation->GetSelection() > 0;
    m_dialog.Freeze();
    ShowArea(weight);
    if (weight) {
        WarningDialog warning(&m_dialog, wxID_ANY, _("Warning"), wxSize(-1, 500));
        SetUpPrompt(warning, "info_32.png", false);
        warning.SetBackgroundColour(*wxWHITE);
        warning.SetMessage(_("Any products you want to apply weight-based shipping to must use the default weight "
                             "unit. To set the default weight unit, go to the Your Shop tab > General subtab."),
                           550);
        // The dialog is thawed while the warning is open, so it can repaint behind it. Freeze and
        // Thaw are counted, so the second Freeze is needed to match the Thaw at the end.
        m_dialog.Thaw();
        warning.ShowModal();
        m_dialog.Freeze();
    }
    // The height is fitted only now, when the area to be shown is the visible one.
    m_dialog.FitKeepingRow();
    m_dialog.Thaw();
    m_dialog.Refresh();
}

void ShippingPage::EnableDelete(bool enable)
{
    deleteMethod->Enable(enable);
    wxBitmap picture;
    // If the picture can't be had, the button keeps the one it has.
    if (m_dialog.SkinPicture(enable ? "Minus.png" : "MinusGrey", picture))
        deleteMethod->SetBitmap(picture);
}

// Draws the grid for the chosen method and remembers the method, ranges and locations it was drawn
// from, which RefreshGrid compares later. The selection in the list must be right before the call.
void ShippingPage::RebuildGrid()
{
    m_builtMethod = methods->GetStringSelection();
    ProjectManager *project = m_dialog.Project();
    // Emptied first, so that no range of the former method can linger if the project gives none
    // for this one.
    m_builtRanges.clear();
    project->GetRangeForMethod(m_builtMethod, m_builtRanges);
    m_builtLocations = project->GetLocations();
    grid->RefreshGrid(m_builtMethod);
}

// Rebuilds the grid only if the method, its ranges or the locations differ from those of the last
// build. Adding a range to the shown method causes a rebuild; a change of prices alone does not.
void ShippingPage::RefreshGrid()
{
    ProjectManager *project = m_dialog.Project();
    std::vector<FixedDecimal> ranges;
    project->GetRangeForMethod(methods->GetStringSelection(), ranges);
    if (methods->GetStringSelection() != m_builtMethod || ranges != m_builtRanges ||
        project->GetLocations() != m_builtLocations)
        RebuildGrid();
}

void ShippingPage::OnMethodSelected()
{
    RebuildGrid();
}

// Returns an empty string both for Cancel and for an empty entry, and the callers then change
// nothing.
wxString ShippingPage::AskMethodName(const wxString &caption, const wxString &prompt, const wxString &name)
{
    wxTextEntryDialog entry(&m_dialog, prompt, caption, name, wxOK | wxCANCEL | wxCENTRE);
    if (entry.ShowModal() != wxID_OK)
        return wxString();
    // Cut before the callers check the name. Otherwise two long names that differ only beyond the
    // limit would pass the check and then become the same.
    return entry.GetValue().Left(kNameLimit);
}

// Tells whether a method may take this name, and shows the refusal itself, so the caller just
// stops. The comparison minds upper and lower case: "Standard" and "standard" are two methods.
// When renaming, the method's own name is passed as the exception, so leaving it unchanged is
// allowed.
bool ShippingPage::NameIsFree(const wxString &name, const wxString &except)
{
    if (name == except || methods->FindString(name, true) == wxNOT_FOUND)
        return true;
    WarningDialog refusal(&m_dialog, wxID_ANY, _("Warning"));
    SetUpPrompt(refusal, "alert_32.png", false);
    refusal.SetMessage(wxString::Format(_("There is already a shipping method named \"%s\". Please choose another "
                                          "name."),
                                        name),
                       350);
    refusal.ShowModal();
    return false;
}

void ShippingPage::OnAddMethod()
{
    const wxString name =
        AskMethodName(_("Add Shipping Method"), _("Enter a name for the new shipping method."), wxString());
    if (name.empty() || !NameIsFree(name, wxString()))
        return;
    // The project must know the method before RebuildGrid asks for its ranges.
    m_dialog.Project()->SetNewMethod(name);
    methods->Append(name);
    EnableDelete(methods->GetCount() != 1);
    // Append puts the name last in this unsorted list, so the last position is the new method.
    methods->SetSelection(methods->GetCount() - 1);
    RebuildGrid();
}

void ShippingPage::OnDeleteMethod()
{
    WarningDialog question(&m_dialog, 10000, _("Warning"), wxSize(-1, 500));
    SetUpPrompt(question, "alert_32.png", true);
    question.SetMessage(_("This will remove the current shipping method.\nAre you sure you want to continue?"));
    if (question.ShowModal() != wxYES)
        return;
    // Read before the list changes, since deleting the entry also loses the selection.
    const wxString name = methods->GetStringSelection();
    ProjectManager *project = m_dialog.Project();
    project->DeleteWeightMethod(name);
    const int index = methods->FindString(name, true);
    if (index == wxNOT_FOUND)
        return;
    methods->Delete(index);
    methods->SetSelection(methods->IsEmpty() ? wxNOT_FOUND : 0);
    RebuildGrid();
    // The count comes from the project. If it can't be read, it is taken as 1 and the delete
    // button goes off. Deleting one of two methods also leaves 1, with the same effect.
    int count = 1;
    if (project->GetNumberOfMethods(count) != 0)
        count = 1;
    EnableDelete(count != 1);
}

// The project keeps ranges and prices by method name, so renaming means moving both entries to a
// new key. Renaming "Standard" to "Ground" takes out the entries of "Standard", stores them under
// "Ground" and hands the complete tables back.
void ShippingPage::OnEditMethod()
{
    const wxString old = methods->GetStringSelection();
    if (old.empty())
        return;
    const wxString name =
        AskMethodName(_("Edit Shipping Method"), _("Edit the name of the current shipping method."), old);
    if (name.empty() || !NameIsFree(name, old))
        return;
    ProjectManager *project = m_dialog.Project();
    ProjectManager::WeightPrices prices;
    ProjectManager::WeightRanges ranges;
    project->GetWeightShippingData(prices, ranges);
    std::vector<FixedDecimal> oldRanges;
    std::map<wxString, std::vector<FixedDecimal>> oldPrices;
    // The values are moved out before the entry is erased, because erasing destroys them.
    if (auto found = ranges.find(old); found != ranges.end()) {
        oldRanges = std::move(found->second);
        ranges.erase(found);
    }
    if (auto found = prices.find(old); found != prices.end()) {
        oldPrices = std::move(found->second);
        prices.erase(found);
    }
    // Has to come after both erasures: if the name was left unchanged, erasing afterwards would
    // remove the entries just stored. NameIsFree has already refused the name of another listed
    // method, whose data would be overwritten here. A method without ranges or prices gets empty
    // entries.
    ranges[name] = std::move(oldRanges);
    prices[name] = std::move(oldPrices);
    project->SetWeightShippingData(prices, ranges);
    // The renamed method moves to the end of the list, even if its name stayed the same, and is
    // selected there for RebuildGrid.
    methods->Delete(methods->FindString(old, true));
    methods->Append(name);
    methods->SetSelection(methods->GetCount() - 1);
    RebuildGrid();
}
