/*
 * Sets the number of decimals for the edited row before handing over to the general numeric
 * editor.
 */
#include "views/WeightCellEditor.h"

#include "views/ItemsGridTable.h"
#include "widgets/CCustomNumericalTextCtrl.h"

namespace {
constexpr int64_t kLargestWeight = 99999999;
}

WeightCellEditor::WeightCellEditor() : GridCellCustomNumericEditor(FixedDecimal(0, 2), kLargestWeight)
{
}

void WeightCellEditor::BeginEdit(int row, int col, wxGrid *grid)
{
    // With a table of another type the field keeps the decimals it has.
    if (auto *table = dynamic_cast<ItemsGridTable *>(grid->GetTable()))
        Field()->SetDecimalNumbers(table->GetWeightDigits(row));
    GridCellCustomNumericEditor::BeginEdit(row, col, grid);
}
