/*
 * Builds the detail panel and pushes product data into it. Create makes the hint, picture row,
 * labels, fields, bin and editor in one pass and sets m_bInitialized last; the public methods that
 * load or restyle the page return false until then. SetIds names the record on view,
 * ConfigureDetail picks product or category mode, and ModifyProduct then spreads a record over the
 * separate setters. Price labels, their widths and the price field depend on each other, so
 * changes to them end in ApplyPriceLayout. SetCurrency and ChangeLanguage read the product again
 * from CProductManager through the stored ids.
 */
#include "views/CProductDetail.h"

#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/LanguageManager.h"
#include "foundation/Money.h"
#include "foundation/TraceReturn.h"
#include "views/CImageBinDrop.h"
#include "views/CThumbManager.h"
#include "views/DetailLabelRules.h"
#include "views/DetailPriceLayout.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/CRichTextHtmlConverter.h"
#include "widgets/MainWindowLink.h"

#include <wx/statbmp.h>
#include <wx/stattext.h>
// After the native one, whose declaration it would otherwise keep out.
#include <wx/generic/stattextg.h>

#include <algorithm>

namespace {
constexpr int kTitleId = 11001;
constexpr int kShortId = 11002;
constexpr int kPriceId = 11003;
// Three labels share this id. That works because their clicks are bound on each label object,
// whereas the fields need ids of their own for the event table.
constexpr int kLabelId = 5105;
constexpr int kBinId = 11000;
const wxColour kTextColour(90, 90, 90);
const wxColour kGrey(128, 128, 128);
const wxColour kBlue(50, 80, 220);
const wxColour kRed(220, 60, 50);

// The swiss family is the fallback: where Tahoma is not installed, wxWidgets picks another
// sans-serif face.
wxFont Tahoma(int points, wxFontWeight weight)
{
    return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).FaceName("Tahoma").Weight(weight));
}

// The point is set beforehand, so it stands if the language manager leaves the variable alone.
wxUniChar DecimalCharacter()
{
    wxUniChar decimal = '.';
    CLanguageManager::GetInstance()->GetDecimalCharacter(decimal);
    return decimal;
}
}

// Enter in a field arrives as a command event, which climbs from the child to the panel and is
// told apart by id. It is sent only because the fields have wxTE_PROCESS_ENTER. Mouse events do
// not climb, so OnLeftDown here sees clicks on the bare panel, and the labels need the Bind calls
// in CreateTexts.
wxBEGIN_EVENT_TABLE(CProductDetail, wxPanel)
    EVT_LEFT_DOWN(CProductDetail::OnLeftDown)
    EVT_TEXT_ENTER(kTitleId, CProductDetail::OnMainHeaderEnter)
    EVT_TEXT_ENTER(kShortId, CProductDetail::OnSecondaryHeaderEnter)
    EVT_TEXT_ENTER(kPriceId, CProductDetail::OnPriceEnter)
wxEND_EVENT_TABLE()

CProductDetail::CProductDetail(wxWindow *parent, const wxBitmap &defaultLarge, const wxBitmap &defaultSmall,
                               const wxBitmap &bin, const wxBitmap &binOver, const RichEditorPictures &editorPictures)
{
    // The result is not passed on, since a constructor returns nothing. After a failure
    // m_bInitialized is still false, and the methods that check it return false.
    Create(parent, defaultLarge, defaultSmall, bin, binOver, editorPictures);
}

// Defined here and not in the header because unique_ptr needs the complete CThumbManager type to
// delete it. As a member, m_thumbs goes before the wxPanel base destroys the child windows.
CProductDetail::~CProductDetail() = default;

bool CProductDetail::Create(wxWindow *parent, const wxBitmap &defaultLarge, const wxBitmap &defaultSmall,
                            const wxBitmap &bin, const wxBitmap &binOver, const RichEditorPictures &editorPictures)
{
    WL_TRACE_ENTRY();
    if (m_bInitialized)
        WL_RETURN(false, "CProductDetail::Create -> The Object is now initialized");
    if (!parent)
        WL_RETURN(false, "CProductDetail::Create -> The parent can't be NULL");
    if (!wxPanel::Create(parent, wxID_ANY, wxPoint(0, 0), wxSize(825, 575), wxNO_BORDER | wxTAB_TRAVERSAL, "panel"))
        WL_RETURN(false, "CProductDetail::Create -> Calling to the method wxPanel::Create");
    m_bInitialized = false;
    m_iCategoryId = m_iProductId = -1;
    // Must come before CreateTexts, which builds the price labels with this symbol.
    ProjectManager::GetInstance()->GetCurrencySymbol(m_sCurrency);
    // The child windows created with new belong to the panel, and wxWidgets deletes them with it;
    // the raw pointers must not be deleted here.
    m_hint = new wxStaticText(this, wxID_ANY, _("Double-click to add/change. Drag to reorder."), wxPoint(30, 30));
    m_hint->SetFont(Tahoma(9, wxFONTWEIGHT_LIGHT));
    m_hint->SetForegroundColour(kGrey);
    // Keeps the bottom edge at 30 plus one character height, however tall the control is. A
    // control 15 high with characters 13 high goes to y = 28 and ends at 43, above the pictures
    // that start at 50. A taller text grows upwards.
    m_hint->Move(30, 30 - (m_hint->GetSize().GetHeight() - m_hint->GetCharHeight()));
    // The callbacks are static members, so the panel is handed over as their data pointer and each
    // one gets it back as its first argument.
    m_thumbs = std::make_unique<CThumbManager>(this, defaultLarge, defaultSmall, &CProductDetail::OnLoadImage,
                                               &CProductDetail::OnImagesRearranged, this, wxPoint(30, 50));
    CreateTexts();
    CreateBinAndEditor(bin, binOver, editorPictures);
    // Needs the editor and the limit text, so it follows CreateBinAndEditor. It runs before
    // m_bInitialized is set, which is why ResizeItemDetail tests those two pointers and not the
    // flag.
    ResizeItemDetail(parent->GetSize());
    Show();
    m_bInitialized = true;
    WL_RETURN(true, "");
}

void CProductDetail::CreateTexts()
{
    const CCustomTextCtrl::Options fieldOptions{false, true, true, true};
    m_titleLabel = new wxGenericStaticText(this, kLabelId, _("Title"), wxPoint(310, 25));
    m_titleLabel->SetFont(Tahoma(18, wxFONTWEIGHT_BOLD));
    m_titleLabel->SetForegroundColour(kTextColour);
    // The field lies over its label, 3 pixels further left and 2 higher, and stays hidden until an
    // edit opens it. The short description is paired in the same way.
    m_titleField = new CCustomTextCtrl(this, kTitleId, _("Title"), wxPoint(307, 23), wxSize(390, 30),
                                       wxTE_PROCESS_ENTER | wxTE_RICH, fieldOptions);
    m_titleField->SetFont(Tahoma(18, wxFONTWEIGHT_BOLD));
    m_titleField->SetForegroundColour(kTextColour);
    m_titleField->SetWithInChars(int(DetailLabelRules::kTitleChars));
    m_titleField->SetManageWith();
    m_titleField->SetCallbacks(nullptr, &CProductDetail::OnMainHeaderKey, &CProductDetail::OnMainHeaderLostFocus,
                               &CProductDetail::OnMainHeaderTab, this);
    m_titleField->Hide();
    m_sTitle = _("Title");

    m_shortLabel = new wxGenericStaticText(this, kLabelId, _("Short Description"), wxPoint(312, 60));
    m_shortLabel->SetFont(Tahoma(9, wxFONTWEIGHT_BOLD));
    m_shortLabel->SetForegroundColour(kTextColour);
    m_shortField = new CCustomTextCtrl(this, kShortId, _("Short Description"), wxPoint(307, 57), wxSize(390, 20),
                                       wxTE_PROCESS_ENTER | wxTE_RICH, fieldOptions);
    m_shortField->SetFont(Tahoma(9, wxFONTWEIGHT_BOLD));
    m_shortField->SetForegroundColour(kTextColour);
    m_shortField->SetWithInChars(int(DetailLabelRules::kShortChars));
    m_shortField->SetManageWith();
    m_shortField->SetCallbacks(nullptr, &CProductDetail::OnSecondaryHeaderKey,
                               &CProductDetail::OnSecondaryHeaderLostFocus, &CProductDetail::OnSecondaryHeaderTab, this);
    m_shortField->Hide();
    m_sShort = _("Short Description");

    const wxUniChar decimal = DecimalCharacter();
    // With "$" and a decimal comma this gives "$0,00". No position is given, as ApplyPriceLayout
    // places the label below.
    m_priceLabel = new wxGenericStaticText(this, kLabelId, wxString::Format("%s0%c00", m_sCurrency, decimal));
    m_priceLabel->SetFont(Tahoma(18, wxFONTWEIGHT_BOLD));
    m_priceLabel->SetForegroundColour(kBlue);
    // The field holds the bare number without the currency symbol. SetCurrency relies on that when
    // it puts a new symbol in front of the field's text.
    m_priceField = new CCustomTextCtrl(this, kPriceId, wxString::Format("0%c00", decimal), wxDefaultPosition,
                                       wxDefaultSize, wxTE_PROCESS_ENTER | wxTE_RIGHT,
                                       CCustomTextCtrl::Options{true, true, true, true});
    m_priceField->SetFont(Tahoma(18, wxFONTWEIGHT_BOLD));
    m_priceField->SetWithInChars(10);
    m_priceField->SetManageWith();
    m_priceField->SetMaxValue(999999.99);
    m_priceField->SetCallbacks(nullptr, &CProductDetail::OnPriceKey, &CProductDetail::OnPriceLostFocus,
                               &CProductDetail::OnPriceTab, this);
    m_priceField->Hide();
    m_yourPriceLabel = new wxGenericStaticText(this, wxID_ANY, m_priceLabel->GetLabel());
    m_yourPriceLabel->SetFont(Tahoma(18, wxFONTWEIGHT_BOLD));
    m_yourPriceLabel->SetForegroundColour(kRed);
    m_yourPriceLabel->Hide();
    // Reads both price labels and the price field, so all three must exist by now.
    ApplyPriceLayout();

    m_titleLabel->Bind(wxEVT_LEFT_DOWN, &CProductDetail::OnMainHeaderClick, this);
    m_shortLabel->Bind(wxEVT_LEFT_DOWN, &CProductDetail::OnSecondaryHeaderClick, this);
    // Both price labels open the same edit. These two bindings match the initial true of
    // m_bPriceEditing, and EnableEditLabels removes and restores exactly these.
    m_priceLabel->Bind(wxEVT_LEFT_DOWN, &CProductDetail::OnPriceClick, this);
    m_yourPriceLabel->Bind(wxEVT_LEFT_DOWN, &CProductDetail::OnPriceClick, this);
}

void CProductDetail::CreateBinAndEditor(const wxBitmap &bin, const wxBitmap &binOver,
                                        const RichEditorPictures &pictures)
{
    m_binPicture = bin;
    m_binOverPicture = binOver;
    m_bin = new wxStaticBitmap(this, kBinId, bin, wxPoint(30, 429));
    m_bin->SetToolTip(_("Drag an Image Here to Delete"));
    // The window takes ownership of its drop target and deletes it.
    m_bin->SetDropTarget(new CImageBinDrop(&CProductDetail::OnRemoveImage, &CProductDetail::OnBinEnter,
                                           &CProductDetail::OnBinLeave, this));
    // The 15000 here and the one in the text of m_limitText are separate literals, so a new limit
    // has to be written in both.
    m_editor = new CRichEditorView(this, pictures, wxPoint(310, 85), wxSize(380, 400), wxString(), 15000, nullptr,
                                   &CProductDetail::OnDescriptionLostFocus, this);
    m_editor->SetColours(*wxWHITE, *wxWHITE);
    m_editor->SetTabCallback(&CProductDetail::OnDescriptionTab, this);
    m_limitText = new wxStaticText(this, wxID_ANY, _("Maximum 15000 characters"), wxPoint(310, 485));
    m_limitText->SetFont(Tahoma(9, wxFONTWEIGHT_LIGHT));
    m_limitText->SetForegroundColour(kGrey);
}

// Only stores the ids: nothing is checked or reloaded. Set them before SetCurrency or
// ChangeLanguage, which look the product up by them; they are -1 until then.
bool CProductDetail::SetIds(int categoryId, int productId)
{
    m_iCategoryId = categoryId;
    m_iProductId = productId;
    return true;
}

void CProductDetail::SetHintForMode()
{
    m_hint->SetLabel(m_bProductMode ? _("Double-click to add/change. Drag to reorder.")
                                    : _("Double-click to add/change."));
    // SetLabel fits the control to its new text, so the offset has to be worked out again.
    m_hint->Move(30, 30 - (m_hint->GetSize().GetHeight() - m_hint->GetCharHeight()));
}

// Call this before ModifyProduct. SetYourPrice reads m_bProductMode, and a switch to product mode
// shows the discounted price label until SetYourPrice decides by the discount whether it stays.
bool CProductDetail::ConfigureDetail(bool productMode)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::ConfigureDetail -> The Object is not initialized");
    if (productMode == m_bProductMode)
        WL_RETURN(true, "");
    m_bProductMode = productMode;
    m_shortLabel->Show(productMode);
    m_priceLabel->Show(productMode);
    m_yourPriceLabel->Show(productMode);
    m_thumbs->ShowThumbs(productMode);
    SetHintForMode();
    WL_RETURN(true, "");
}

// Does not touch the ids or the mode. The order of the last two calls matters: SetPrice changes
// the label's width without moving anything, and SetYourPrice then lays out the whole price row.
bool CProductDetail::ModifyProduct(const ProductRecord &record)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::ModifyProduct -> The Object is not initialized");
    SetAllImages(std::vector<ImageRecord>(record.images.begin(), record.images.end()));
    SetMainHeader(record.title);
    SetSecondaryHeader(record.shortdescription);
    SetDescription(record.longdescription);
    SetPrice(FormatMoney(record.retailprice), true);
    SetYourPrice(FormatMoney(record.yourprice), record.discount != 0);
    WL_RETURN(true, "");
}

bool CProductDetail::SetAllImages(const std::vector<ImageRecord> &images)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::SetAllImages -> The Object is not initialized");
    if (!m_thumbs->SetAllImages(images))
        WL_RETURN(false, "CProductDetail::SetAllImages -> Calling to the method CThumbManager::SetAllImages");
    WL_RETURN(true, "");
}

bool CProductDetail::SetImage(int position, const wxImage &image, const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::SetImage -> The Object is not initialized");
    if (!m_thumbs->SetImage(position, path, image, true))
        WL_RETURN(false, "CProductDetail::SetImage -> Calling to the method CThumbManager::SetImage");
    WL_RETURN(true, "");
}

// Keeps the whole text in m_sTitle while the label may show a shortened one. The field is
// refreshed only while it is open. ChangeValue, unlike SetValue, sends no text event, so the
// change is not reported as typing.
bool CProductDetail::SetMainHeader(const wxString &text)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::SetMainHeader -> The Object is not initialized");
    m_sTitle = text;
    m_titleLabel->SetLabel(DetailLabelRules::LabelText(text, DetailLabelRules::kTitleChars));
    if (m_titleField->IsShown())
        m_titleField->ChangeValue(text);
    WL_RETURN(true, "");
}

bool CProductDetail::SetSecondaryHeader(const wxString &text)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::SetSecondaryHeader -> The Object is not initialized");
    // Put on one line first, so that m_sShort, the label and the field start from the same text;
    // only the label is then shortened.
    const wxString line = DetailLabelRules::OneLine(text);
    m_sShort = line;
    m_shortLabel->SetLabel(DetailLabelRules::LabelText(line, DetailLabelRules::kShortChars));
    m_shortField->ChangeValue(line);
    WL_RETURN(true, "");
}

bool CProductDetail::SetDescription(const wxString &html)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::SetDescription -> The Object is not initialized");
    WL_RETURN(CRichTextHtmlConverter::GetInstance()->LoadHtml(m_editor, html), "");
}

// Compares symbol and price with the label, for example "$" + "12.50" with "$12.50". If they are
// equal nothing is touched, the field included. With alsoField false the field keeps its text. The
// caller has to see to the layout.
bool CProductDetail::SetPrice(const wxString &price, bool alsoField)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::SetPrice -> The Object is not initialized");
    if (m_sCurrency + price != m_priceLabel->GetLabel()) {
        m_priceLabel->SetLabel(m_sCurrency + price);
        if (alsoField)
            m_priceField->ChangeValue(price);
    }
    WL_RETURN(true, "");
}

bool CProductDetail::SetYourPrice(const wxString &price, bool discounted)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::SetYourPrice -> The Object is not initialized");
    m_yourPriceLabel->SetLabel(m_sCurrency + price);
    // Must come before ApplyPriceLayout, which asks whether this label is shown.
    m_yourPriceLabel->Show(discounted && m_bProductMode);
    ApplyPriceLayout();
    WL_RETURN(true, "");
}

// Positions follow from the two label widths, the number of characters in the field and whether
// the discounted price is shown. Call it again after changing one of these. IsShown reports the
// label's own flag, so this also works while the panel is still hidden.
void CProductDetail::ApplyPriceLayout()
{
    const DetailPriceLayout layout =
        DetailPriceLayout::Compute(m_priceLabel->GetSize().GetWidth(), m_yourPriceLabel->GetSize().GetWidth(),
                                   int(m_priceField->GetValue().length()), m_yourPriceLabel->IsShown());
    m_priceLabel->Move(layout.priceLabel);
    m_priceField->SetSize(layout.priceField);
    m_yourPriceLabel->Move(layout.yourPriceLabel);
}

// The normal price is rebuilt from the field, which has no symbol. The discounted price is not
// kept as a number in the panel, so it is fetched from the manager by the current ids.
bool CProductDetail::SetCurrency(const wxString &symbol)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::SetCurrency -> The Object is not initialized");
    m_sCurrency = symbol;
    ProductRecord record;
    CProductManager::GetInstance()->GetProduct(m_iCategoryId, m_iProductId, record);
    m_priceLabel->SetLabel(symbol + m_priceField->GetValue());
    m_yourPriceLabel->SetLabel(symbol + FormatMoney(record.yourprice));
    ApplyPriceLayout();
    WL_RETURN(true, "");
}

bool CProductDetail::EnableEditLabels(bool &enable)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::EnableEditLabels -> The Object is not initialized");
    // Here false means that nothing had to change. The test also keeps the bindings paired: a
    // second Bind would run OnPriceClick twice for one click.
    if (enable == m_bPriceEditing)
        WL_RETURN(false, "");
    for (wxGenericStaticText *label : {m_priceLabel, m_yourPriceLabel}) {
        if (enable)
            label->Bind(wxEVT_LEFT_DOWN, &CProductDetail::OnPriceClick, this);
        else
            label->Unbind(wxEVT_LEFT_DOWN, &CProductDetail::OnPriceClick, this);
    }
    m_priceLabel->SetForegroundColour(enable ? kBlue : wxColour(192, 192, 192));
    m_yourPriceLabel->SetForegroundColour(enable ? kRed : wxColour(192, 192, 192));
    // A new foreground colour shows only once the label is painted again.
    m_priceLabel->Refresh();
    m_yourPriceLabel->Refresh();
    m_bPriceEditing = enable;
    WL_RETURN(true, "");
}

bool CProductDetail::ModifyPoPUpMenu(int itemId, bool enable)
{
    if (!m_bInitialized || !m_editor || !m_editor->GetEditor())
        return false;
    m_editor->GetEditor()->EnablePopupMenuItem(itemId, enable);
    return true;
}

bool CProductDetail::GetDefaultInfo(CategoryRecord &record)
{
    if (!m_bInitialized)
        return false;
    return m_thumbs->GetDefaultMainImage(record.catimage);
}

// Fills only the images of the record; its other members stay as the caller left them. The copy
// does not enlarge record.images, which must have room for as many entries as GetDefaultImages
// returns.
bool CProductDetail::GetDefaultInfo(ProductRecord &record)
{
    if (!m_bInitialized)
        return false;
    std::vector<ImageRecord> images;
    m_thumbs->GetDefaultImages(images);
    std::copy(images.begin(), images.end(), record.images.begin());
    return true;
}

// The subtracted numbers go with the editor's position (310, 85). For 825 x 575 the editor becomes
// 475 x 435: it ends at x = 785, 40 short of the right edge, and at y = 520, 5 above the limit
// text at 525.
bool CProductDetail::ResizeItemDetail(const wxSize &size)
{
    WL_TRACE_ENTRY();
    if (!m_editor || !m_limitText)
        WL_RETURN(false, "CProductDetail::ResizeItemDetail -> The Object is not initialized");
    // Before the window has its size the panel is smaller than its fixed parts: the editor then
    // gets no room rather than a negative size, which the toolkit refuses.
    m_editor->SetSize(wxSize(std::max(0, size.GetWidth() - 350), std::max(0, size.GetHeight() - 140)));
    m_editor->ResizeControls();
    m_limitText->Move(m_editor->GetPosition().x, size.GetHeight() - 50);
    WL_RETURN(true, "");
}

bool CProductDetail::ChangeSkin()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::ChangeSkin -> The Object is not initialized");
    wxBitmap large, small;
    // Both pictures are fetched before anything changes, so if one is missing the panel keeps its
    // old look completely.
    if (!MainWindowLink::GetSkinBitmap("NoImageLarge.png", large) ||
        !MainWindowLink::GetSkinBitmap("NoImageSmall.png", small))
        WL_RETURN(false, "CProductDetail::ChangeSkin -> Calling to the method GetSkinBitmap");
    m_thumbs->SetDefaultImages(large, small);
    std::vector<ImageRecord> images;
    m_thumbs->GetAllImages(images);
    // New defaults do not replace what the boxes already show, so each box without a picture of
    // its own gets its default again. Box 0 is the main one and takes the large picture. Boxes
    // with isset are left alone.
    for (size_t i = 0; i < images.size(); ++i)
        if (!images[i].isset)
            m_thumbs->SetImage(int(i), wxString(), (i == 0 ? large : small).ConvertToImage(), false);
    m_editor->ReskinToolbar();
    WL_RETURN(true, "");
}

bool CProductDetail::ChangeLanguage()
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(false, "CProductDetail::ChangeLanguage -> The Object is not initialized");
    SetHintForMode();
    m_bin->SetToolTip(_("Drag an Image Here to Delete"));
    ProductRecord record;
    // Title and short description are read again from the manager in product mode only. A negative
    // result from GetProduct leaves the present texts standing, as category mode does.
    if (m_bProductMode && CProductManager::GetInstance()->GetProduct(m_iCategoryId, m_iProductId, record) >= 0) {
        m_sTitle = record.title;
        m_titleLabel->SetLabel(record.title);
        m_titleField->ChangeValue(record.title);
        m_sShort = record.shortdescription;
        m_shortLabel->SetLabel(record.shortdescription);
        m_shortField->ChangeValue(record.shortdescription);
    }
    m_editor->ReskinToolbar();
    if (m_editor->GetEditor())
        m_editor->GetEditor()->ChangeLanguage();
    WL_RETURN(true, "");
}
