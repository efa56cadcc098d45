#pragma once
// Text cells: drawn as text, edited in the program's text field with an optional limit on the
// number of characters, and stored as the field's text.
#include "widgets/GridCellTextEditorBase.h"
#include "widgets/GridTextRenderer.h"

class CCustomTextCtrl;

class GridCellCustomTextRenderer : public GridTextRenderer
{
public:
    wxGridCellRenderer *Clone() const override { return new GridCellCustomTextRenderer; }
};

class GridCellCustomTextEditor : public GridCellTextEditorBase
{
public:
    // maxLength: most characters a cell takes; -1 for no limit.
    explicit GridCellCustomTextEditor(int maxLength);

    void Create(wxWindow *parent, wxWindowID id, wxEvtHandler *handler) override;
    wxGridCellEditor *Clone() const override { return new GridCellCustomTextEditor(m_maxLength); }
    CCustomTextCtrl *Field() const;

protected:
    wxTextEntry *Entry() const override;
    wxString EditedText() const override;

private:
    int m_maxLength;
};
