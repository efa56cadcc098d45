#pragma once
// Shows the errors of a failed CSV import or export one at a time: a heading, the details, a
// counter "Error: i / n" and Previous and Next to walk the list.
#include "foundation/StringPair.h"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

class CSVErrorDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSVErrorDialog);

public:
    enum { ID_DIALOG = 10000, ID_DETAILS = 10001, ID_PREVIOUS = 10002, ID_NEXT = 10003 };

    CSVErrorDialog() = default;
    CSVErrorDialog(wxWindow *parent, const wxString &caption, const wxSize &size);

    // Copies the list and shows its first error; an empty list shows "Error: 0 / 0" with both
    // buttons disabled.
    void SetErrors(const std::vector<StringPair> &errors);
    void SetBitmap(const wxBitmap &picture);

    wxString GetHeading() const;
    wxString GetDetails() const;
    wxString GetCounter() const;
    wxButton *PreviousButton() const { return m_previous; }
    wxButton *NextButton() const { return m_next; }

private:
    void CreateControls();
    void ShowError(size_t index);
    void ShowNoError();
    void OnNext(wxCommandEvent &event);
    void OnPrevious(wxCommandEvent &event);

    wxStaticBitmap *m_picture = nullptr;
    wxStaticText *m_heading = nullptr;
    wxTextCtrl *m_details = nullptr;
    wxStaticText *m_counter = nullptr;
    wxButton *m_previous = nullptr;
    wxButton *m_next = nullptr;
    std::vector<StringPair> m_errors;
    size_t m_current = 0;
};
