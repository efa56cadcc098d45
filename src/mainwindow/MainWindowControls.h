/*
 * Three plain structs of pointers, without methods, through which code can reach a control after
 * the layout made it. They own nothing: copying a struct copies the pointers, and nothing here
 * resets one when its window is destroyed, so a pointer must not be used after that. A null test
 * tells only whether the layout has filled the pointer, not whether the control is still alive.
 */
#pragma once
// The controls of the main window that the window keeps pointers to, made by its layout. The
// window tree owns every one of them; each pointer is null until the layout ran.
class CategoryListCanvas;
// Forward declarations are enough because the structs hold only pointers. A source file that uses
// a control has to include its header itself; without it, even passing the pointer as a wxWindow *
// does not compile, as the base class is unknown.
class CCustomNoteBook;
class CCustomNumericalTextCtrl;
class CCustomTextCtrl;
class NoSashSplitterWindow;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxListBox;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxScrolledWindow;
class wxSizer;
class wxStaticBitmap;
class wxStaticBox;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;
class wxToolBar;

// The frame's status bar, the search bar row and the two splitters with their note books.
struct MainFrameControls
{
    wxStatusBar *statusBar = nullptr;
    wxPanel *mainPanel = nullptr;
    // Sizers are not windows: they have no id and send no events, and a sizer is deleted by the
    // window it is set on or by the sizer it was added to.
    wxBoxSizer *mainSizer = nullptr;
    wxPanel *searchBar = nullptr;
    wxToolBar *actionToolBar = nullptr;
    wxStaticText *searchInLabel = nullptr;
    wxChoice *searchField = nullptr;
    wxStaticText *forLabel = nullptr;
    CCustomTextCtrl *searchText = nullptr;
    wxButton *searchClear = nullptr;
    // The four navigation buttons are real buttons and send wxEVT_BUTTON, unlike the
    // wxStaticBitmap pictures of the other two structs.
    wxBitmapButton *firstProduct = nullptr;
    wxBitmapButton *previousProduct = nullptr;
    wxStaticText *positionCounter = nullptr;
    wxBitmapButton *nextProduct = nullptr;
    wxBitmapButton *lastProduct = nullptr;
    wxBoxSizer *navigationSizer = nullptr;
    wxBoxSizer *columnsSizer = nullptr;
    wxButton *configureColumns = nullptr;
    wxPanel *viewPanel = nullptr;
    wxPanel *viewInnerPanel = nullptr;
    wxBoxSizer *separatorSizer = nullptr;
    NoSashSplitterWindow *productsSplitter = nullptr;
    CCustomNoteBook *itemsNoteBook = nullptr;
    CategoryListCanvas *itemListPage = nullptr;
    wxScrolledWindow *detailsPage = nullptr;
    wxPanel *gridPage = nullptr;
    CCustomNoteBook *propertiesNoteBook = nullptr;
    NoSashSplitterWindow *pagesSplitter = nullptr;
    // The two note books of the pages side are declared as wxNotebook, where those of the products
    // side are CCustomNoteBook.
    wxNotebook *staticPagesNoteBook = nullptr;
    wxNotebook *pagePropertiesNoteBook = nullptr;
};

// The page properties side: the pages list and its buttons, and a page's SEO texts and title.
struct PageSideControls
{
    // PropertiesControls has a basicInfo and a moreOptions too. They are separate pointers for
    // separate pages, so take care which struct a name is read from.
    wxScrolledWindow *basicInfo = nullptr;
    wxListBox *pagesList = nullptr;
    // These five are static bitmaps used as buttons: a click arrives as a mouse event, not as
    // wxEVT_BUTTON, and they take no keyboard focus.
    wxStaticBitmap *moveUp = nullptr;
    wxStaticBitmap *moveDown = nullptr;
    wxStaticBitmap *addPage = nullptr;
    wxStaticBitmap *deletePage = nullptr;
    wxStaticBitmap *editPage = nullptr;
    CCustomTextCtrl *keywords = nullptr;
    // A Remaining and Count pair has the types that LayoutHelpers::AddCounterRow fills through its
    // label and counter arguments; the count is the part whose text changes.
    wxStaticText *keywordsRemaining = nullptr;
    wxStaticText *keywordsCount = nullptr;
    CCustomTextCtrl *description = nullptr;
    wxStaticText *descriptionRemaining = nullptr;
    wxStaticText *descriptionCount = nullptr;
    wxPanel *titlePanel = nullptr;
    CCustomTextCtrl *titleText = nullptr;
    wxScrolledWindow *moreOptions = nullptr;
};

// The product properties note book: its three pages, their fields, labels and group sizers.
struct PropertiesControls
{
    wxScrolledWindow *basicInfo = nullptr;
    wxScrolledWindow *moreOptions = nullptr;
    wxScrolledWindow *seo = nullptr;
    // " Labels "
    wxSizer *labelsSizer = nullptr;
    wxStaticText *titleLabel = nullptr;
    CCustomTextCtrl *title = nullptr;
    wxStaticText *titleRemaining = nullptr;
    wxStaticText *titleCount = nullptr;
    wxStaticText *shortDescriptionLabel = nullptr;
    CCustomTextCtrl *shortDescription = nullptr;
    wxStaticText *shortDescriptionRemaining = nullptr;
    wxStaticText *shortDescriptionCount = nullptr;
    // " Pricing "
    wxSizer *pricingSizer = nullptr;
    wxStaticText *retailPriceLabel = nullptr;
    CCustomTextCtrl *retailPrice = nullptr;
    wxStaticText *discountLabel = nullptr;
    CCustomTextCtrl *discount = nullptr;
    wxStaticText *asPercentLabel = nullptr;
    wxCheckBox *asPercent = nullptr;
    wxStaticText *yourPriceLabel = nullptr;
    // A plain wxTextCtrl, unlike the other price fields, so nothing specific to CCustomTextCtrl
    // can be called on it.
    wxTextCtrl *yourPrice = nullptr;
    // " Optional Charges "
    wxSizer *chargesSizer = nullptr;
    wxStaticText *taxLabel = nullptr;
    // A wxComboBox can hold typed text that is not in its list, unless it is made read-only; the
    // wxChoice controls here can only hold one of their entries.
    wxComboBox *tax = nullptr;
    wxStaticText *shippingLabel = nullptr;
    CCustomTextCtrl *shipping = nullptr;
    wxStaticText *handlingLabel = nullptr;
    CCustomTextCtrl *handling = nullptr;
    wxStaticText *defaultShippingLabel = nullptr;
    wxCheckBox *defaultShipping = nullptr;
    wxStaticText *chargesNote = nullptr;
    // " Product Flags "
    wxSizer *flagsSizer = nullptr;
    wxStaticBitmap *featuredPicture = nullptr;
    wxCheckBox *feature = nullptr;
    wxStaticBitmap *publishPicture = nullptr;
    wxCheckBox *publish = nullptr;
    // " Weight "
    wxSizer *weightSizer = nullptr;
    wxStaticText *weightLabel = nullptr;
    // The one field here of type CCustomNumericalTextCtrl; the other custom fields are
    // CCustomTextCtrl.
    CCustomNumericalTextCtrl *weight = nullptr;
    wxChoice *weightUnit = nullptr;
    wxCheckBox *showWeight = nullptr;
    // " Optional Fields "
    wxSizer *optionalFieldsSizer = nullptr;
    wxChoice *optionalField = nullptr;
    wxStaticBitmap *addField = nullptr;
    wxStaticBitmap *deleteField = nullptr;
    wxStaticBitmap *editField = nullptr;
    wxPanel *optionsPanel = nullptr;
    wxCheckBox *sharing = nullptr;
    wxStaticBitmap *optionUp = nullptr;
    wxStaticBitmap *optionDown = nullptr;
    wxCheckBox *requireOption = nullptr;
    // " Quantities "
    wxSizer *quantitiesSizer = nullptr;
    // Three radio buttons for one choice. wxWidgets clears the others by itself only while they
    // belong to the same group under the same parent.
    wxRadioButton *defaultMode = nullptr;
    CCustomTextCtrl *defaultQuantity = nullptr;
    wxRadioButton *rangeMode = nullptr;
    CCustomTextCtrl *minimumQuantity = nullptr;
    wxStaticText *toLabel = nullptr;
    CCustomTextCtrl *maximumQuantity = nullptr;
    wxRadioButton *buyerMode = nullptr;
    // "Inventory"
    wxStaticBox *inventoryBox = nullptr;
    wxSizer *inventorySizer = nullptr;
    wxStaticText *skuLabel = nullptr;
    CCustomTextCtrl *sku = nullptr;
    wxStaticText *stockLabel = nullptr;
    CCustomTextCtrl *stock = nullptr;
    wxStaticText *remainingLabel = nullptr;
    // Despite its name this is no character counter: it belongs to the stock fields, with
    // remainingLabel as its caption.
    wxStaticText *remaining = nullptr;
    wxCheckBox *showRemaining = nullptr;
    // " Meta Tags "
    wxSizer *metaTagsSizer = nullptr;
    wxStaticText *seoKeywordsLabel = nullptr;
    CCustomTextCtrl *seoKeywords = nullptr;
    wxStaticText *seoKeywordsRemaining = nullptr;
    wxStaticText *seoKeywordsCount = nullptr;
    wxStaticText *seoDescriptionLabel = nullptr;
    CCustomTextCtrl *seoDescription = nullptr;
    wxStaticText *seoDescriptionRemaining = nullptr;
    wxStaticText *seoDescriptionCount = nullptr;
};
