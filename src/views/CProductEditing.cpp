// The tile's in-place fields: made on the first edit of a text on the active tile, hidden between
// edits, destroyed when the tile stops being active. Every keystroke goes to the model at once;
// the field's focus loss has the manager record one undo step for the whole edit.
#include "views/CProduct.h"

#include "catalogue/ProductManager.h"
#include "core/Core.h"
#include "foundation/Money.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"
#include "views/CategoryListCanvas.h"
#include "views/ViewSeams.h"
#include "widgets/CCustomTextCtrl.h"
#include "widgets/MainWindowLink.h"
#include "widgets/ShowFlagWarning.h"
#include "widgets/WarningDialog.h"

#include <wx/intl.h>

namespace {
constexpr int kTitleChars = 50;
constexpr int kDescriptionChars = 75;
constexpr int kPriceChars = 10;
// In whole currency units, unlike kPriceWarningAbove, which counts hundredths.
constexpr double kPriceMaximum = 999999.99;
// Selling prices from 10000.00 on are worth a second look.
constexpr int64_t kPriceWarningAbove = 999999;

CProductManager *Products()
{
    return CProductManager::GetInstance();
}

// The pointer is the tile that StartEdit passes as the last argument of SetCallbacks.
CProduct *Tile(void *tile)
{
    return static_cast<CProduct *>(tile);
}
}

// Null until the text's first edit and again after DestroyEditFields, so callers have to check.
CCustomTextCtrl *CProduct::GetEditor(Field field) const
{
    switch (field) {
    case TitleField:
        return m_title.editor;
    case DescriptionField:
        return m_description.editor;
    default:
        return m_price.editor;
    }
}

// The field is a child of the canvas, not of the tile, so the tile's coordinates are translated by
// OnCanvas. The Enter handler captures this: the field has to be disposed of before the tile goes
// away.
CCustomTextCtrl *CProduct::MakeEditor(Field field, const wxString &value, const wxPoint &at, const wxSize &size,
                                      long style)
{
    CCustomTextCtrl::Options options;
    options.numeric = field == PriceField;
    options.reportsChanges = options.reportsFocus = options.reportsTab = true;
    auto *editor = new CCustomTextCtrl(m_canvas, field, value, OnCanvas(at), size, style, options, "text");
    CCustomTextCtrl::IncreaseInstanceCounter();
    m_canvas->WatchEditorEnter(editor, [this, field]() { OnFieldEnter(field); });
    return editor;
}

// Builds the field on the first edit only, with its text read from the manager. Later edits show
// the same field again with the text it already holds, until DestroyEditFields removes it.
void CProduct::StartEdit(TextItem &item, Field field)
{
    TellClick();
    // Stays false while the field stands in for the painted text. The hide methods set it back,
    // and HidePriceField reads it to tell whether an edit was going on.
    item.drawn = false;
    if (!item.editor) {
        wxString value;
        if (field == TitleField) {
            Products()->GetMainHeader(m_categoryId, m_productId, value);
            item.editor = MakeEditor(field, value, wxPoint(7, 81), wxSize(113, 16), wxTE_PROCESS_ENTER | wxTE_RICH);
            item.editor->SetFont(TitleFont());
            item.editor->SetWithInChars(kTitleChars);
            item.editor->SetCallbacks(nullptr, OnMainHeaderKey, OnMainHeaderLostFocus, OnMainHeaderTab, this);
        } else if (field == DescriptionField) {
            Products()->GetSecondaryHeader(m_categoryId, m_productId, value);
            item.editor = MakeEditor(field, value, wxPoint(8, 101), wxSize(113, 33),
                                     wxTE_PROCESS_ENTER | wxTE_MULTILINE | wxTE_NO_VSCROLL);
            item.editor->SetWithInChars(kDescriptionChars);
            item.editor->SetCallbacks(nullptr, OnSecondaryHeaderKey, OnSecondaryHeaderLostFocus,
                                      OnSecondaryHeaderTab, this);
        } else {
            Products()->GetPrice(m_categoryId, m_productId, value);
            item.editor = MakeEditor(field, value, wxPoint(80, 148), wxSize(42, 17), wxTE_PROCESS_ENTER | wxTE_RICH);
            item.editor->SetFont(TitleFont());
            item.editor->SetWithInChars(kPriceChars);
            item.editor->SetMaxValue(kPriceMaximum);
            item.editor->SetCallbacks(nullptr, OnPriceKey, OnPriceLostFocus, OnPriceTab, this);
            // Works through m_price.editor, so it can run only once the field has been assigned.
            // It replaces the starting position and width with ones that suit the text's length.
            PlacePriceEditor();
        }
        item.editor->SetManageWith();
    }
    item.editor->Show();
    item.editor->SetFocus();
    item.editor->SetInsertionPointEnd();
    // A text nobody has typed yet is selected whole, so the first key replaces it instead of
    // adding to it. TypedEdit sets the flag, and later edits start with the caret at the end.
    if (!item.set)
        item.editor->SelectAll();
    Refresh();
}

bool CProduct::LDMainHeaderText()
{
    if (!m_initialized)
        return false;
    StartEdit(m_title, TitleField);
    return true;
}

bool CProduct::LDSecondaryHeaderText()
{
    if (!m_initialized)
        return false;
    StartEdit(m_description, DescriptionField);
    return true;
}

bool CProduct::LDPrizeText()
{
    if (!m_initialized)
        return false;
    StartEdit(m_price, PriceField);
    return true;
}

// Every key marks the text as set and the tile as modified. The owner's callback runs only on the
// step from unmodified to modified, and after the fill state has been updated; that is why the old
// value is saved first.
void CProduct::TypedEdit(TextItem &item)
{
    const bool wasModified = m_modified;
    m_modified = item.set = true;
    UpdateFillState();
    if (!wasModified && m_firstEdit)
        m_firstEdit(m_owner);
}

void CProduct::OnMainHeaderKey(void *tile, const wxString &text)
{
    CProduct *t = Tile(tile);
    t->TypedEdit(t->m_title);
    if (Products()->SetMainHeader(t->m_categoryId, t->m_productId, text, 0) < 0)
        WL_TRACE_WRITE(TS_ERROR, "CProduct::OnMainHeaderKey -> Calling to the method CProductManager::SetMainHeader");
}

void CProduct::OnSecondaryHeaderKey(void *tile, const wxString &text)
{
    CProduct *t = Tile(tile);
    t->TypedEdit(t->m_description);
    if (Products()->SetSecondaryHeader(t->m_categoryId, t->m_productId, text, 0) < 0)
        WL_TRACE_WRITE(TS_ERROR,
                       "CProduct::SetSecondaryHeader -> Calling to the method CProductManager::SetSecondaryHeader");
}

void CProduct::OnPriceKey(void *tile, const wxString &text)
{
    CProduct *t = Tile(tile);
    t->TypedEdit(t->m_price);
    if (Products()->SetPrice(t->m_categoryId, t->m_productId, text, 0) < 0)
        WL_TRACE_WRITE(TS_ERROR, "CProduct::SetPrice -> Calling to the method CProductManager::SetPrice");
}

// Without a field it just lets the text be painted again. The field is hidden rather than
// destroyed, so the next StartEdit can reuse it.
bool CProduct::HideMainHeaderField()
{
    if (!m_initialized)
        return false;
    if (m_title.editor)
        SetMainHeaderText(m_title.editor->GetValue());
    m_title.drawn = true;
    if (m_title.editor)
        m_title.editor->Hide();
    Refresh();
    return true;
}

bool CProduct::HideSecondaryHeaderField()
{
    if (!m_initialized)
        return false;
    if (m_description.editor)
        SetSecondaryHeaderText(m_description.editor->GetValue());
    m_description.drawn = true;
    if (m_description.editor)
        m_description.editor->Hide();
    Refresh();
    return true;
}

// Normalizes the typed price in the field, the tile and the manager before the field is hidden. It
// can run twice for one edit, from Enter or Tab and again from the focus loss.
bool CProduct::HidePriceField()
{
    if (!m_initialized)
        return false;
    if (m_price.editor)
        TreatPriceText(m_price.editor->GetValue(), true, true);
    // Has to be read before drawn is set. On a second call drawn is already true, so the warnings
    // appear once per edit.
    const bool wasEditing = !m_price.drawn;
    m_price.drawn = true;
    if (m_price.editor)
        m_price.editor->Hide();
    Refresh();
    if (wasEditing)
        EndPriceEditWarnings();
    return true;
}

// The warnings that follow a price edit: a selling price that is suspiciously high (when the
// setting asks for it), and a negative one, of which one warning at a time is shown.
void CProduct::EndPriceEditWarnings()
{
    // Starting from zero, a price that could not be read causes neither warning.
    int64_t selling = 0;
    Products()->GetYourPrice(m_categoryId, m_productId, selling);
    if (selling > kPriceWarningAbove && ConfigWLM::GetInstance()->GetShowPriceWarning()) {
        PriceWarning warning(m_canvas, _("Price Warning"), wxSize(400, 300));
        warning.CentreOnScreen();
        warning.ShowModal();
    }
    CCore *core = CCore::GetInstance();
    // The flag is shared with the detail panel. It stays set while the modal dialog runs its event
    // loop, so another price edit ending meanwhile opens no second negative warning.
    if (selling < 0 && !core->m_bWarningOpen) {
        core->m_bWarningOpen = true;
        WarningDialog warning(m_canvas, wxID_ANY, _("Warning"), wxSize(-1, 500), wxCAPTION | wxCLOSE_BOX);
        wxBitmap alert;
        if (MainWindowLink::GetSkinBitmap("alert_32.png", alert))
            warning.SetBitmap(alert);
        warning.SetMessage("\n" + _("The price is negative."));
        warning.ShowModal();
        core->m_bWarningOpen = false;
    }
}

// The field's left edge and width follow the number of characters, so this must be called again
// whenever the text is replaced. Its top is 135 - 2 = 133 when the selling price is drawn too, and
// 150 - 2 = 148 when the price stands alone.
void CProduct::PlacePriceEditor()
{
    if (!m_price.editor)
        return;
    const size_t length = m_price.editor->GetValue().length();
    const int y = (m_yourPriceDrawn ? 135 : 150) - 2;
    m_price.editor->SetSize(wxRect(OnCanvas(wxPoint(PriceEditorX(length), y)), wxSize(PriceEditorWidth(length), 17)));
}

// With updateField false only the painted text changes, and store has no effect. Otherwise the
// normalized text also goes into the field and, if store is set, to the manager.
void CProduct::TreatPriceText(const wxString &text, bool updateField, bool store)
{
    const wxString normal = NormalizeMoneyText(text);
    m_price.text = m_currency + normal;
    if (updateField) {
        if (m_price.editor) {
            // ChangeValue sends no text event, so the normalized text does not come back through
            // OnPriceKey as typing.
            m_price.editor->ChangeValue(normal);
            PlacePriceEditor();
        }
        if (store && Products()->SetPrice(m_categoryId, m_productId, normal, 0) < 0) {
            WL_TRACE_WRITE(TS_ERROR, "CProduct::SetPrice -> Calling to the method CProductManager::SetPrice");
            return;
        }
    }
    PlacePriceItems();
}

// The field is closed before the manager is told, so that the tile has taken over the final text
// when the edit is recorded.
void CProduct::OnMainHeaderLostFocus(void *tile)
{
    CProduct *t = Tile(tile);
    t->HideMainHeaderField();
    Products()->MainHeaderLostFocus(t->m_categoryId, t->m_productId);
}

void CProduct::OnSecondaryHeaderLostFocus(void *tile)
{
    CProduct *t = Tile(tile);
    t->HideSecondaryHeaderField();
    Products()->SecondaryHeaderLostFocus(t->m_categoryId, t->m_productId);
}

// HidePriceField stores the normalized price, so it has to come before PriceLostFocus; the
// recorded edit then ends with that price and not with the raw typing.
void CProduct::OnPriceLostFocus(void *tile)
{
    CProduct *t = Tile(tile);
    t->HidePriceField();
    Products()->PriceLostFocus(t->m_categoryId, t->m_productId);
}

// Tab goes round title, description and price, and Shift reverses it. Each Tab handler closes its
// own field before the next one opens.
void CProduct::OnMainHeaderTab(void *tile)
{
    CProduct *t = Tile(tile);
    t->HideMainHeaderField();
    ViewSeams::IsKeyDown(WXK_SHIFT) ? t->LDPrizeText() : t->LDSecondaryHeaderText();
}

void CProduct::OnSecondaryHeaderTab(void *tile)
{
    CProduct *t = Tile(tile);
    t->HideSecondaryHeaderField();
    ViewSeams::IsKeyDown(WXK_SHIFT) ? t->LDMainHeaderText() : t->LDPrizeText();
}

void CProduct::OnPriceTab(void *tile)
{
    CProduct *t = Tile(tile);
    t->HidePriceField();
    ViewSeams::IsKeyDown(WXK_SHIFT) ? t->LDSecondaryHeaderText() : t->LDMainHeaderText();
    t->Refresh();
}

// Once the field is hidden the keyboard goes to the list, so that it does not stay with a hidden
// window.
void CProduct::OnFieldEnter(Field field)
{
    if (field == TitleField)
        HideMainHeaderField();
    else if (field == DescriptionField)
        HideSecondaryHeaderField();
    else
        HidePriceField();
    m_canvas->FocusList();
}

bool CProduct::CreateNewShop()
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, "CProduct::CreateNewShop -> The Object is not initialized");
    m_title.drawn = false;
    // StartEdit creates the field, so the pointer can be used without a check from here on.
    if (!m_title.editor)
        StartEdit(m_title, TitleField);
    m_title.editor->SetValue("");
    m_title.editor->SetFocus();
    Activate(false);
    Products()->AddSelectedProduct(m_categoryId, m_productId);
    WL_RETURN(true, "");
}

void CProduct::DestroyEditFields()
{
    for (int i = 0; i < 3; ++i)
        CCustomTextCtrl::DecreaseInstanceCounter();
    // A field that is still open is closed in the regular way first, so its text reaches the tile,
    // and an open price also gets its warnings. Disposing of it straight away would skip both.
    if (m_title.editor && m_title.editor->IsShown())
        HideMainHeaderField();
    if (m_description.editor && m_description.editor->IsShown())
        HideSecondaryHeaderField();
    if (m_price.editor && m_price.editor->IsShown())
        HidePriceField();
    for (TextItem *item : {&m_title, &m_description, &m_price}) {
        if (!item->editor)
            continue;
        m_canvas->DisposeEditor(item->editor);
        // A null pointer makes the next StartEdit build a new field and read its text from the
        // manager again.
        item->editor = nullptr;
    }
}
