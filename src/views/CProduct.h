#pragma once
// One product's tile in a category pane, drawn on the list window: background by item state,
// thumbnail, featured star, publish toggle, title, two lines of short description, the price and,
// with a discount, the price after it. Its texts are edited in place: a click opens a field over
// the text (the only child windows a tile ever has, and only while it is the active one); every
// keystroke goes to the product manager, and the field's focus loss records one undo step.
//
// The tile holds only what it draws; the product lives in CProductManager, addressed by
// (category id, product id). Its owner (the category pane's contents) is told of clicks and of
// the first edit through the callbacks given at creation.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class CCustomTextCtrl;
class CategoryListCanvas;
class wxDC;
struct ProductRecord;

class CProduct
{
public:
    // Item states, as the vocabulary numbers them.
    enum Status { Active = 0, Populated = 1, SemiPopulated = 2, Empty = 3 };
    // Tooltip regions.
    enum Region { RegionTile = 0, RegionThumbnail, RegionText, RegionStar, RegionUpload };
    enum Field { TitleField = 10000, DescriptionField = 10001, PriceField = 10002 };

    using FirstEditCallback = void (*)(void *owner);
    using ClickCallback = void (*)(void *owner, int productId, int status);

    CProduct() = default;
    ~CProduct();
    CProduct(const CProduct &) = delete;
    CProduct &operator=(const CProduct &) = delete;

    // position: the tile's place inside its pane's tile area. False when the canvas is null, the
    // tile was already made or the skin lacks one of its pictures (those are then not drawn).
    bool Create(CategoryListCanvas *canvas, const wxString &sku, int productId, int categoryId,
                const wxPoint &position, const wxColour &background, void *owner, FirstEditCallback firstEdit,
                ClickCallback click);
    // Create, then the record's state, picture, texts, prices and flags. A tile of the same list
    // (sameSkin, may be null) lends its skin pictures, which every tile keeps current: a large
    // store makes thousands of tiles in one go.
    bool Create(CategoryListCanvas *canvas, int categoryId, const wxPoint &position, const wxColour &background,
                void *owner, FirstEditCallback firstEdit, ClickCallback click, const ProductRecord &record,
                const CProduct *sameSkin = nullptr);

    // ----- Logic that needs no window.
    // The price label's x for a label of that many characters; the editor's place and width.
    static int PriceLabelX(size_t length) { return 122 - 7 * int(length); }
    static int PriceEditorX(size_t length) { return 96 - 7 * int(length); }
    static int PriceEditorWidth(size_t length) { return 7 * int(length) + 25; }
    // The title as shown: whole up to 15 characters, else its first 13 and "...".
    static wxString ShownTitle(const wxString &title);
    // The first two of the lines a text wraps to at the width (measure gives a text's width); a
    // third line cuts the second to 30 characters followed by "...".
    static void WrapDescription(const wxString &text, int width, const std::function<int(const wxString &)> &measure,
                                wxString &first, wxString &second);
    // The fill-state rule: one step Empty -> SemiPopulated -> Populated, never back.
    static int PromotedStatus(int status, bool modified, bool titleSet, bool priceSet);

    // ----- State.
    bool Activate(bool moveFocus);
    bool UnActivate();
    bool SetStatus(int status, bool store, bool moveFocus);
    bool SetPreviousStatus(int status, bool store);
    bool GetStatus(int &status) const;
    bool GetPreviousStatus(int &status) const;
    bool GetId(int &id) const;
    int GetCategoryId() const { return m_categoryId; }
    bool GetSKU(wxString &sku) const;
    bool SetSKU(const wxString &sku);
    bool GetFlags(bool &modified, bool &titleSet, bool &descriptionSet, bool &priceSet) const;
    bool SetFlags(bool modified, bool titleSet, bool descriptionSet, bool priceSet);
    // ORs bit 0 for the star and bit 1 for the publish toggle; other bits untouched.
    bool GetRealFlags(uint16_t &flags) const;
    bool SetStar(bool on);
    bool SetUpload(bool on);

    // ----- Content.
    bool SetMainHeader(const wxString &text, bool store);
    bool SetSecondaryHeader(const wxString &text, bool store);
    bool SetPrice(const wxString &text, bool updateField, bool store);
    bool SetYourPrice(const wxString &amount, bool shown);
    // Promotes the tile's blank or half-filled state, in the model too, by what it shows now.
    void UpdateFillState();
    bool SetCurrency(const wxString &symbol, const wxString &yourPriceAmount);
    const wxString &GetCurrency() const { return m_currency; }
    // A picture from the model: scaled to the thumbnail when the tile is first painted.
    bool SetOriginalImage(const wxImage &image, const wxString &path);
    // A picture the model knows only by its file (a CSV import, an opened store): read and scaled
    // when the tile is first painted, so that only tiles in view read their files.
    bool SetPictureFile(const wxString &path);
    bool SetPosition(const wxPoint &position);
    // A tile that a search hides is neither drawn nor clicked; it keeps its place until shown.
    void SetShown(bool shown);
    // Both without repainting the tile: a caller that places thousands of tiles repaints the view
    // once instead.
    void SetPlace(const wxPoint &position, bool shown);
    bool IsShown() const { return m_shown; }
    bool ModifyProduct(const ProductRecord &record);
    // Fills a new product's record with the tile's defaults.
    bool GetProduct(ProductRecord &record) const;
    bool LoadMainImage();
    bool LoadMainImageFromPath(const wxString &path);
    bool OnLoadImage(const wxImage &full, const wxImage &thumbnail, const wxString &path);
    bool ChangeSkin();
    bool ChangeLanguage();

    // ----- In-place editing.
    bool LDMainHeaderText();
    bool LDSecondaryHeaderText();
    bool LDPrizeText();
    bool HideMainHeaderField();
    bool HideSecondaryHeaderField();
    bool HidePriceField();
    void TreatPriceText(const wxString &text, bool updateField, bool store);
    bool CreateNewShop();
    void DestroyEditFields();
    CCustomTextCtrl *GetEditor(Field field) const;

    // ----- On the list window. Points are in the canvas's unscrolled coordinates.
    // The tile area's origin, given by the pane when it lays itself out.
    void SetAreaOrigin(const wxPoint &origin);
    wxRect GetRect() const { return wxRect(m_areaOrigin + m_position, m_size); }
    const wxPoint &GetPosition() const { return m_position; }
    wxSize GetSize() const { return m_size; }
    void Draw(wxDC &dc);
    // Drawn in layers, each over every tile in view before the next, so that the fonts are set
    // once a view: the pictures, then the description in TextFont, then title and prices in
    // TitleFont.
    enum Layer { PicturesLayer, TextLayer, TitleLayer };
    void DrawLayer(wxDC &dc, int layer);
    static const wxFont &TitleFont();
    static const wxFont &TextFont();
    // True when the click leaves the tile draggable (Active or Populated after the owner's answer).
    bool OnLeftDown(const wxPoint &point);
    void OnLeftDClick(const wxPoint &point);
    void OnRightDown();
    // The tooltip region under the point, and its text.
    int RegionAt(const wxPoint &point) const;
    wxString ToolTipText(int region) const;
    // Sets the stored region; true when it changed.
    bool OnMotion(const wxPoint &point);
    int GetToolTipRegion() const { return m_tooltipRegion; }

    // The editors' callbacks (user data: the tile).
    static void OnMainHeaderKey(void *tile, const wxString &text);
    static void OnSecondaryHeaderKey(void *tile, const wxString &text);
    static void OnPriceKey(void *tile, const wxString &text);
    static void OnMainHeaderLostFocus(void *tile);
    static void OnSecondaryHeaderLostFocus(void *tile);
    static void OnPriceLostFocus(void *tile);
    static void OnMainHeaderTab(void *tile);
    static void OnSecondaryHeaderTab(void *tile);
    static void OnPriceTab(void *tile);
    // Enter (and Esc, which ends as Enter does) in a field.
    void OnFieldEnter(Field field);

private:
    // The default text in the tile and its open editor, unwrapped.
    void ShowDefaultDescription();
    // Wraps the description into its two lines when it changed since the last wrap.
    void WrapPendingDescription();
    struct TextItem
    {
        bool set = false;
        wxString text;
        wxRect rect;
        bool drawn = true;
        CCustomTextCtrl *editor = nullptr;
    };

    // A getter's copy, when the tile is made.
    template <typename T>
    bool CopyOut(const T &value, T &out) const
    {
        if (m_initialized)
            out = value;
        return m_initialized;
    }
    bool FetchSkin(std::vector<const wxBitmap *> &backgrounds, const wxBitmap *pictures[5]) const;
    // The skin's pictures, from sameSkin when given, else looked up; false when one is missing.
    bool TakeSkin(const CProduct *sameSkin);
    // Create without the default title and prices, which a record sets itself. False when refused
    // (a null canvas, a tile made already); complete: the skin had every picture.
    bool Begin(CategoryListCanvas *canvas, const wxString &sku, int productId, int categoryId,
               const wxPoint &position, const wxColour &background, void *owner, FirstEditCallback firstEdit,
               ClickCallback click, const CProduct *sameSkin, bool &complete);
    void Refresh();
    // The display rules: a cleared text shows (and stores) the default.
    void SetMainHeaderText(const wxString &text);
    bool SetTextItem(Field field, const wxString &text, bool store);
    bool SetToggle(bool &toggle, bool on, int region);
    void SetSecondaryHeaderText(const wxString &text);
    void ApplyRecord(const ProductRecord &record, bool statusFirst);
    void TellClick();
    void TypedEdit(TextItem &item);
    void PlacePriceItems();
    void PlacePriceEditor();
    CCustomTextCtrl *MakeEditor(Field field, const wxString &value, const wxPoint &at, const wxSize &size, long style);
    void StartEdit(TextItem &item, Field field);
    void EndPriceEditWarnings();
    wxPoint OnCanvas(const wxPoint &local) const;
    wxString DefaultPriceLabel() const;
    bool ScaleThumbnail(const wxImage &image, wxBitmap &thumbnail) const;

    bool m_initialized = false;
    CategoryListCanvas *m_canvas = nullptr;
    int m_status = Empty;
    // Next to each other: a search places every tile of a pane and a paint looks at every tile's
    // place, so a tile costs them one read of memory.
    wxPoint m_position;
    bool m_shown = true;
    wxPoint m_areaOrigin;
    // Set once the pane holds the tile (it gives the origin as it takes it).
    bool m_inPane = false;
    wxSize m_size;
    int m_previousStatus = Empty;
    wxString m_sku;
    int m_productId = -1;
    int m_categoryId = -1;
    bool m_modified = false;
    wxColour m_background;
    std::vector<const wxBitmap *> m_backgrounds;
    bool m_star = false;
    wxRect m_starRect;
    const wxBitmap *m_starOn = nullptr;
    const wxBitmap *m_starOff = nullptr;
    bool m_upload = true;
    wxRect m_uploadRect;
    const wxBitmap *m_uploadOn = nullptr;
    const wxBitmap *m_uploadOff = nullptr;
    // The thumbnail: the skin's picture until a product picture is scaled into an owned one.
    const wxBitmap *m_noImage = nullptr;
    wxBitmap m_thumbnail;
    wxImage m_pendingImage;
    wxString m_pendingFile;
    wxString m_picturePath;
    wxRect m_thumbnailRect{31, 10, 65, 65};
    TextItem m_title;
    TextItem m_description;
    wxString m_firstLine;
    wxString m_secondLine;
    // The description changed since its lines were last wrapped.
    bool m_wrapPending = false;
    TextItem m_price;
    wxString m_currency;
    wxString m_yourPriceLabel;
    wxRect m_yourPriceRect;
    bool m_yourPriceDrawn = false;
    int m_tooltipRegion = RegionTile;
    FirstEditCallback m_firstEdit = nullptr;
    ClickCallback m_click = nullptr;
    void *m_owner = nullptr;
};
