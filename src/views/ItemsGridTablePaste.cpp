// Many cells of the products grid at once: the clipboard text, pasting with a check of every value
// against its column, and writing one value into a set of cells.
#include "views/ItemsGridTable.h"

#include "core/ProjectManager.h"
#include "foundation/ProductOption.h"
#include "foundation/StoredPicture.h"
#include "foundation/Vocabulary.h"
#include "views/GridWarning.h"
#include "views/QuantityModeLabels.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// What PasteText does with an answer: kYes writes the refused value all the same, kNo skips that
// cell, and anything else ends the paste.
enum Answer { kYes = 2, kNo = 8, kCancel = 16 };

using Matrix = std::vector<std::vector<wxString>>;

// Lines at LF, CR or CR LF (a last empty line dropped), values at TAB. Empty values stay in
// their place, so that a copied block with empty cells pastes back as it was.
Matrix SplitPasted(const wxString &text)
{
    // Starts with one line of one empty value, so there is always at least one value, even for an
    // empty text; PasteText divides by these counts. "a", TAB, "b", CR LF, "c" becomes the lines
    // {a, b} and {c}.
    Matrix lines(1, std::vector<wxString>(1));
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\r' || c == '\n') {
            // The LF of a CR LF pair is skipped, or each such line end would add an empty line.
            if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back(1);
        } else if (c == '\t') {
            lines.back().emplace_back();
        } else {
            lines.back().back() += c;
        }
    }
    // Only one empty line is dropped: "a" with two LF after it keeps "a" and one empty line. A
    // single empty line stays, so that an empty text can still be pasted.
    if (lines.size() > 1 && lines.back().size() == 1 && lines.back().front().empty())
        lines.pop_back();
    return lines;
}

// The whole text has to be a number: for "12kg" the reading stops at "k", short of the end, and
// the text is refused. An empty text is refused too.
bool ReadsAsNumber(const wxString &text)
{
    wxString number = text;
    number.Replace(",", ".");
    const std::string bytes = number.utf8_string();
    if (bytes.empty())
        return false;
    char *end = nullptr;
    std::strtod(bytes.c_str(), &end);
    return end == bytes.c_str() + bytes.size();
}

// The name must match exactly, upper and lower case included.
bool IsTaxCategory(const wxString &text)
{
    const std::vector<wxString> names = ProjectManager::GetInstance()->GetTaxCategories();
    return std::find(names.begin(), names.end(), text) != names.end();
}
}

// A separator depends only on the cell just before, so the cells of a row must stand together in
// the array. Cells (2,0), (2,1), (3,0) give value TAB value LF value, with no LF at the end.
// Without cells, text stays untouched.
bool ItemsGridTable::BuildClipboardText(const wxGridCellCoordsArray &cells, wxString &text)
{
    if (cells.empty())
        return false;
    text.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        const int row = cells[i].GetRow(), col = cells[i].GetCol();
        if (i > 0)
            text += row == cells[i - 1].GetRow() ? "\t" : "\n";
        text += IsBoolColumn(col) ? wxString(GetValueAsBool(row, col) ? "1" : "0") : GetValue(row, col);
    }
    return true;
}

// Changes no product. The switch picks a test and its refusal text by column; check boxes, options
// and images are judged after it, and a column outside the grid is refused with an empty message.
bool ItemsGridTable::CheckPasteValue(const wxString &text, int col, wxString &message)
{
    int categoryId = -1;
    bool ok = true;
    const char *refusal = "";
    switch (col) {
    case kSku:
    case kTitle:
    case kShortDescription:
    case kLongDescription:
    case kMetaKeywords:
    case kMetaDescription:
        return true;
    case kCategory:
        ok = FindCategoryOfText(text, categoryId);
        refusal = "The category name you are trying to insert does not exist:";
        break;
    case kParentCategory:
        ok = false;
        refusal = "You are not allowed to modify the Parent Category field:";
        break;
    case kWeight:
    case kRetailPrice:
    case kDiscount:
    case kShipping:
    case kHandling:
    case kDefaultQuantity:
    case kMinQuantity:
    case kMaxQuantity:
    case kSetInventory:
        ok = ReadsAsNumber(text);
        refusal = "This data is not a number:";
        break;
    case kWeightUnits:
        // The text is turned into a unit and back; if it does not return exactly as it was, it
        // names no known unit.
        ok = WeightUnitText(WeightUnitFromText(text)) == text;
        refusal = "The weight unit you are trying to insert does not exist:";
        break;
    case kTax:
        ok = IsTaxCategory(text);
        refusal = "The tax category you are trying to insert does not exist:";
        break;
    case kTypeQuantity:
        ok = QuantityModeFromCell(text) != -1;
        refusal = "The quantity type you are trying to insert does not exist:";
        break;
    case kInventoryRemaining:
        ok = false;
        refusal = "You are not allowed to insert data in the Store Remaining Units field:";
        break;
    default:
        break;
    }
    if (IsBoolColumn(col)) {
        ok = text == "0" || text == "1";
        refusal = "This string is not a boolean (\"0\" or \"1\"):";
    } else if (col >= kOptions1 && col <= kOptions5) {
        wxString name;
        std::vector<OptionValue> values;
        if (!ParseProductOption(text, name, values)) {
            message = _("The string for the Option field is not properly formatted:");
            return false;
        }
        // An empty option passes, as it clears the slot in SetOptionCell. For any other, the
        // message is the verdict: empty means accepted.
        message = name.empty() && values.empty() ? wxString() : OptionTextProblem(name, values);
        return message.empty();
    } else if (col >= kImage1 && col <= kImage5) {
        // Loaded only to see whether it can be; SetImageCell reads the file again when the value
        // is written.
        wxImage picture;
        ok = LoadPictureFile(text, picture);
        refusal = "This file is not a valid image:";
    } else if (col < 0 || col >= kColumns) {
        message.clear();
        return false;
    }
    if (!ok)
        message = wxGetTranslation(refusal);
    return ok;
}

bool ItemsGridTable::PasteText(const wxGridCellCoordsArray &cells, const wxString &text)
{
    if (cells.empty())
        return false;
    const Matrix lines = SplitPasted(text);
    // Lives until the function returns, so a paste that is broken off still gathers the cells
    // already written into one undo step.
    Batch batch(*this);
    size_t line = 0, value = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int row = cells[i].GetRow(), col = cells[i].GetCol();
        // A new grid row takes the next pasted line from its first value. Two lines over three
        // rows are used as 0, 1, 0, and the values a, b over three cells of one row as a, b, a.
        if (i > 0 && row != cells[i - 1].GetRow()) {
            line = (line + 1) % lines.size();
            value = 0;
        }
        const std::vector<wxString> &values = lines[line];
        const wxString pasted = values[value % values.size()];
        ++value;
        wxString message;
        if (!CheckPasteValue(pasted, col, message)) {
            // The question shows no more than the first 100 characters of the refused value.
            const int answer = ShowGridWarning(nullptr,
                                               message + "\n\n" + pasted.Left(100) + "\n\n" +
                                                   _("Do you want to continue?"),
                                               true);
            if (answer == kNo)
                continue;
            // After kYes the value goes on to its column's rule, which can still leave the product
            // alone, as it does for the parent category.
            if (answer != kYes) {
                SelectRow(row);
                break;
            }
        }
        // For a check box, anything but "1" clears it, including a refused text that the user
        // chose to continue with.
        if (IsBoolColumn(col))
            SetValueAsBool(row, col, pasted == "1");
        else
            SetValue(row, col, pasted);
    }
    return true;
}

// Makes no check as PasteText does: each column's own rule decides what becomes of the text.
// Without cells nothing is written and the answer is still true.
bool ItemsGridTable::SetTextToCells(const wxGridCellCoordsArray &cells, const wxString &text)
{
    Batch batch(*this);
    for (size_t i = 0; i < cells.size(); ++i)
        SetValue(cells[i].GetRow(), cells[i].GetCol(), text);
    return true;
}

// Cells outside the check-box columns may be among them: SetBoolRule has no case for those, so
// they stay as they are and add no record.
bool ItemsGridTable::SetBoolToCells(const wxGridCellCoordsArray &cells, bool value)
{
    Batch batch(*this);
    for (size_t i = 0; i < cells.size(); ++i)
        SetValueAsBool(cells[i].GetRow(), cells[i].GetCol(), value);
    return true;
}
