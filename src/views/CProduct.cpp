// The tile's state, content, drawing and clicks; the in-place fields are in CProductEditing.cpp.
#include "views/CProduct.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectManager.h"
#include "foundation/ImageFit.h"
#include "foundation/Money.h"
#include "foundation/ProductRecord.h"
#include "foundation/StoredPicture.h"
#include "foundation/TraceReturn.h"
#include "views/CategoryListCanvas.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/ChooserFolder.h"
#include "widgets/ISkinClient.h"
#include "widgets/MainWindowLink.h"

#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/intl.h>

namespace {
// Made once: a large store makes thousands of tiles, each looking up all nine.
const wxString &BackgroundName(int status)
{
    // A tile's status is the index into these names and into m_backgrounds, so the order must
    // match the status values. A further status needs a name here and a change to the count of 4
    // in FetchSkin and DrawLayer.
    static const wxString names[] = {"ActiveProduct.png", "PopulatedProduct.png", "SemiPopulatedProduct.png",
                                     "EmptyProduct.png"};
    return names[status];
}
const wxString &PictureName(int index)
{
    // TakeSkin assigns the pictures to members by position, so this order and the indexes there
    // belong together.
    static const wxString names[] = {"StarEnabled.png", "StarDisabled.png", "NoImageNormal.png", "UploadItem.png",
                                     "UploadItemDisabled.png"};
    return names[index];
}
// A tile whose skin lacks its background still takes the place of one.
const wxSize kCellSize(139, 182);
constexpr size_t kTitleChars = 15;
constexpr size_t kSecondLineChars = 30;

// Gives a pointer into the skin's own storage, not a copy, so it must be fetched again when the
// skin changes. A picture that is absent or invalid comes back as null, and the drawing code
// checks for that.
const wxBitmap *SkinPicture(const wxString &name)
{
    const wxBitmap *picture = nullptr;
    ISkinClient *skin = MainWindowLink::SkinClient();
    if (!skin || !skin->GetSkinBitmapPtr(name, picture) || !picture->IsOk())
        return nullptr;
    return picture;
}

CProductManager *Products()
{
    return CProductManager::GetInstance();
}
}

CProduct::~CProduct()
{
    if (m_initialized)
        DestroyEditFields();
}

bool CProduct::FetchSkin(std::vector<const wxBitmap *> &backgrounds, const wxBitmap *pictures[5]) const
{
    backgrounds.assign(4, nullptr);
    bool complete = true;
    // The lookup stands before "&& complete" so that it still runs after an earlier miss; the
    // other way round, one missing picture would leave the rest null.
    for (int i = 0; i < 4; ++i)
        complete = (backgrounds[i] = SkinPicture(BackgroundName(i))) && complete;
    for (int i = 0; i < 5; ++i)
        complete = (pictures[i] = SkinPicture(PictureName(i))) && complete;
    return complete;
}

// With another initialized tile at hand its nine pointers are copied instead of looked up by name.
// That tile must already hold the pictures of the current skin. The result is worked out from the
// copied pointers, so a gap in the skin is reported for a copying tile too.
bool CProduct::TakeSkin(const CProduct *sameSkin)
{
    if (!sameSkin || !sameSkin->m_initialized) {
        const wxBitmap *pictures[5];
        const bool complete = FetchSkin(m_backgrounds, pictures);
        m_starOn = pictures[0];
        m_starOff = pictures[1];
        m_noImage = pictures[2];
        m_uploadOn = pictures[3];
        m_uploadOff = pictures[4];
        return complete;
    }
    m_backgrounds = sameSkin->m_backgrounds;
    m_starOn = sameSkin->m_starOn;
    m_starOff = sameSkin->m_starOff;
    m_noImage = sameSkin->m_noImage;
    m_uploadOn = sameSkin->m_uploadOn;
    m_uploadOff = sameSkin->m_uploadOff;
    bool complete = m_starOn && m_starOff && m_noImage && m_uploadOn && m_uploadOff;
    for (const wxBitmap *background : m_backgrounds)
        complete = complete && background;
    return complete;
}

// The part shared by both Create methods. It answers false only when the tile is refused (already
// created, or no canvas); a gap in the skin is reported through "complete" and leaves a working
// tile. Both Create methods return "complete" in the end, so their false can also mean a tile that
// is in place but lacks a picture.
bool CProduct::Begin(CategoryListCanvas *canvas, const wxString &sku, int productId, int categoryId,
                     const wxPoint &position, const wxColour &background, void *owner, FirstEditCallback firstEdit,
                     ClickCallback click, const CProduct *sameSkin, bool &complete)
{
    WL_TRACE_ENTRY();
    if (m_initialized)
        WL_RETURN(false, "CProduct::Create -> The Object is now initialized");
    if (!canvas)
        WL_RETURN(false, "CProduct::Create -> The parent can't be NULL");
    m_canvas = canvas;
    // A missing picture is left undrawn; the tile works all the same.
    complete = TakeSkin(sameSkin);
    // The Empty background sets the size for every status, as the tile keeps this size when its
    // status changes.
    m_size = m_backgrounds[Empty] ? m_backgrounds[Empty]->GetSize() : kCellSize;
    m_status = m_previousStatus = Empty;
    m_sku = sku;
    m_productId = productId;
    m_categoryId = categoryId;
    m_modified = false;
    m_background = background;
    m_position = position;
    // These places are relative to the tile's top left corner; drawing and hit testing add the
    // pane's origin and m_position.
    m_starRect = wxRect(wxPoint(10, 10), m_starOn ? m_starOn->GetSize() : wxSize(16, 16));
    m_uploadRect = wxRect(wxPoint(10, 30), m_uploadOn ? m_uploadOn->GetSize() : wxSize(16, 16));
    m_title.rect = wxRect(10, 83, 113, 15);
    m_description.rect = wxRect(11, 103, 110, 33);
    ShowDefaultDescription();
    // Has to come before the callers compose price labels, because the symbol is part of the label
    // text.
    ProjectManager::GetInstance()->GetCurrencySymbol(m_currency);
    m_tooltipRegion = RegionTile;
    m_firstEdit = firstEdit;
    m_click = click;
    m_owner = owner;
    m_initialized = true;
    WL_RETURN(true, complete ? "" : "CProduct::Create -> The skin lacks a picture of the tile");
}

bool CProduct::Create(CategoryListCanvas *canvas, const wxString &sku, int productId, int categoryId,
                      const wxPoint &position, const wxColour &background, void *owner, FirstEditCallback firstEdit,
                      ClickCallback click)
{
    bool complete = false;
    if (!Begin(canvas, sku, productId, categoryId, position, background, owner, firstEdit, click, nullptr, complete))
        return false;
    m_title.text = _("Title");
    m_price.text = m_yourPriceLabel = DefaultPriceLabel();
    // Runs after the labels are set, since their length decides where they start.
    PlacePriceItems();
    return complete;
}

bool CProduct::Create(CategoryListCanvas *canvas, int categoryId, const wxPoint &position,
                      const wxColour &background, void *owner, FirstEditCallback firstEdit, ClickCallback click,
                      const ProductRecord &record, const CProduct *sameSkin)
{
    bool complete = false;
    if (!Begin(canvas, record.sku, record.id, categoryId, position, background, owner, firstEdit, click, sameSkin,
               complete))
        return false;
    // The record always sets both prices; a title it lacks leaves the default.
    if (record.title.empty())
        m_title.text = _("Title");
    // The status goes in first here, so the texts and prices are applied to a tile that already
    // has the record's status.
    ApplyRecord(record, true);
    return complete;
}

// With "$" as the symbol and "." as the decimal character this gives "$0.00".
wxString CProduct::DefaultPriceLabel() const
{
    return m_currency + "0" + wxString(InterfaceDecimalCharacter()) + "00";
}

// Titles of up to 15 characters stay whole; longer ones keep 13 and get three dots, 16 in all.
// "Garden Furniture" has 16 characters and becomes "Garden Furnit...". This is for display only,
// as the model is given the full title.
wxString CProduct::ShownTitle(const wxString &title)
{
    return title.length() > kTitleChars ? title.Left(kTitleChars - 2) + "..." : title;
}

// Splits the text into as many lines as it needs and keeps two. If each character measured 1 and
// the width were 10, "Solid oak garden table" would give "Solid oak", "garden" and "table", so the
// second line becomes "garden...". Line breaks in the text count as spaces, and runs of spaces
// collapse to one.
void CProduct::WrapDescription(const wxString &text, int width, const std::function<int(const wxString &)> &measure,
                               wxString &first, wxString &second)
{
    // Greedy by words; a word wider than the line is broken between characters, as the field does.
    std::vector<wxString> lines(1);
    auto place = [&](const wxString &word, bool spaced) {
        const wxString joined = lines.back().empty() ? word : lines.back() + (spaced ? " " : "") + word;
        // An empty line accepts anything, so a single character wider than the line is still
        // placed and takes a line of its own.
        if (lines.back().empty() || measure(joined) <= width) {
            lines.back() = joined;
            return;
        }
        lines.emplace_back(word);
    };
    wxString word;
    auto flushWord = [&]() {
        if (word.empty())
            return;
        if (measure(word) <= width) {
            place(word, true);
        } else {
            // An overlong word starts on a fresh line. Its last piece stays open, so the next word
            // may still join it there after a space.
            if (!lines.back().empty())
                lines.emplace_back();
            for (wxUniChar c : word)
                place(wxString(c), false);
        }
        word.clear();
    };
    for (wxUniChar c : text) {
        if (c == ' ' || c == '\n')
            flushWord();
        else
            word += c;
    }
    // The last word has no separator behind it and would otherwise be lost.
    flushWord();
    first = lines[0];
    second = lines.size() > 1 ? lines[1] : wxString();
    if (lines.size() > 2)
        second = second.Left(kSecondLineChars) + "...";
}

// Moves up by one step per call and never down: an Empty tile with title and price set becomes
// SemiPopulated first, and Populated on the next call. Active passes through unchanged, which is
// why UpdateFillState hands in the previous status for an active tile.
int CProduct::PromotedStatus(int status, bool modified, bool titleSet, bool priceSet)
{
    if (status == Empty && modified)
        return SemiPopulated;
    if (status == SemiPopulated && titleSet && priceSet)
        return Populated;
    return status;
}

void CProduct::UpdateFillState()
{
    if (m_status != Active) {
        const int promoted = PromotedStatus(m_status, m_modified, m_title.set, m_price.set);
        if (promoted != m_status)
            SetStatus(promoted, true, true);
        return;
    }
    // An active tile keeps its look, and the promotion goes to the status it will return to. If it
    // was Empty before and its title is edited, the previous status becomes SemiPopulated, and
    // UnActivate then shows that.
    const int promoted = PromotedStatus(m_previousStatus, m_modified, m_title.set, m_price.set);
    if (promoted != m_previousStatus)
        SetPreviousStatus(promoted, true);
}

bool CProduct::Activate(bool moveFocus)
{
    return SetStatus(Active, true, moveFocus);
}

// Goes back to the status held before activation, including any promotion made meanwhile.
// SetStatus then records Active as the previous status, so this belongs to a tile that is active.
bool CProduct::UnActivate()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CProduct::UnActivate -> The Object is not initialized");
    WL_RETURN(SetStatus(m_previousStatus, true, true), "");
}

// The central change of status: the status left becomes the previous one, and both go to the model
// when "store" is set. Callers that apply what the model already holds, such as ApplyRecord, pass
// false.
bool CProduct::SetStatus(int status, bool store, bool moveFocus)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "The Object is not initialized");
    if (status < 0 || status > Empty)
        WL_RETURN(false, "CProduct::SetStatus -> Bad Params");
    // Leaving early also protects the previous status; otherwise activating an active tile would
    // make Active the status to return to.
    if (status == m_status)
        WL_RETURN(true, "");
    // The focus moves while m_status still has its old value, so whatever runs on the focus change
    // sees the tile as not yet active.
    if (moveFocus && m_status != Active && status == Active)
        m_canvas->FocusList();
    // The in-place fields do not outlive the active state; they are closed before the members
    // change.
    if (m_status == Active)
        DestroyEditFields();
    m_previousStatus = m_status;
    m_status = status;
    Refresh();
    if (store) {
        Products()->SetPreviousStatus(m_categoryId, m_productId, m_previousStatus);
        Products()->SetStatus(m_categoryId, m_productId, m_status);
    }
    WL_RETURN(true, "");
}

// Nothing is repainted, because the background is chosen by m_status alone.
bool CProduct::SetPreviousStatus(int status, bool store)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CProduct::SetStatus -> The Object is not initialized");
    if (status < 0 || status > Empty)
        WL_RETURN(false, "CProduct::SetStatus -> Bad Params");
    m_previousStatus = status;
    if (store)
        Products()->SetPreviousStatus(m_categoryId, m_productId, status);
    WL_RETURN(true, "");
}

bool CProduct::GetStatus(int &status) const
{
    return CopyOut(m_status, status);
}

bool CProduct::GetPreviousStatus(int &status) const
{
    return CopyOut(m_previousStatus, status);
}

bool CProduct::GetId(int &id) const
{
    return CopyOut(m_productId, id);
}

bool CProduct::GetSKU(wxString &sku) const
{
    return CopyOut(m_sku, sku);
}

// Changes the tile's copy only; the model is not told. An empty value is refused.
bool CProduct::SetSKU(const wxString &sku)
{
    if (!m_initialized || sku.empty())
        return false;
    m_sku = sku;
    return true;
}

bool CProduct::GetFlags(bool &modified, bool &titleSet, bool &descriptionSet, bool &priceSet) const
{
    if (!m_initialized)
        return false;
    modified = m_modified;
    titleSet = m_title.set;
    descriptionSet = m_description.set;
    priceSet = m_price.set;
    return true;
}

// Sets the flags as given, without promoting the status or writing to the model. ApplyRecord
// relies on this to put back the record's own flags.
bool CProduct::SetFlags(bool modified, bool titleSet, bool descriptionSet, bool priceSet)
{
    if (!m_initialized)
        return false;
    m_modified = modified;
    m_title.set = titleSet;
    m_description.set = descriptionSet;
    m_price.set = priceSet;
    return true;
}

// Adds bits and clears none, so a caller wanting just this tile's flags starts from 0. Star and
// upload both on give 3; ApplyRecord reads the same two bits.
bool CProduct::GetRealFlags(uint16_t &flags) const
{
    if (!m_initialized)
        return false;
    if (m_star)
        flags |= 1;
    if (m_upload)
        flags |= 2;
    return true;
}

bool CProduct::SetStar(bool on)
{
    return SetToggle(m_star, on, RegionStar);
}

bool CProduct::SetUpload(bool on)
{
    return SetToggle(m_upload, on, RegionUpload);
}

bool CProduct::SetToggle(bool &toggle, bool on, int region)
{
    if (!m_initialized)
        return false;
    toggle = on;
    // The tip names the action a click would perform, so its wording turns round with the toggle
    // and a visible tip must be replaced.
    if (m_canvas->ShowsToolTipOf(this))
        m_canvas->ItemToolTipChanged(this, ToolTipText(region));
    Refresh();
    return true;
}

bool CProduct::SetMainHeader(const wxString &text, bool store)
{
    return SetTextItem(TitleField, text, store);
}

bool CProduct::SetSecondaryHeader(const wxString &text, bool store)
{
    return SetTextItem(DescriptionField, text, store);
}

// Shared by title and description. The text goes to the open editor, the tile and, with "store",
// the model, in that order. If the model refuses it, the result is false but the tile keeps
// showing the new text.
bool CProduct::SetTextItem(Field field, const wxString &text, bool store)
{
    WL_TRACE_ENTRY();
    const bool title = field == TitleField;
    // Made into a string only for a message: every tile of a store sets both texts.
    const char *name = title ? "CProduct::SetMainHeader" : "CProduct::SetSecondaryHeader";
    if (!m_initialized)
        WL_RETURN(false, wxString(name) + " -> The Object is not initialized");
    if (text.empty())
        WL_RETURN(false, wxString(name) + " -> Bad Params");
    TextItem &item = title ? m_title : m_description;
    // ChangeValue sends no text event, unlike SetValue, so this does not come back as if the user
    // had typed.
    if (item.editor)
        item.editor->ChangeValue(text);
    title ? SetMainHeaderText(text) : SetSecondaryHeaderText(text);
    // Both flags must be set before UpdateFillState, which decides the promotion from them.
    m_modified = item.set = true;
    Refresh();
    // Showing what the model holds changes nothing in it, its fill state included.
    if (!store)
        WL_RETURN(true, "");
    UpdateFillState();
    const int rc = title ? Products()->SetMainHeader(m_categoryId, m_productId, text, 0)
                         : Products()->SetSecondaryHeader(m_categoryId, m_productId, text, 0);
    if (rc < 0)
        WL_RETURN(false, wxString(name) + " -> Calling to the method CProductManager::" +
                             (title ? "SetMainHeader" : "SetSecondaryHeader"));
    WL_RETURN(true, "");
}

// An empty text restores the default title, in the editor and the model as well, but leaves the
// "set" flag to the caller. Other text changes just the shown title here; SetTextItem passes the
// full one to the model.
void CProduct::SetMainHeaderText(const wxString &text)
{
    if (text.empty()) {
        m_title.text = _("Title");
        if (m_title.editor)
            m_title.editor->ChangeValue(m_title.text);
        Products()->SetMainHeader(m_categoryId, m_productId, m_title.text, 0);
    } else if (text != m_title.text) {
        m_title.text = ShownTitle(text);
    }
}

void CProduct::SetSecondaryHeaderText(const wxString &text)
{
    if (text.empty()) {
        ShowDefaultDescription();
        Products()->SetSecondaryHeader(m_categoryId, m_productId, m_description.text, 0);
    } else if (text != m_description.text) {
        // The full text is kept and the two shown lines are made later, by WrapPendingDescription
        // at the next drawing.
        m_description.text = text;
        m_wrapPending = true;
    }
    Refresh();
}

void CProduct::ShowDefaultDescription()
{
    // The default goes straight into the first line without measuring. The pending flag is cleared
    // so that an earlier text waiting to be wrapped does not trigger a needless pass.
    m_description.text = m_firstLine = _("Short Description");
    m_wrapPending = false;
    m_secondLine.clear();
    if (m_description.editor)
        m_description.editor->ChangeValue(m_description.text);
}

// Measuring the words of every tile of a large store took most of its loading beyond reading the
// file; a tile is wrapped when it is first drawn.
void CProduct::WrapPendingDescription()
{
    if (!m_wrapPending)
        return;
    m_wrapPending = false;
    CategoryListCanvas *canvas = m_canvas;
    // The measuring font must be the one Draw sets for the text layer; with another, the lines
    // would break at the wrong width.
    WrapDescription(m_description.text, m_description.rect.width,
                    [canvas](const wxString &line) {
                        int width = 0, height = 0;
                        canvas->GetTextExtent(line, &width, &height, nullptr, nullptr, &TextFont());
                        return width;
                    },
                    m_firstLine, m_secondLine);
}

// Unlike the two texts, an empty price is not refused here. The flags are set before
// UpdateFillState because a set price is one of the two conditions for Populated.
bool CProduct::SetPrice(const wxString &text, bool updateField, bool store)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CProduct::SetPrice -> The Object is not initialized");
    TreatPriceText(text, updateField, store);
    m_modified = m_price.set = true;
    if (store)
        UpdateFillState();
    Refresh();
    if (store && Products()->SetPrice(m_categoryId, m_productId, text, 0) < 0)
        WL_RETURN(false, "CProduct::SetPrice -> Calling to the method CProductManager::SetPrice");
    WL_RETURN(true, "");
}

// Must run again whenever a price label or the visibility of the second one changes. Alone, the
// price stands at y = 150; with the second price drawn it moves up to 135 and the other takes 150.
// Each rectangle runs to 2 pixels from the right edge, so on a tile 139 wide a label starting at x
// = 40 gets a width of 97.
void CProduct::PlacePriceItems()
{
    const int y = m_yourPriceDrawn ? 135 : 150;
    const int x = PriceLabelX(m_price.text.length());
    m_price.rect = wxRect(x, y, m_size.x - x - 2, 15);
    const int yourX = PriceLabelX(m_yourPriceLabel.length());
    m_yourPriceRect = wxRect(yourX, 150, m_size.x - yourX - 2, 15);
    PlacePriceEditor();
}

// The amount comes without a currency symbol, which is put in front here. A hidden price still
// gets its label and place, but it is neither drawn nor clickable.
bool CProduct::SetYourPrice(const wxString &amount, bool shown)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CProduct::SetYourPrice -> The Object is not initialized");
    m_yourPriceLabel = m_currency + amount;
    m_yourPriceDrawn = shown;
    PlacePriceItems();
    Refresh();
    WL_RETURN(true, "");
}

bool CProduct::SetCurrency(const wxString &symbol, const wxString &yourPriceAmount)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CProduct::SetCurrency -> The Object is not initialized");
    m_currency = symbol;
    wxString amount;
    // The shown price holds symbol and amount in one string, so the bare amount is fetched from
    // the model and joined to the new symbol.
    Products()->GetPrice(m_categoryId, m_productId, amount);
    m_price.text = symbol + amount;
    m_yourPriceLabel = symbol + yourPriceAmount;
    PlacePriceItems();
    Refresh();
    WL_RETURN(true, "");
}

// Keeps the full image and leaves the scaling to the first drawing. The pending file is dropped,
// since DrawLayer would otherwise read it over this image. Neither the picture nor the modified
// flag is written to the model here.
bool CProduct::SetOriginalImage(const wxImage &image, const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CProduct::SetImage -> The Object is not initialized");
    if (!image.IsOk())
        WL_RETURN(false, "Calling to the method ScaleProportional");
    m_pendingImage = PaintMaskWhite(image);
    m_pendingFile.clear();
    m_thumbnail = wxBitmap();
    m_picturePath = path;
    m_modified = true;
    Refresh();
    WL_RETURN(true, "");
}

// Stores just the path; the file is opened when the tile is first drawn. True therefore does not
// mean that the picture can be read. The modified flag is left alone, in contrast to
// SetOriginalImage.
bool CProduct::SetPictureFile(const wxString &path)
{
    if (!m_initialized || path.empty())
        return false;
    m_pendingFile = path;
    m_pendingImage = wxImage();
    m_thumbnail = wxBitmap();
    m_picturePath = path;
    Refresh();
    return true;
}

bool CProduct::ScaleThumbnail(const wxImage &image, wxBitmap &thumbnail) const
{
    wxPoint topLeft, bottomRight;
    wxImage scaled;
    if (!ScaleImageToFit(PaintMaskWhite(image), m_thumbnailRect.width, m_thumbnailRect.height, topLeft, bottomRight,
                         *wxWHITE, true, wxIMAGE_QUALITY_HIGH, scaled))
        return false;
    thumbnail = wxBitmap(scaled);
    return thumbnail.IsOk();
}

bool CProduct::LoadMainImage()
{
    if (!m_initialized)
        return false;
    wxFileDialog dialog(m_canvas, _("Choose a file"), ChooserFolder::ForPictures(), "",
                        "All supported Types (*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tiff)|*.png;*.jpg;*.jpeg;*.bmp;*.gif;"
                        "*.tiff;*.tif|PNG Files (*.png)|*.png|JPG Files (*.jpg)|*.jpg|JPG Files (*.jpeg)|*.jpeg|BMP "
                        "Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|TIFF Files (*.tiff)|*.tiff;*.tif",
                        wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    ChooserFolder::PictureChosen(dialog.GetPath());
    return LoadMainImageFromPath(dialog.GetPath());
}

// Reads and scales at once, so an unreadable file is reported to the caller and the tile keeps its
// old picture. Only a finished thumbnail reaches OnLoadImage.
bool CProduct::LoadMainImageFromPath(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "The Object is not initialized");
    wxImage image;
    if (!LoadPictureFile(path, image))
        WL_RETURN(false, "Calling to the method wxImage::LoadFile");
    image = PaintMaskWhite(image);
    wxPoint topLeft, bottomRight;
    wxImage thumbnail;
    if (!ScaleImageToFit(image, m_thumbnailRect.width, m_thumbnailRect.height, topLeft, bottomRight, *wxWHITE, true,
                         wxIMAGE_QUALITY_HIGH, thumbnail))
        WL_RETURN(false, "Calling to the method ScaleProportional");
    WL_RETURN(OnLoadImage(image, thumbnail, path), "");
}

bool CProduct::OnLoadImage(const wxImage &full, const wxImage &thumbnail, const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "The Object is not initialized");
    m_thumbnail = wxBitmap(thumbnail);
    // Anything still pending would be scaled at the next drawing and replace the thumbnail just
    // set.
    m_pendingImage = wxImage();
    m_pendingFile.clear();
    m_picturePath = path;
    Refresh();
    // The old value is kept so that the first-edit callback runs only on the change from untouched
    // to modified. A tile that already had an edited title does not trigger it again.
    const bool wasModified = m_modified;
    m_modified = true;
    UpdateFillState();
    if (!wasModified && m_firstEdit)
        m_firstEdit(m_owner);
    // The owner hears of the click before the model gets the picture. A failure in either model
    // call below is traced, and the method still answers true.
    TellClick();
    if (Products()->SetImage(m_categoryId, m_productId, thumbnail, 0) < 0)
        WL_TRACE_WRITE(TS_ERROR, "CProduct::OnLoadImage -> Calling to the method CProductManager::SetImage");
    if (Products()->SetOriginalImage(m_categoryId, m_productId, path, full, 0, false) < 0)
        WL_TRACE_WRITE(TS_ERROR, "CProduct::OnLoadImage -> Calling to the method CProductManager::SetOriginalImage");
    WL_RETURN(true, "");
}

void CProduct::SetShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    Refresh();
}

bool CProduct::SetPosition(const wxPoint &position)
{
    if (!m_initialized)
        return false;
    if (position != m_position) {
        // The first call repaints the place being left and the second the place taken; without the
        // first, the old image of the tile would remain on the canvas.
        Refresh();
        m_position = position;
        m_canvas->TileMoved();
        Refresh();
    }
    return true;
}

// Places a tile without any repaint, unlike SetPosition and SetShown, so the caller has to refresh
// the area itself.
void CProduct::SetPlace(const wxPoint &position, bool shown)
{
    if (!m_initialized)
        return;
    if (position != m_position) {
        m_position = position;
        m_canvas->TileMoved();
    }
    m_shown = shown;
}

void CProduct::SetAreaOrigin(const wxPoint &origin)
{
    m_areaOrigin = origin;
    // From here on Refresh reaches the canvas; before this it does nothing.
    m_inPane = true;
}

// Copies a record into the tile without writing back: the setters that can store are called with
// "store" off. An empty title or description is refused by its setter, so the text shown before
// stays.
void CProduct::ApplyRecord(const ProductRecord &record, bool statusFirst)
{
    if (statusFirst) {
        // The previous status must come second, because SetStatus overwrites it with the status
        // being left.
        SetStatus(record.status, false, true);
        SetPreviousStatus(record.prevstatus, false);
    }
    // A record keeps the picture itself once a window has shown it; before that, only its file.
    const ImageRecord &picture = record.images[0];
    if (picture.isset && picture.image.IsOk())
        SetOriginalImage(picture.image, picture.full);
    else if (picture.isset && picture.full != m_picturePath)
        SetPictureFile(picture.full);
    SetMainHeader(record.title, false);
    SetSecondaryHeader(record.shortdescription, false);
    SetPrice(FormatMoney(record.retailprice), true, false);
    // The second price is drawn only for a record with a discount.
    SetYourPrice(FormatMoney(record.yourprice), record.discount != 0);
    SetStar(record.flags & 1);
    SetUpload(record.flags & 2);
    if (!statusFirst) {
        SetStatus(record.status, false, true);
        SetPreviousStatus(record.prevstatus, false);
    }
    // Comes last because the text, price and image setters mark the tile as modified and their
    // fields as set; the record's flags have to win.
    SetFlags(record.anyfieldnotdefault, record.mainheaderisset, record.secondaryheaderisset, record.priceisset);
}

bool CProduct::ModifyProduct(const ProductRecord &record)
{
    if (!m_initialized)
        return false;
    ApplyRecord(record, false);
    Refresh();
    return true;
}

// Takes the identity, status and flags from the tile, but fills the texts with the defaults and
// the prices with 0, whatever the tile shows.
bool CProduct::GetProduct(ProductRecord &record) const
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CProduct::GetProduct -> The Object is not initialized");
    record.sku = m_sku;
    record.id = m_productId;
    record.status = m_status;
    record.prevstatus = m_previousStatus;
    record.title = record.edittitle = record.metakeywords = _("Title");
    record.shortdescription = record.editshortdescription = record.metadescription = _("Short Description");
    record.retailprice = record.editretailprice = 0;
    GetFlags(record.anyfieldnotdefault, record.mainheaderisset, record.secondaryheaderisset, record.priceisset);
    // The edit copies of the flags start equal to the stored ones, just as the edit texts and
    // price above start equal to theirs.
    GetFlags(record.editanyfieldnotdefault, record.editmainheaderisset, record.editsecondaryheaderisset,
             record.editpriceisset);
    GetRealFlags(record.flags);
    WL_RETURN(true, "");
}

bool CProduct::ChangeSkin()
{
    if (!m_initialized)
        return false;
    // The old pointers go with the old skin: what the new one lacks is left undrawn.
    const bool complete = TakeSkin(nullptr);
    // The large default picture belongs to the skin too, so the model is handed the new one for
    // this product. If the skin lacks it, the model keeps what it has.
    wxBitmap large;
    if (MainWindowLink::GetSkinBitmap("NoImageLarge.png", large) && large.IsOk())
        Products()->ChangeDefaultImages(m_categoryId, m_productId, large.ConvertToImage());
    return complete;
}

bool CProduct::ChangeLanguage()
{
    if (!m_initialized)
        return false;
    m_canvas->ItemToolTipChanged(this, ToolTipText(m_tooltipRegion));
    // Only a text that was never set is translated; one marked as set belongs to the user and
    // stays as it is.
    if (!m_title.set) {
        m_title.text = _("Title");
        if (m_title.editor)
            m_title.editor->ChangeValue(m_title.text);
    }
    if (!m_description.set) {
        ShowDefaultDescription();
    }
    Refresh();
    return true;
}

// A tile is drawn only once its pane holds it, and the pane repaints it as it takes it: the tile's
// own repaints before that (one per text, price and state a record sets) would only cost time.
void CProduct::Refresh()
{
    if (m_canvas && m_inPane)
        m_canvas->RefreshLogical(GetRect());
}

// Turns a point within the tile into window coordinates: the pane's origin and the tile's position
// give the place on the canvas, and ToDevice accounts for scrolling.
wxPoint CProduct::OnCanvas(const wxPoint &local) const
{
    return m_canvas->ToDevice(m_areaOrigin + m_position + local);
}

const wxFont &CProduct::TitleFont()
{
    // Created at the first call rather than at program start, because a font needs the toolkit to
    // be running.
    static const wxFont font(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    return font;
}

const wxFont &CProduct::TextFont()
{
    static const wxFont font(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma");
    return font;
}

// DrawLayer expects the font to be set already. Splitting the tile into layers lets a caller draw
// one layer of many tiles with a single font change.
void CProduct::Draw(wxDC &dc)
{
    DrawLayer(dc, PicturesLayer);
    dc.SetFont(TextFont());
    DrawLayer(dc, TextLayer);
    dc.SetFont(TitleFont());
    DrawLayer(dc, TitleLayer);
}

void CProduct::DrawLayer(wxDC &dc, int layer)
{
    const wxPoint origin = m_areaOrigin + m_position;
    if (layer == TextLayer) {
        if (m_description.drawn) {
            WrapPendingDescription();
            dc.DrawText(m_firstLine, origin + wxPoint(11, 103));
            dc.DrawText(m_secondLine, origin + wxPoint(11, 116));
        }
        return;
    }
    if (layer == TitleLayer) {
        if (m_title.drawn)
            dc.DrawText(m_title.text, origin + m_title.rect.GetPosition());
        // Kept and put back below, as the price colours would otherwise carry over to the next
        // text drawn with this dc.
        const wxColour text = dc.GetTextForeground();
        if (m_price.drawn) {
            dc.SetTextForeground(wxColour(50, 80, 220));
            dc.DrawText(m_price.text, origin + m_price.rect.GetPosition());
        }
        if (m_yourPriceDrawn) {
            dc.SetTextForeground(wxColour(220, 60, 50));
            dc.DrawText(m_yourPriceLabel, origin + m_yourPriceRect.GetPosition());
        }
        dc.SetTextForeground(text);
        return;
    }
    // The skin's background covers the tile; only without one is the colour seen.
    const wxBitmap *background = m_backgrounds.size() == 4 ? m_backgrounds[m_status] : nullptr;
    if (background && background->GetSize() == m_size) {
        dc.DrawBitmap(*background, origin, false);
    } else {
        dc.SetBrush(wxBrush(m_background));
        dc.SetPen(wxPen(m_background));
        dc.DrawRectangle(wxRect(origin, m_size));
        if (background)
            dc.DrawBitmap(*background, origin, false);
    }
    // The picture is read and scaled once, when it first comes into view; a file that is no
    // picture leaves the skin's.
    if (!m_pendingFile.empty()) {
        LoadPictureFile(m_pendingFile, m_pendingImage);
        // Cleared even when reading failed, so a bad file is tried once and not at every repaint.
        m_pendingFile.clear();
    }
    if (m_pendingImage.IsOk()) {
        ScaleThumbnail(m_pendingImage, m_thumbnail);
        // The full-size image is released as soon as the thumbnail exists; holding one per tile
        // would cost far more memory. If the scaling failed, the skin's picture is shown.
        m_pendingImage = wxImage();
    }
    const wxBitmap *thumbnail = m_thumbnail.IsOk() ? &m_thumbnail : m_noImage;
    if (thumbnail)
        dc.DrawBitmap(*thumbnail, origin + m_thumbnailRect.GetPosition(), false);
    if (const wxBitmap *star = m_star ? m_starOn : m_starOff)
        dc.DrawBitmap(*star, origin + m_starRect.GetPosition(), true);
    if (const wxBitmap *upload = m_upload ? m_uploadOn : m_uploadOff)
        dc.DrawBitmap(*upload, origin + m_uploadRect.GetPosition(), true);
}

void CProduct::TellClick()
{
    if (m_click && m_owner)
        m_click(m_owner, m_productId, m_status);
}

// Handles a press by the part of the tile it hits. The return value is true only for a press
// outside the icons, texts and prices, on a tile that is Active or Populated afterwards.
bool CProduct::OnLeftDown(const wxPoint &point)
{
    if (!m_initialized)
        return false;
    const wxPoint local = point - (m_areaOrigin + m_position);
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (m_starRect.Contains(local) || m_uploadRect.Contains(local)) {
        m_canvas->FocusList();
        // The two window calls below take no product, so the owner is told first which tile was
        // clicked.
        TellClick();
        if (window)
            m_starRect.Contains(local) ? window->ChangeStarValue() : window->ChangeUploadingValue();
        return false;
    }
    if (m_title.rect.Contains(local)) {
        LDMainHeaderText();
        return false;
    }
    // Tested before the price: with both prices drawn, row 135 lies in the description (103 to
    // 135) and in the price (from 135), and goes to the description.
    if (m_description.rect.Contains(local)) {
        LDSecondaryHeaderText();
        return false;
    }
    if (m_price.rect.Contains(local) || (m_yourPriceDrawn && m_yourPriceRect.Contains(local))) {
        LDPrizeText();
        return false;
    }
    m_canvas->FocusList();
    TellClick();
    // The owner's answer may have made the tile active.
    return m_status == Active || m_status == Populated;
}

void CProduct::OnLeftDClick(const wxPoint &point)
{
    if (!m_initialized)
        return;
    const wxPoint local = point - (m_areaOrigin + m_position);
    if (m_starRect.Contains(local) || m_uploadRect.Contains(local)) {
        // The second press of a quick pair on an icon counts as a click of its own, so two fast
        // clicks switch the value twice.
        OnLeftDown(point);
        return;
    }
    if (m_thumbnailRect.Contains(local)) {
        LoadMainImage();
        return;
    }
    if (MainWindowServices *window = CatalogueHost::MainWindow()) {
        wxCommandEvent empty;
        window->OnDetailMenu(empty);
    }
}

void CProduct::OnRightDown()
{
    if (!m_initialized)
        return;
    // Copied first because the click runs the owner's callback, which might rebuild the tiles;
    // after it, no member is touched.
    const int productId = m_productId, categoryId = m_categoryId;
    // The tile's own corner is passed instead of the pointer's place. It lies outside the icons
    // and text fields, so a right click selects the tile without opening a field or switching an
    // icon.
    OnLeftDown(m_areaOrigin + m_position);
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->PopupWLMMenuForProducts(productId, categoryId);
}

// Tells the tooltip code which part is under the point. The second price counts as text only while
// it is drawn, matching OnLeftDown.
int CProduct::RegionAt(const wxPoint &point) const
{
    const wxPoint local = point - (m_areaOrigin + m_position);
    if (m_thumbnailRect.Contains(local))
        return RegionThumbnail;
    if (m_title.rect.Contains(local) || m_description.rect.Contains(local) || m_price.rect.Contains(local) ||
        (m_yourPriceDrawn && m_yourPriceRect.Contains(local)))
        return RegionText;
    if (m_starRect.Contains(local))
        return RegionStar;
    if (m_uploadRect.Contains(local))
        return RegionUpload;
    return RegionTile;
}

wxString CProduct::ToolTipText(int region) const
{
    switch (region) {
    case RegionThumbnail:
        return _("Double-Click to Add Image");
    case RegionText:
        return _("Click to Edit");
    case RegionStar:
        return m_star ? _("Don't Feature Product") : _("Feature Product");
    case RegionUpload:
        return m_upload ? _("Don't Publish Product") : _("Publish Product");
    default:
        return _("Double-Click to Show Product Detail");
    }
}

// True only when the pointer has entered another part, so the caller can leave the tip alone while
// the pointer moves within one.
bool CProduct::OnMotion(const wxPoint &point)
{
    const int region = RegionAt(point);
    if (region == m_tooltipRegion)
        return false;
    m_tooltipRegion = region;
    return true;
}
