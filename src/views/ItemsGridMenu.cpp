// The products grid's pop-up menu and clipboard.
#include "views/ItemsGrid.h"

#include "views/ItemsGridTable.h"

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace {
using T = ItemsGridTable;

// Check box columns are tested first because they all share one kind. Columns without a list of
// choices fall to kPlain, for which the menu offers no Set Value.
int KindOfColumn(int col)
{
    if (T::IsBoolColumn(col))
        return ItemsGrid::kCheck;
    switch (col) {
    case T::kCategory: return ItemsGrid::kCategory;
    case T::kWeightUnits: return ItemsGrid::kUnit;
    case T::kTax: return ItemsGrid::kTax;
    case T::kTypeQuantity: return ItemsGrid::kQuantity;
    default: return ItemsGrid::kPlain;
    }
}

// The picture is set before the item joins the menu, as wxWidgets does not promise that a later
// one shows. Until SetSkin has supplied valid bitmaps, the item has text only.
void AppendPictured(wxMenu *menu, int id, const wxString &label, const wxBitmap &picture)
{
    auto *item = new wxMenuItem(menu, id, label);
    if (picture.IsOk())
        item->SetBitmap(picture);
    menu->Append(item);
}
}

// A kind of 1 or more comes out only when all the cells share it, which is what BuildPopupMenu
// relies on: two Tax cells give 2, a Tax and a Category cell give -1, and any plain cell rules out
// a choice kind.
int ItemsGrid::GetSelectionKind() const
{
    wxGridCellCoordsArray cells;
    int kind = kNoKind;
    GetSelectedCells(cells);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int own = KindOfColumn(cells[i].GetCol());
        if (own == kPlain) {
            kind = kPlain;
        } else if (kind == kNoKind || kind == own) {
            kind = own;
        } else {
            return kMixed;
        }
    }
    return kind;
}

wxMenu *ItemsGrid::BuildPopupMenu()
{
    // The one menu is emptied and refilled each time, since its entries depend on the selection.
    // Destroy also deletes an item's submenu, so the old Set Value list goes with it. The menu
    // stays the grid's, and callers must not delete it.
    while (m_popup->GetMenuItemCount() > 0)
        m_popup->Destroy(m_popup->FindItemByPosition(0));
    const int kind = GetSelectionKind();
    if (kind >= kCheck) {
        auto *values = new wxMenu;
        auto list = [values](const std::vector<wxString> &texts, int first) {
            // The id carries the index of the choice, so the third tax choice gets 1402;
            // OnPopupMenu subtracts the same first id to find the text again.
            for (size_t i = 0; i < texts.size(); ++i)
                values->Append(first + int(i), texts[i]);
        };
        switch (kind) {
        case kCheck:
            values->Append(ID_CHECK, _("Check"));
            values->Append(ID_UNCHECK, _("Uncheck"));
            break;
        case kTax: list(m_taxChoices, ID_TAX_FIRST); break;
        case kCategory: list(m_categoryChoices, ID_CATEGORY_FIRST); break;
        case kQuantity: list(m_quantityTypes, ID_QUANTITY_FIRST); break;
        default: list(m_weightUnits, ID_UNIT_FIRST); break;
        }
        m_popup->Append(ID_SET_VALUE, _("Set Value"), values);
        m_popup->AppendSeparator();
    }
    AppendPictured(m_popup, ID_COPY, _("Copy"), m_copyPicture);
    AppendPictured(m_popup, ID_CUT, _("Cut"), m_cutPicture);
    AppendPictured(m_popup, ID_PASTE, _("Paste"), m_pastePicture);
    m_popup->AppendSeparator();
    AppendPictured(m_popup, ID_RENAME, _("Rename"), m_renamePicture);
    AppendPictured(m_popup, ID_DELETE, _("Delete"), m_deletePicture);
    return m_popup;
}

void ItemsGrid::ShowPopupMenu(const wxPoint &at)
{
    // Closing the open editor first stores its text, so that the commands work on the value the
    // user sees.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    PopupMenu(BuildPopupMenu(), at);
}

void ItemsGrid::OnPopupMenu(wxCommandEvent &event)
{
    const int id = event.GetId();
    wxGridCellCoordsArray cells;
    GetSelectedCells(cells);
    auto pick = [&](const std::vector<wxString> &texts, int first) {
        // An id past the end of the list fails the test below and changes nothing.
        const size_t index = size_t(id - first);
        if (index < texts.size())
            m_table->SetTextToCells(cells, texts[index]);
    };
    switch (id) {
    // Delete empties the selected cells like the second half of Cut; it does not remove the
    // product.
    case ID_DELETE: ClearCells(); break;
    case ID_RENAME:
        if (CanEnableCellControl())
            EnableCellEditControl();
        break;
    case ID_COPY: CopyCells(); break;
    case ID_CUT:
        CopyCells();
        ClearCells();
        break;
    case ID_PASTE: PasteCells(); break;
    case ID_CHECK:
    case ID_UNCHECK: m_table->SetBoolToCells(cells, id == ID_CHECK); break;
    default:
        // The ranges are tested from the highest first id down, since each test checks only the
        // lower bound. Id 1502 fails the first two, passes the third and picks category choice 2.
        if (id >= ID_UNIT_FIRST)
            pick(m_weightUnits, ID_UNIT_FIRST);
        else if (id >= ID_QUANTITY_FIRST)
            pick(m_quantityTypes, ID_QUANTITY_FIRST);
        else if (id >= ID_CATEGORY_FIRST)
            pick(m_categoryChoices, ID_CATEGORY_FIRST);
        else if (id >= ID_TAX_FIRST)
            pick(m_taxChoices, ID_TAX_FIRST);
        break;
    }
    ForceRefresh();
}

void ItemsGrid::CopyCells()
{
    wxGridCellCoordsArray cells;
    wxString text;
    // With nothing to copy, the clipboard keeps its former content.
    if (!m_table->BuildClipboardText(GetSelectedCells(cells), text))
        return;
    wxClipboardLocker open;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    // wxClipboardLocker offers only operator!, hence the double negation.
    if (!!open)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

void ItemsGrid::PasteCells()
{
    wxString text;
    {
        // The locker closes the clipboard at the end of this inner block and on the early returns
        // as well. Content that is not text leaves the cells alone.
        wxClipboardLocker open;
        if (!open || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
            return;
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data))
            return;
        text = data.GetText();
    }
    // The clipboard is closed before any question of the paste opens a window.
    wxGridCellCoordsArray cells;
    m_table->PasteText(GetSelectedCells(cells), text);
    ForceRefresh();
}

// Writes an empty text through SetTextToCells, the same path as a choice from the Set Value
// submenu.
void ItemsGrid::ClearCells()
{
    wxGridCellCoordsArray cells;
    m_table->SetTextToCells(GetSelectedCells(cells), wxString());
    ForceRefresh();
}
