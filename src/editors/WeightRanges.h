#pragma once
// The modal dialog "Edit Weight Ranges" of a weight-based shipping method: one row per range that
// reads From, its start, to, its upper bound and the unit, where only the upper bound is typed;
// the last range may be left open ("Unlimited"). It writes nothing to the project: the caller reads
// the ranges back after OK, with where each row came from so that prices can follow their ranges.
#include "foundation/FixedDecimal.h"

#include <wx/dialog.h>

#include <vector>

class CCustomNumericalTextCtrl;
class wxButton;
class wxFlexGridSizer;
class wxScrolledWindow;
class wxStaticText;

class WeightRanges : public wxDialog
{
public:
    enum
    {
        ID_DIALOG = 10000,
        ID_HELP = 10001,
        ID_LIST = 10002,
        ID_ADD_MORE = 10003,
        ID_TITLE = 5105,
        ID_FIRST_FIELD = 11000,
        ID_FIRST_REMOVE = 12000,
    };

    WeightRanges() = default;
    WeightRanges(wxWindow *parent, const wxString &caption, const wxSize &size);

    // Shows the method's ranges, each stored bound in the digit count the unit has now. False when
    // the help picture is missing (the rows are there all the same).
    bool FillData(const wxString &method);
    // Appends a row whose bound is the stored bound's text; origin is the index of the stored range
    // it shows, -1 for a new one.
    bool AddRangeRow(const FixedDecimal &bound, int origin = -1);
    // Recomputes every row's start from the bound above it.
    void RelabelRows();
    // False, ranges untouched, when the dialog was filled for another method.
    bool GetRanges(const wxString &method, std::vector<FixedDecimal> &ranges) const;
    // For every row the index of the stored range it was filled with, -1 for an added row.
    std::vector<int> GetOrigins() const;

    // The rows' controls, for the grid's tests and the screenshot.
    size_t GetRowCount() const { return m_rows.size(); }
    wxString GetStartText(size_t row) const;
    CCustomNumericalTextCtrl *GetBoundField(size_t row) const { return m_rows[row].bound; }
    int GetRemoveId(size_t row) const { return m_rows[row].removeId; }

private:
    struct Row
    {
        wxStaticText *from;
        wxStaticText *start;
        wxStaticText *to;
        CCustomNumericalTextCtrl *bound;
        wxStaticText *unit;
        wxButton *remove;
        int removeId;
        int origin;
    };

    void CreateControls();
    std::vector<FixedDecimal> TypedBounds() const;
    void FitRows();
    void OnHelp(wxCommandEvent &event);
    void OnAddMore(wxCommandEvent &event);
    void OnOK(wxCommandEvent &event);
    void OnRemoveRange(wxCommandEvent &event);
    static void OnUpperBoundChanged(void *self, const wxString &text, const FixedDecimal &value);
    static void OnUpperBoundDone(void *self);

    wxButton *m_help = nullptr;
    bool m_helpPictured = false;
    wxScrolledWindow *m_list = nullptr;
    wxFlexGridSizer *m_rowSizer = nullptr;
    wxString m_method;
    wxString m_unit;
    int m_digits = 3;
    std::vector<Row> m_rows;
    int m_nextNumber = 0;
};
