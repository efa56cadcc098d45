// The product properties note book of the products splitter: " Basic Info ", " More Options "
// and " SEO", each a scrolled page of group boxes holding the fields of the selected product.
#include "mainwindow/CInterfaz.h"

#include "catalogue/ProductManager.h"
#include "mainwindow/LayoutHelpers.h"
#include "mainwindow/MainWindowIds.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/NoSashSplitterWindow.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

using namespace LayoutHelpers;

namespace {
// Window style that has a control receive Tab, Enter and the arrow keys as key events itself,
// where its panel would otherwise use them up for navigation.
const long kEveryKey = wxWANTS_CHARS;

// A group box with its text in Tahoma 8, and the column sizer of its contents.
wxStaticBoxSizer *Group(wxWindow *page, const wxString &text, wxStaticBox **box = nullptr)
{
    // The fields of a group are made as children of the page, not of this box, so box and fields
    // are siblings: disabling the box alone leaves its fields enabled.
    auto *staticBox = new wxStaticBox(page, wxID_STATIC, wxGetTranslation(text));
    staticBox->SetFont(Tahoma(8));
    // Written only when the caller asks for it; of the groups below, only Inventory does. The
    // others are reached through their sizer.
    if (box)
        *box = staticBox;
    return new wxStaticBoxSizer(staticBox, wxVERTICAL);
}

wxStaticText *Label8(wxWindow *parent, const wxString &text, bool bold = false)
{
    // The English caption is itself the key of the translation, looked up at run time. Blanks and
    // colons belong to the key, so " Labels " and "Labels" are two different entries; a key with
    // no translation comes back unchanged.
    auto *label = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(text));
    label->SetFont(Tahoma(8, bold));
    return label;
}

wxCheckBox *Box(wxWindow *parent, int id, const wxString &label, const wxSize &size = wxDefaultSize,
                bool tahoma = false, long style = kEveryKey)
{
    // An empty label skips the lookup: in gettext catalogues the empty key belongs to the header
    // entry, whose text must not turn up as a caption.
    auto *box = new wxCheckBox(parent, id, label.empty() ? wxString() : wxGetTranslation(label), wxDefaultPosition,
                               size, style);
    // Without this the box keeps the font it takes from its page, which on the basic page is bold.
    if (tahoma)
        box->SetFont(Tahoma(8));
    return box;
}

// One row of the pricing and charges grids: a spacer, the label right-aligned and the field.
void AddGridRow(wxFlexGridSizer *grid, wxWindow *label, wxWindow *field, const wxSize &spacer = wxSize(5, 5))
{
    // Adds exactly three cells, since the grids have three columns and fill row by row. One cell
    // more or less here would shift every later row sideways.
    grid->Add(spacer.x, spacer.y);
    grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
}

void AddPage(CCustomNoteBook *book, wxScrolledWindow *page, const wxString &text)
{
    // Fit measures what the page holds at this moment, so a page built at once must have all its
    // groups in place before it is passed here.
    page->Fit();
    book->AddPage(page, wxGetTranslation(text));
}
}

void CInterfaz::BuildPropertiesBook()
{
    m_frame.propertiesNoteBook = new CCustomNoteBook(m_frame.productsSplitter, MainWindowId::PropertiesNoteBook,
                                                     "notebook");
    m_frame.propertiesNoteBook->SetFont(Tahoma(8));
    // The pages are added in the order of these steps: basic fields first, then the options page,
    // then SEO. The book has to exist before them because it is the parent of each page.
    BuildBasicInfoPage();
    // Hidden behind " Basic Info " at start: its contents are made before it is first shown.
    m_properties.moreOptions = ScrolledPage(m_frame.propertiesNoteBook, MainWindowId::MoreOptionsPage,
                                            wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    AddPage(m_frame.propertiesNoteBook, m_properties.moreOptions, " More Options ");
    // Compares the page because the other two are complete from the start. Until the options page
    // has been made, its members in m_properties (weight, sku, stock and so on) have no controls
    // behind them, so code that uses them must see to it that the page is made first.
    m_frame.propertiesNoteBook->SetBeforeShowing([this](wxWindow *page) {
        if (page == m_properties.moreOptions)
            MakeMoreOptionsPage();
    });
    BuildSeoPage();
}

// Builds the page from top to bottom as one column of four groups, each stretched to the page's
// width. Each control's pointer is stored in m_properties as it is made, which is how
// SetProductProperties reaches it later. The page joins the book only in the last step, when its
// full size can be measured.
void CInterfaz::BuildBasicInfoPage()
{
    PropertiesControls &p = m_properties;
    const long pageStyle = wxHSCROLL | wxVSCROLL | wxBORDER_NONE;
    p.basicInfo = ScrolledPage(m_frame.propertiesNoteBook, MainWindowId::BasicInfoPage, pageStyle);
    wxWindow *page = p.basicInfo;
    // Must come before the children are made: a control without a font of its own, such as the
    // Your Price field, takes its parent's font on creation and so turns out bold. Label8 sets its
    // own font and is not affected.
    page->SetFont(Tahoma(8, true));
    auto *column = new wxBoxSizer(wxVERTICAL);
    // From here the page owns the column, and the column owns each group sizer added to it. The
    // sizer pointers kept in m_properties are therefore borrowed and must not be deleted.
    page->SetSizer(column);
    column->Add(5, 2);

    wxStaticBoxSizer *labels = Group(page, " Labels ");
    p.labelsSizer = labels;
    p.titleLabel = Label8(page, "Title:");
    labels->Add(p.titleLabel);
    // A width of -1 leaves the width to the sizer, which stretches the field because it is added
    // with wxEXPAND. The height stays at 22, since the proportion is 0.
    p.title = Field(page, MainWindowId::Title, wxSize(-1, 22), wxTE_PROCESS_ENTER | wxTE_RICH, false);
    labels->Add(p.title, 0, wxEXPAND);
    // The starting "50" is the count for an empty title and has to match the limit that
    // RefreshTitleRemaining passes on; change the two together.
    AddCounterRow(labels, page, wxID_STATIC, wxID_STATIC, "50", &p.titleRemaining, &p.titleCount);
    labels->Add(5, 0);
    p.shortDescriptionLabel = Label8(page, "Short Description:");
    labels->Add(p.shortDescriptionLabel);
    p.shortDescription = Field(page, MainWindowId::ShortDescription, wxSize(-1, 44), wxTE_RICH | wxTE_MULTILINE, false);
    labels->Add(p.shortDescription, 0, wxEXPAND);
    // Likewise tied to the 75 in RefreshDescriptionRemaining.
    AddCounterRow(labels, page, wxID_STATIC, wxID_STATIC, "75", &p.shortDescriptionRemaining,
                  &p.shortDescriptionCount);
    column->Add(labels, 0, wxEXPAND | wxALL, 5);
    column->Add(5, 0);

    const long amount = wxTE_PROCESS_ENTER | wxTE_RIGHT;
    const wxSize amountSize(83, 20);
    wxStaticBoxSizer *pricing = Group(page, " Pricing ");
    p.pricingSizer = pricing;
    // Four rows of three cells, filled by the four AddGridRow calls below. With both counts fixed,
    // wxWidgets raises an assertion on a thirteenth item, so a fifth row needs the 4 raised as
    // well.
    auto *prices = new wxFlexGridSizer(4, 3, 0, 0);
    p.retailPriceLabel = Label8(page, "Retail Price:");
    p.retailPrice = Field(page, MainWindowId::RetailPrice, amountSize, amount, true);
    AddGridRow(prices, p.retailPriceLabel, p.retailPrice);
    p.discountLabel = Label8(page, "Discount:");
    p.discount = Field(page, MainWindowId::Discount, amountSize, amount, true);
    AddGridRow(prices, p.discountLabel, p.discount);
    // The caption is a label of its own and the check box has none, so that the caption lines up
    // with the other labels and the box with the fields.
    p.asPercentLabel = Label8(page, "Apply as % :");
    // Check boxes at the toolkit's own height: a lower one is squeezed below its minimum.
    p.asPercent = Box(page, MainWindowId::DiscountAsPercent, "", wxDefaultSize, true);
    AddGridRow(prices, p.asPercentLabel, p.asPercent);
    p.yourPriceLabel = Label8(page, "Your Price:", true);
    // Read-only: the amount is put in by SetProductProperties and SetYourPriceText, not typed. It
    // is a plain wxTextCtrl, with no font set here.
    p.yourPrice = new wxTextCtrl(page, MainWindowId::YourPrice, wxEmptyString, wxDefaultPosition, amountSize,
                                 amount | wxTE_READONLY);
    AddGridRow(prices, p.yourPriceLabel, p.yourPrice);
    pricing->Add(prices);
    column->Add(pricing, 0, wxEXPAND | wxALL, 5);
    column->Add(5, 0);

    wxStaticBoxSizer *charges = Group(page, " Optional Charges ");
    p.chargesSizer = charges;
    auto *chargeGrid = new wxFlexGridSizer(4, 3, 0, 0);
    // The list starts empty and FillTaxCategories adds the entries. Being read-only, the combo box
    // can show nothing but one of its entries, so a product's tax is shown by selecting an index.
    p.taxLabel = Label8(page, "Tax (%):");
    // As wide as its longest tax category, so that the chosen one shows whole.
    p.tax = new wxComboBox(page, MainWindowId::TaxCategory, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                           nullptr, wxCB_READONLY | kEveryKey);
    AddGridRow(chargeGrid, p.taxLabel, p.tax);
    p.shippingLabel = Label8(page, "Shipping:");
    p.shipping = Field(page, MainWindowId::Shipping, amountSize, amount, true);
    AddGridRow(chargeGrid, p.shippingLabel, p.shipping);
    p.handlingLabel = Label8(page, "Handling:");
    p.handling = Field(page, MainWindowId::Handling, amountSize, amount, true);
    AddGridRow(chargeGrid, p.handlingLabel, p.handling);
    p.defaultShippingLabel = Label8(page, "Apply Default:");
    p.defaultShipping = Box(page, MainWindowId::DefaultShipping, "", wxDefaultSize, true);
    AddGridRow(chargeGrid, p.defaultShippingLabel, p.defaultShipping);
    charges->Add(chargeGrid);
    // The one-pixel spacer takes the first column and the note the second, which sets the note in
    // from the edge; the second row stays empty.
    auto *noteGrid = new wxFlexGridSizer(2, 2, 0, 0);
    noteGrid->Add(1, 5);
    p.chargesNote = SmallLabel(page, "Note: Amounts shown only on checkout page");
    noteGrid->Add(p.chargesNote);
    charges->Add(noteGrid);
    column->Add(charges, 0, wxEXPAND | wxALL, 5);
    column->Add(5, 0);

    wxStaticBoxSizer *flags = Group(page, " Product Flags ");
    p.flagsSizer = flags;
    flags->Add(5, 5);
    // Lays out one flag as 15 pixels, picture, 15 pixels, check box, and stores both new controls
    // through the pointers it is given. The bitmap starts out null, so there is no picture to see
    // until one is set.
    auto flagRow = [&](wxStaticBitmap **picture, wxCheckBox **box, int id, const wxString &label) {
        auto *row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(15, 5);
        *picture = new wxStaticBitmap(page, wxID_STATIC, wxNullBitmap);
        row->Add(*picture);
        row->Add(15, 5);
        *box = Box(page, id, label, wxDefaultSize, true);
        row->Add(*box);
        flags->Add(row);
    };
    flagRow(&p.featuredPicture, &p.feature, MainWindowId::FeatureBox, "Feature product");
    flagRow(&p.publishPicture, &p.publish, MainWindowId::PublishBox, " Publish product");
    flags->Add(5, 5);
    column->Add(flags, 0, wxEXPAND | wxALL, 5);
    // Kept last, because AddPage fits the page to the groups added above.
    AddPage(m_frame.propertiesNoteBook, p.basicInfo, " Basic Info ");
}

// Fills a page that is already in the book, so unlike the other two builders it neither creates
// nor adds it. It must run once per page: a second run would lay a second set of controls over the
// first and leave m_properties pointing at the new ones.
void CInterfaz::BuildMoreOptionsPage()
{
    PropertiesControls &p = m_properties;
    wxWindow *page = p.moreOptions;
    auto *column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);

    wxStaticBoxSizer *weight = Group(page, " Weight ");
    p.weightSizer = weight;
    auto *weightRow = new wxBoxSizer(wxHORIZONTAL);
    p.weightLabel = Label8(page, "Weight:");
    weightRow->Add(p.weightLabel, 0, wxALIGN_CENTER_VERTICAL);
    p.weight = new CCustomNumericalTextCtrl(page, MainWindowId::Weight, FixedDecimal(0, 3), 9999999, 13,
                                            wxSize(71, 21), wxTE_PROCESS_ENTER);
    p.weight->SetFont(Tahoma(8, true));
    weightRow->Add(p.weight, 0, wxALIGN_CENTER_VERTICAL);
    // At the toolkit's own size: a lower box cuts its unit off.
    p.weightUnit = new wxChoice(page, MainWindowId::WeightUnit, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                kEveryKey);
    weightRow->Add(p.weightUnit, 0, wxALIGN_CENTER_VERTICAL);
    weight->Add(weightRow);
    p.showWeight = Box(page, MainWindowId::ShowWeight, "Show weight on product page");
    weight->Add(p.showWeight);
    column->Add(weight, 0, wxEXPAND | wxALL, 5);
    column->Add(5, 2);

    wxStaticBoxSizer *fields = Group(page, " Optional Fields ");
    p.optionalFieldsSizer = fields;
    auto *fieldColumn = new wxBoxSizer(wxVERTICAL);
    auto *choiceRow = new wxBoxSizer(wxHORIZONTAL);
    // Made without entries; the width is fixed at 163 so that long field names do not push the
    // three small buttons after it aside.
    p.optionalField = new wxChoice(page, MainWindowId::OptionalField, wxDefaultPosition, wxSize(163, -1), 0, nullptr,
                                   kEveryKey);
    choiceRow->Add(p.optionalField, 0, wxALIGN_CENTER_VERTICAL);
    p.addField = Button16(page, "Add Optional Field Name");
    p.deleteField = Button16(page, "Delete Optional Field Name");
    p.editField = Button16(page, "Edit Optional Field Name", true);
    for (wxStaticBitmap *button : {p.addField, p.deleteField, p.editField})
        choiceRow->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    fieldColumn->Add(choiceRow);
    // Only the empty frame is made here. wxTAB_TRAVERSAL lets Tab move among the controls that are
    // put into it later.
    p.optionsPanel = new wxPanel(page, MainWindowId::OptionsPanel, wxDefaultPosition, wxSize(225, 122),
                                 wxBORDER_THEME | wxTAB_TRAVERSAL, "PanelOptionsGrid");
    p.optionsPanel->SetBackgroundColour(*wxWHITE);
    fieldColumn->Add(p.optionsPanel);
    auto *sharingRow = new wxBoxSizer(wxHORIZONTAL);
    p.sharing = Box(page, MainWindowId::OptionSharing, "Enable optional field sharing");
    // Proportion 1 gives the box all the spare width, which pushes the two arrows to the right
    // edge. That works only because the row itself is added with wxEXPAND below.
    sharingRow->Add(p.sharing, 1);
    p.optionUp = Button16(page, "Move Up");
    p.optionDown = Button16(page, "Move Down");
    sharingRow->Add(p.optionUp);
    sharingRow->Add(p.optionDown);
    fieldColumn->Add(sharingRow, 0, wxEXPAND);
    p.requireOption = Box(page, MainWindowId::RequireOption, "Require user to choose an option");
    fieldColumn->Add(p.requireOption);
    // Without wxEXPAND the column keeps its natural width and sits at the right edge of the group.
    fields->Add(fieldColumn, 0, wxALIGN_RIGHT | wxALL, 5);
    column->Add(fields, 0, wxEXPAND | wxALL, 5);
    column->Add(5, 1);

    const long quantityStyle = wxTE_PROCESS_ENTER | wxTE_RIGHT;
    // The three quantity fields share size, style and bold font, so a change here reaches them
    // all.
    auto quantityField = [&](int id) {
        CCustomTextCtrl *field = Field(page, id, wxSize(30, 20), quantityStyle, true);
        field->SetFont(Tahoma(8, true));
        return field;
    };
    auto mode = [&](int id, const wxString &label, long group) {
        auto *button = new wxRadioButton(page, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize,
                                         group | kEveryKey);
        button->SetFont(Tahoma(8));
        return button;
    };
    wxStaticBoxSizer *quantities = Group(page, " Quantities ");
    p.quantitiesSizer = quantities;
    quantities->Add(5, 3);
    auto *defaultRow = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens a new group, and the radio buttons made later on this page with 0 join it.
    // This one must therefore be made before the range and buyer buttons, or the three would not
    // exclude each other.
    p.defaultMode = mode(MainWindowId::DefaultQuantityMode, "Use Default:", wxRB_GROUP);
    p.defaultQuantity = quantityField(MainWindowId::DefaultQuantity);
    defaultRow->Add(p.defaultMode, 0, wxALIGN_CENTER_VERTICAL);
    defaultRow->Add(p.defaultQuantity, 0, wxALIGN_CENTER_VERTICAL);
    quantities->Add(defaultRow);
    quantities->Add(5, 1);
    auto *rangeRow = new wxBoxSizer(wxHORIZONTAL);
    p.rangeMode = mode(MainWindowId::RangeQuantityMode, "Use Range:", 0);
    p.minimumQuantity = quantityField(MainWindowId::MinimumQuantity);
    p.toLabel = Label8(page, "to");
    p.maximumQuantity = quantityField(MainWindowId::MaximumQuantity);
    // The list type is spelled out because the four pointers have different classes, from which
    // the compiler cannot deduce a common one.
    for (wxWindow *item : std::initializer_list<wxWindow *>{p.rangeMode, p.minimumQuantity, p.toLabel,
                                                             p.maximumQuantity})
        rangeRow->Add(item, 0, wxALIGN_CENTER_VERTICAL);
    quantities->Add(rangeRow);
    p.buyerMode = mode(MainWindowId::BuyerQuantityMode, "Let Buyer Choose", 0);
    quantities->Add(p.buyerMode);
    // Sets the starting choice. SetValue sends no event, so no handler takes this for a click by
    // the user.
    p.defaultMode->SetValue(true);
    column->Add(quantities, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer *inventory = Group(page, "Inventory", &p.inventoryBox);
    p.inventorySizer = inventory;
    // Three rows of three cells, one for each stockRow call below; another row needs a larger
    // first number.
    auto *stockGrid = new wxFlexGridSizer(3, 3, 0, 0);
    // The field is made before the call and its label inside it, so among the page's children the
    // label follows its field although it stands to the left of it on screen.
    auto stockRow = [&](int spacerWidth, wxStaticText **label, const wxString &text, wxWindow *field) {
        stockGrid->Add(spacerWidth, 5);
        *label = Label8(page, text);
        stockGrid->Add(*label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        stockGrid->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    };
    p.sku = Field(page, MainWindowId::Sku, wxDefaultSize, wxTE_PROCESS_ENTER | wxTE_RICH, false);
    // Wide enough for a whole SKU as the program numbers them ("SKU_00000001") and a little more.
    p.sku->SetMinSize(p.sku->GetSizeFromTextSize(p.sku->GetTextExtent(CProductManager::DefaultSku(0) + "WW").x));
    stockRow(1, &p.skuLabel, "SKU:", p.sku);
    p.stock = Field(page, MainWindowId::Stock, wxDefaultSize, wxTE_PROCESS_ENTER | wxTE_RICH, true);
    stockRow(1, &p.stockLabel, "Set:", p.stock);
    p.remaining = Label8(page, "0");
    // Its caption comes after it in the tab order: a name tells what it shows.
    p.remaining->SetName("StoreRemainingUnits");
    // A flex grid column is as wide as its widest cell, so this spacer of 19 widens the first
    // column for all three rows. With the border of 2, each label starts 21 pixels in, whatever
    // its own spacer says.
    stockRow(19, &p.remainingLabel, "Remaining:", p.remaining);
    inventory->Add(stockGrid);
    // The style 0 replaces the default kEveryKey, so this is the one check box here that leaves
    // Tab and Enter to the page's navigation.
    p.showRemaining = Box(page, MainWindowId::ShowRemaining, "Show remaining on product page", wxDefaultSize, false, 0);
    inventory->Add(p.showRemaining);
    column->Add(inventory, 0, wxEXPAND | wxALL, 5);
}

// Builds one group with two multi-line fields, each followed by its counter row.
// SetSEOMetaKeywordText and SetSEOMetaDescriptionText later fill a field and its counter together.
void CInterfaz::BuildSeoPage()
{
    PropertiesControls &p = m_properties;
    p.seo = ScrolledPage(m_frame.propertiesNoteBook, MainWindowId::SeoPage, wxHSCROLL | wxVSCROLL | wxBORDER_NONE,
                         wxSize(100, 100));
    wxWindow *page = p.seo;
    auto *column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    wxStaticBoxSizer *tags = Group(page, " Meta Tags ");
    p.metaTagsSizer = tags;
    const long textStyle = wxTE_RICH | wxTE_MULTILINE;
    tags->Add(5, 5);
    p.seoKeywordsLabel = Label8(page, "Meta Keywords:");
    tags->Add(p.seoKeywordsLabel);
    p.seoKeywords = Field(page, MainWindowId::SeoKeywords, wxSize(-1, 80), textStyle, false);
    tags->Add(p.seoKeywords, 0, wxEXPAND);
    // The counter labels here have window ids of their own, where those of the basic page use
    // wxID_STATIC, so they can also be found by id.
    AddCounterRow(tags, page, MainWindowId::SeoKeywordsRemaining, MainWindowId::SeoKeywordsCount, "50",
                  &p.seoKeywordsRemaining, &p.seoKeywordsCount);
    tags->Add(5, 5);
    p.seoDescriptionLabel = Label8(page, "Meta Description:");
    tags->Add(p.seoDescriptionLabel);
    p.seoDescription = Field(page, MainWindowId::SeoDescription, wxSize(-1, 80), textStyle, false);
    tags->Add(p.seoDescription, 0, wxEXPAND);
    AddCounterRow(tags, page, MainWindowId::SeoDescriptionRemaining, MainWindowId::SeoDescriptionCount, "50",
                  &p.seoDescriptionRemaining, &p.seoDescriptionCount);
    tags->Add(5, 5);
    column->Add(tags, 0, wxEXPAND | wxALL, 5);
    AddPage(m_frame.propertiesNoteBook, p.seo, " SEO");
}
