/*
 * Builds the frame of the settings dialog around six page objects and keeps its pictures, texts
 * and size in step with them. CreateControls makes the pages and their panels, then
 * InitializeDialog loads the pictures, turns the panels into book pages and shows Themes. m_pages
 * owns the page objects in the order of the Page enum, while the typed pointers beside it serve
 * direct calls. A page change reported by the book arrives in OnPageChanged, which refreshes the
 * page before fitting the dialog; SelectPage is the direct route for code.
 */
#include "shopsettings/CShopSettings.h"

#include "foundation/DataArchive.h"
#include "foundation/EventTypes.h"
#include "foundation/ImageFit.h"
#include "foundation/TraceReturn.h"
#include "shopsettings/PaymentPage.h"
#include "shopsettings/ServerPage.h"
#include "shopsettings/ShippingPage.h"
#include "shopsettings/ShopSettingsHelp.h"
#include "shopsettings/TaxesPage.h"
#include "shopsettings/ThemesPage.h"
#include "shopsettings/YourShopPage.h"
#include "widgets/CCustomToolBar.h"
#include "widgets/CCustomToolBarBtn.h"
#include "widgets/MainWindowLink.h"
#include "widgets/WarningDialog.h"
#include "widgets/vtToolBarBook.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {
// The page titles, also their buttons' labels, in page order.
const char *const kPageNames[] = {"Your Shop", "Themes", "Payment", "Shipping", "Taxes", "Server"};
// Each page's picture in the main window's skin, in page order.
const char *const kPagePictures[] = {"Settings.png", "Styles.png", "Payment.png",
                                     "Shipping.png", "Taxes.png",  "Server.png"};
}

// Leaves the window and its controls unmade; Create has to follow before the pages or the book can
// be used.
CShopSettings::CShopSettings()
{
    Init();
}

CShopSettings::CShopSettings(wxWindow *parent, const wxString &caption, const wxSize &size)
{
    Init();
    Create(parent, caption, size);
}

// m_pages is destroyed before the wxDialog base destroys the child windows, so the page objects
// are gone while their controls still exist.
CShopSettings::~CShopSettings() = default;

void CShopSettings::Init()
{
    m_themeInvalid = false;
}

bool CShopSettings::Create(wxWindow *parent, const wxString &caption, const wxSize &size)
{
    // Stops command events at the dialog, so those of its controls do not travel on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, wxID_ANY, caption, wxDefaultPosition, size,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    CreateControls();
    // Fits the dialog to the controls just made and sets that as its smallest size; centring comes
    // after because it needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CShopSettings::CreateControls()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_book = new vtToolBarBook(this, wxSize(kWidth, -1), "ShopSettingsBook", *wxWHITE);
    top->Add(m_book, 1, 0, 0);
    auto *bookSizer = new wxBoxSizer(wxVERTICAL);
    m_book->SetSizer(bookSizer);

    auto shop = std::make_unique<YourShopPage>(*this);
    m_shop = shop.get();
    auto themes = std::make_unique<ThemesPage>(*this);
    m_themes = themes.get();
    auto taxes = std::make_unique<TaxesPage>(*this);
    m_taxes = taxes.get();
    auto server = std::make_unique<ServerPage>(*this);
    m_server = server.get();
    auto shipping = std::make_unique<ShippingPage>(*this);
    m_shipping = shipping.get();
    auto payment = std::make_unique<PaymentPage>(*this);
    m_payment = payment.get();
    // The array must follow the Page enum, kPageNames and kPagePictures, whatever order the pages
    // were made in: index 2 is Payment in all of them. Moving a unique_ptr does not move the page
    // itself, so the raw pointers taken above stay valid.
    m_pages = {std::move(shop), std::move(themes), std::move(payment),
               std::move(shipping), std::move(taxes), std::move(server)};

    // Each page is one group in the book's sizer: picture, title, panel. The pictures are still
    // empty here and are filled by SetPagePictures before CreatePagesFromSizer runs.
    for (int i = 0; i < PageCount; ++i) {
        auto *group = new wxBoxSizer(wxVERTICAL);
        bookSizer->Add(group, 0, wxEXPAND, 0);
        m_pictures[i] = new wxStaticBitmap(m_book, wxID_ANY, wxNullBitmap);
        group->Add(m_pictures[i], 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        m_titles[i] = new wxStaticText(m_book, wxID_ANY, wxGetTranslation(kPageNames[i]));
        group->Add(m_titles[i], 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        m_panels[i] = new wxPanel(m_book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        group->Add(m_panels[i], 0, wxEXPAND | wxALL, 5);
        m_pages[i]->CreateControls(m_panels[i]);
    }

    auto *buttons = new wxStdDialogButtonSizer;
    m_ok = new wxButton(this, wxID_OK, _("&OK"));
    m_cancel = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(m_ok);
    buttons->AddButton(m_cancel);
    buttons->Realize();
    // Return in a field presses OK, Escape presses Cancel.
    m_ok->SetDefault();
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);

    Bind(wxEVT_BUTTON, &CShopSettings::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CShopSettings::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_TOOLBARBOOK_PAGE_CHANGED, &CShopSettings::OnPageChanged, this);
    // Comes last because it needs what was made above: the pages, the picture controls and the
    // list of buttons waiting for a picture.
    InitializeDialog();
}

// The button starts empty and is only noted in m_archiveButtons. InitBitmaps fills it, so the
// button must be made before that runs, and its entry must be one of those listed there.
wxBitmapButton *CShopSettings::MakeArchiveButton(wxWindow *parent, const wxString &entry, bool white)
{
    auto *button = new wxBitmapButton(parent, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    if (white)
        button->SetBackgroundColour(*wxWHITE);
    m_archiveButtons.push_back({button, entry});
    return button;
}

// Filled by SetPagePictures, again at every change of skin. The name must be one of the keys
// stored there, since looking up another would add an empty bitmap to the map. The button must
// live as long as the dialog, because its pointer stays in the list.
wxBitmapButton *CShopSettings::MakeSkinButton(wxWindow *parent, const wxString &name, bool white)
{
    auto *button = new wxBitmapButton(parent, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    if (white)
        button->SetBackgroundColour(*wxWHITE);
    m_skinButtons.push_back({button, name});
    return button;
}

wxBitmapButton *CShopSettings::MakeHelpButton(wxWindow *parent, bool white)
{
    return MakeArchiveButton(parent, "StaticImages/help_16.png", white);
}

bool CShopSettings::SkinPicture(const wxString &name, wxBitmap &picture) const
{
    // Uses find, so asking for an unknown name adds no empty entry and leaves the caller's picture
    // untouched.
    const auto found = m_skinPictures.find(name);
    if (found == m_skinPictures.end())
        return false;
    picture = found->second;
    return true;
}

// Stops at the first failure, so the pages after the failing one are not set up and no page is
// selected.
bool CShopSettings::InitializeDialog()
{
    WL_TRACE_ENTRY();
    // Must precede SetUpPageBook, where the book makes its page buttons from the pictures loaded
    // here.
    if (!InitBitmaps())
        WL_RETURN(false, "Couldn't load the bitmaps of the Shop Settings Dialog");
    SetUpPageBook();
    // Your Shop, Server, Shipping, Payment, Taxes: the lists before the grids.
    for (Page page : {PageShop, PageServer, PageShipping, PagePayment, PageTaxes})
        if (!m_pages[page]->SetUp())
            WL_RETURN(false, "Couldn't initialize the style tab of the Shop Settings Dialog");
    Layout();
    SelectThemesPage();
    WL_RETURN(true, "");
}

bool CShopSettings::InitBitmaps()
{
    WL_TRACE_ENTRY();
    const wxString archive = GetDataArchivePath();
    for (const char *entry : {"StaticImages/folder_image.png", "StaticImages/Erase.png", "StaticImages/RenameGroup.png",
                              "StaticImages/help_16.png"}) {
        // Each entry is decoded once and shared by all buttons registered under the same name. On
        // failure only the file part is reported: "StaticImages/Erase.png" becomes "Erase.png".
        wxImage image;
        if (!LoadImageFromArchive(archive, entry, wxBITMAP_TYPE_PNG, image))
            WL_RETURN(false, wxString("Error loading image: ") + wxString(entry).AfterLast('/'));
        const wxBitmap picture(image);
        for (const PictureButton &b : m_archiveButtons)
            if (b.name == entry)
                b.button->SetBitmap(picture);
    }
    // The position in CardPictures also selects the control in cardPictures, so both must keep the
    // same order and length.
    const auto &cards = PaymentPage::CardPictures();
    for (size_t card = 0; card < cards.size(); ++card) {
        wxImage image;
        if (!LoadImageFromArchive(archive, cards[card], wxBITMAP_TYPE_PNG, image))
            WL_RETURN(false, wxString("Error loading image: ") + wxString(cards[card]).AfterLast('/'));
        m_payment->cardPictures[card]->SetBitmap(wxBitmap(image));
    }
    SetPagePictures();
    WL_RETURN(true, "");
}

bool CShopSettings::SetPagePictures()
{
    // All pictures are fetched before any control is touched. If one is missing, the controls keep
    // what they show, though m_skinPictures already holds the new pictures fetched before it. The
    // list must contain every name in kPagePictures.
    for (const char *name : {"Settings.png", "Styles.png", "Payment.png", "Shipping.png", "Server.png", "Taxes.png",
                             "Refresh.png", "More.png", "Minus.png", "page_paste.png", "page_copy.png", "cut_red.png"}) {
        wxBitmap picture;
        if (!MainWindowLink::GetSkinBitmap(name, picture))
            return false;
        m_skinPictures[name] = picture;
    }
    // Derived from the Minus.png just loaded, so it has to follow the loop and be remade with each
    // skin. Its key is no file name.
    m_skinPictures["MinusGrey"] = wxBitmap(MakeGreyImage(m_skinPictures["Minus.png"].ConvertToImage()));
    // The page book makes each page's button from its picture, the same in every state.
    for (int i = 0; i < PageCount; ++i)
        m_pictures[i]->SetBitmap(m_skinPictures[kPagePictures[i]]);
    for (const PictureButton &b : m_skinButtons)
        b.button->SetBitmap(m_skinPictures[b.name]);
    return true;
}

bool CShopSettings::ChangeSkin()
{
    // On failure the tabs are left alone and go on showing their old pictures.
    if (!SetPagePictures())
        return false;
    // The page book's tabs were made from the page pictures and keep copies of them.
    for (int i = 0; i < PageCount; ++i)
        if (ToolBarBookPage *record = m_book->GetPage(i); record && record->button)
            record->button->SetPictures(m_skinPictures[kPagePictures[i]]);
    // A disabled delete button shows the grey form of the new picture.
    m_shipping->EnableDelete(m_shipping->deleteMethod->IsEnabled());
    Refresh();
    return true;
}

// Runs after the pictures are loaded. The button size and the row's width are set before the pages
// are created; six buttons of 70 take 420 of the 600, leaving 180 over. A height of -1 leaves the
// height open in the minimum sizes.
void CShopSettings::SetUpPageBook()
{
    m_book->Init(1, *wxWHITE);
    m_book->buttonSize = wxSize(kButtonSide, kButtonSide);
    PaintableCustomToolBar *bar = m_book->GetButtonBar();
    bar->SetSize(wxSize(kWidth, bar->GetSize().y));
    m_book->CreatePagesFromSizer();
    m_book->SetMinSize(wxSize(kWidth, -1));
    GetSizer()->SetMinSize(wxSize(kWidth, -1));
}

void CShopSettings::FitKeepingRow()
{
    // As wide as the row of page buttons, wider when the page shown needs it to show its texts
    // whole. (The row's own best width is no measure: it is made as wide as the dialog.)
    int width = kWidth;
    if (ToolBarBookPage *shown = m_book->GetPage(m_book->GetSelection()))
        if (wxSizerItem *item = m_book->GetSizer()->GetItem(shown->page)) {
            // Brings the item's minimum up to date before it is read, as its texts may have
            // changed. A page needing 640 with its border makes the width 640; one needing 480
            // leaves it at 600.
            item->CalcMin();
            width = std::max(width, item->GetMinSizeWithBorder().x);
        }
    // Set before GetBestSize, so that the dialog's best size takes the new width into account.
    m_book->SetMinSize(wxSize(width, -1));
    SetSize(GetBestSize());
    Layout();
    // Done last, so that no resizing above changes the row's width again.
    if (PaintableCustomToolBar *bar = m_book->GetButtonBar())
        bar->SetSize(wxSize(kWidth, bar->GetSize().y));
}

void CShopSettings::SelectPage(Page page)
{
    // The enum value serves as the book's page index, so the book must hold its pages in enum
    // order. Without a record for the page nothing changes.
    ToolBarBookPage *record = m_book->GetPage(page);
    if (!record)
        return;
    // As no page-changed event follows, the refreshes in OnPageChanged do not run; a caller that
    // needs current lists or grids must ask for them itself.
    m_book->SelectPage(record->buttonId);
    FitKeepingRow();
    if (page == PageServer)
        m_server->FitServerPage();
}

// The title above the panel and the label on the page's button are separate controls and must be
// changed together.
void CShopSettings::SetPageLabel(Page page, const wxString &label)
{
    m_titles[page]->SetLabel(label);
    if (ToolBarBookPage *record = m_book->GetPage(page); record && record->button) {
        record->button->SetLabel(label);
        record->button->Refresh();
    }
}

bool CShopSettings::ChangeLanguage()
{
    SetTitle(_("Shop Settings"));
    for (auto &page : m_pages)
        page->Relabel();
    m_ok->SetLabel(_("&OK"));
    m_cancel->SetLabel(_("&Cancel"));
    // The new texts may be longer or shorter, so the dialog is fitted once all of them are in
    // place.
    Fit();
    return true;
}

int CShopSettings::GetChosenDestination() const
{
    return m_server->GetChosenDestination();
}

// Links two pages: the choice now standing on the Server page decides what Your Shop shows.
void CShopSettings::ShowInventoryForDestination()
{
    m_shop->ShowForDestination(GetChosenDestination());
}

bool CShopSettings::IsCatalogChosen() const
{
    return m_shop->IsCatalogChosen();
}

bool CShopSettings::CheckTransactionLogging() const
{
    return m_shop->CheckTransactionLogging();
}

void CShopSettings::OnPageChanged(wxCommandEvent &event)
{
    // Lets other handlers of the event have it as well, even when the notice below sends the user
    // back.
    event.Skip();
    const int page = event.GetInt();
    // Indexed by page, so page 3 gives "shipping". The test below admits only 2 to 4, which keeps
    // the null entries and the Server page's index 5, beyond the end, from being read.
    static const char *const kCatalogNames[] = {nullptr, nullptr, "payment", "shipping", "taxes"};
    if (page >= PagePayment && page <= PageTaxes && IsCatalogChosen()) {
        ShowCatalogModeNotice(wxGetTranslation(kCatalogNames[page]));
        // Nothing more to size: the notice ends in SelectPage, which fits the dialog to Your Shop
        // and sends no event that would lead back here.
        return;
    }
    switch (page) {
    case PageShop:
        ShowInventoryForDestination();
        break;
    case PageShipping:
        m_shipping->RefreshGrid();
        break;
    case PageTaxes:
        m_taxes->RefreshGrid();
        break;
    case PageServer:
        m_server->FitServerPage();
        // Leaves the sizing to FitServerPage and skips the common fit below.
        return;
    default:
        break;
    }
    // Holds back repainting while the book, the dialog and the row are resized in turn; each
    // Freeze needs its Thaw.
    Freeze();
    FitKeepingRow();
    Thaw();
}

bool CShopSettings::ShowCatalogModeNotice(const wxString &pageName)
{
    WarningDialog notice(this, wxID_ANY, _("Warning"));
    notice.SetYesNo(false);
    notice.ShowCancelButton(false);
    wxBitmap picture;
    // The picture is optional; without it the notice is still shown.
    if (MainWindowLink::GetSkinBitmap("info_32.png", picture))
        notice.SetBitmap(picture);
    const wxString text = _("You cannot configure %s because you have chosen to publish your shop as a catalog.\n\n"
                            "This means your products are displayed in your online store but cannot be purchased.\n\n"
                            "To enable purchasing, go to the Your Shop tab, select the General subtab, and choose "
                            "\"Publish as shopping cart.\"");
    // The text is translated with its %s in place and filled in afterwards, so a translation must
    // keep exactly that one placeholder. 450 is the wrap width, as in ShowHelp.
    notice.SetMessage(wxString::Format(text, pageName), 450);
    notice.ShowModal();
    // The General tab is brought up first, because SelectShopPage fits the dialog to what the page
    // then shows.
    m_shop->ShowGeneralTab();
    SelectShopPage();
    return true;
}

void CShopSettings::ShowHelp(const HelpTopic &topic)
{
    WarningDialog help(this, wxID_ANY, wxGetTranslation(topic.caption));
    help.SetYesNo(false);
    help.ShowCancelButton(false);
    wxBitmap picture;
    if (MainWindowLink::GetSkinBitmap("info_32.png", picture))
        help.SetBitmap(picture);
    // A topic without an address gets no link. Its own label is used as given, without translation
    // here; an empty one falls back to the general text.
    if (!topic.linkUrl.empty()) {
        help.SetHyperlinkURL(topic.linkUrl);
        help.SetHyperlinkLabel(topic.linkLabel.empty() ? _("Click here for more information") : topic.linkLabel);
        help.ShowHyperlink(true);
    }
    help.SetMessage(topic.Message(), topic.wrapWidth);
    help.SetBackgroundColour(*wxWHITE);
    // wxDefaultSize means the topic asks for no size of its own. A given size is applied after the
    // message is set, so that it has the last word.
    if (topic.size != wxDefaultSize)
        help.SetSize(topic.size);
    help.ShowModal();
}
