#pragma once
// The main window's detail page: one product, or one category, at a time. Its pictures sit in a
// row of boxes (CThumbManager); its title, short description and price are labels that turn into
// fields when clicked; its long description is in the rich-text editor. Every edit goes at once
// to the managers, addressed by the ids the main window set.
#include "foundation/CategoryRecord.h"
#include "foundation/ProductRecord.h"
#include "widgets/CRichEditorView.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

class CCustomTextCtrl;
class CImageProduct;
class CThumbManager;
class wxStaticBitmap;
class wxGenericStaticText;
class wxStaticText;

class CProductDetail : public wxPanel
{
public:
    CProductDetail(wxWindow *parent, const wxBitmap &defaultLarge, const wxBitmap &defaultSmall, const wxBitmap &bin,
                   const wxBitmap &binOver, const RichEditorPictures &editorPictures);
    ~CProductDetail() override;

    bool Create(wxWindow *parent, const wxBitmap &defaultLarge, const wxBitmap &defaultSmall, const wxBitmap &bin,
                const wxBitmap &binOver, const RichEditorPictures &editorPictures);

    bool SetIds(int categoryId, int productId);
    // Whether the panel is the view of that product.
    bool Shows(int categoryId, int productId) const
    {
        return m_bProductMode && m_iCategoryId == categoryId && m_iProductId == productId;
    }
    bool ConfigureDetail(bool productMode);
    bool ModifyProduct(const ProductRecord &record);
    bool SetAllImages(const std::vector<ImageRecord> &images);
    bool SetImage(int position, const wxImage &image, const wxString &path);
    bool SetMainHeader(const wxString &text);
    bool SetSecondaryHeader(const wxString &text);
    bool SetDescription(const wxString &html);
    bool SetPrice(const wxString &price, bool alsoField);
    bool SetYourPrice(const wxString &price, bool discounted);
    bool SetCurrency(const wxString &symbol);
    bool EnableEditLabels(bool &enable);
    bool ModifyPoPUpMenu(int itemId, bool enable);
    bool GetDefaultInfo(CategoryRecord &record);
    bool GetDefaultInfo(ProductRecord &record);
    bool ResizeItemDetail(const wxSize &size);
    bool HideMainHeaderField();
    bool HideSecondaryHeaderField();
    bool HidePriceField();
    bool ChangeSkin();
    bool ChangeLanguage();

    // The parts, for the main window's layout and for tests.
    CThumbManager *GetThumbs() const { return m_thumbs.get(); }
    wxGenericStaticText *GetTitleLabel() const { return m_titleLabel; }
    wxGenericStaticText *GetShortLabel() const { return m_shortLabel; }
    wxGenericStaticText *GetPriceLabel() const { return m_priceLabel; }
    wxGenericStaticText *GetYourPriceLabel() const { return m_yourPriceLabel; }
    wxStaticText *GetHint() const { return m_hint; }
    wxStaticText *GetLimitText() const { return m_limitText; }
    CCustomTextCtrl *GetTitleField() const { return m_titleField; }
    CCustomTextCtrl *GetShortField() const { return m_shortField; }
    CCustomTextCtrl *GetPriceField() const { return m_priceField; }
    wxStaticBitmap *GetBin() const { return m_bin; }
    CRichEditorView *GetEditor() const { return m_editor; }

    // Callbacks of the picture row, the bin, the fields and the editor (data: the panel).
    static void OnLoadImage(void *panel, const wxImage &full, const wxBitmap &shown, const wxString &path,
                            int position);
    static void OnImagesRearranged(void *panel, const std::vector<CImageProduct *> &boxes);
    static void OnRemoveImage(void *panel, const wxString &text);
    static void OnBinEnter(void *panel);
    static void OnBinLeave(void *panel);
    static void OnMainHeaderKey(void *panel, const wxString &text);
    static void OnMainHeaderLostFocus(void *panel);
    static void OnMainHeaderTab(void *panel);
    static void OnSecondaryHeaderKey(void *panel, const wxString &text);
    static void OnSecondaryHeaderLostFocus(void *panel);
    static void OnSecondaryHeaderTab(void *panel);
    static void OnPriceKey(void *panel, const wxString &text);
    static void OnPriceLostFocus(void *panel);
    static void OnPriceTab(void *panel);
    static void OnDescriptionLostFocus(void *panel);
    static void OnDescriptionTab(void *panel);

private:
    void CreateTexts();
    void CreateBinAndEditor(const wxBitmap &bin, const wxBitmap &binOver, const RichEditorPictures &pictures);
    void OnLeftDown(wxMouseEvent &event);
    void OnMainHeaderEnter(wxCommandEvent &event);
    void OnSecondaryHeaderEnter(wxCommandEvent &event);
    void OnPriceEnter(wxCommandEvent &event);
    void OnMainHeaderClick(wxMouseEvent &event);
    void OnSecondaryHeaderClick(wxMouseEvent &event);
    void OnPriceClick(wxMouseEvent &event);
    void OpenField(wxGenericStaticText *label, CCustomTextCtrl *field);
    void OpenTitle();
    void OpenShort();
    void OpenPrice();
    // Gives the focus away from the fields, which ends an edit through the focus loss.
    void FocusMainWindow();
    void ApplyPriceLayout();
    void SetHintForMode();
    void PriceWarnings();
    void TabFrom(int field);

    bool m_bInitialized = false;
    int m_iProductId = -1;
    int m_iCategoryId = -1;
    bool m_bPriceEditing = true;
    bool m_bProductMode = true;
    wxStaticText *m_hint = nullptr;
    std::unique_ptr<CThumbManager> m_thumbs;
    wxGenericStaticText *m_titleLabel = nullptr;
    CCustomTextCtrl *m_titleField = nullptr;
    wxGenericStaticText *m_shortLabel = nullptr;
    CCustomTextCtrl *m_shortField = nullptr;
    wxGenericStaticText *m_priceLabel = nullptr;
    CCustomTextCtrl *m_priceField = nullptr;
    wxGenericStaticText *m_yourPriceLabel = nullptr;
    wxString m_sCurrency;
    wxBitmap m_binPicture;
    wxBitmap m_binOverPicture;
    wxStaticBitmap *m_bin = nullptr;
    CRichEditorView *m_editor = nullptr;
    wxStaticText *m_limitText = nullptr;
    // The whole texts the title and short description labels stand for (labels may shorten them),
    // which an emptied field takes back.
    wxString m_sTitle;
    wxString m_sShort;
    // A category's label is committed once, when its edit ends.
    bool m_bCategoryLabelEdited = false;

    wxDECLARE_EVENT_TABLE();
};
