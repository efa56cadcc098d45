#pragma once
// Fixed-point cells (prices, weights): drawn as text, edited in a numeric field with the value's
// count of decimals, and stored in the normal form of the value.
#include "foundation/FixedDecimal.h"
#include "widgets/GridCellTextEditorBase.h"
#include "widgets/GridTextRenderer.h"

class CCustomNumericalTextCtrl;

class GridCellCustomNumericRenderer : public GridTextRenderer
{
public:
    wxGridCellRenderer *Clone() const override { return new GridCellCustomNumericRenderer; }
};

class GridCellCustomNumericEditor : public GridCellTextEditorBase
{
public:
    // value gives the count of decimals; maximum is the largest mantissa in its scale.
    GridCellCustomNumericEditor(const FixedDecimal &value, int64_t maximum);

    void Create(wxWindow *parent, wxWindowID id, wxEvtHandler *handler) override;
    wxGridCellEditor *Clone() const override;
    CCustomNumericalTextCtrl *Field() const;

protected:
    wxTextEntry *Entry() const override;
    wxString EditedText() const override;

private:
    FixedDecimal m_template;
    int64_t m_maximum;
};
