#pragma once
// The Weight cells' editor: one for the whole column, taking the decimals of the edited row's
// weight unit when the edit starts, so that a sort or a change of unit never leaves a row with
// the digits of another.
#include "widgets/GridCellCustomNumeric.h"

class WeightCellEditor : public GridCellCustomNumericEditor
{
public:
    WeightCellEditor();

    void BeginEdit(int row, int col, wxGrid *grid) override;
    wxGridCellEditor *Clone() const override { return new WeightCellEditor; }
};
