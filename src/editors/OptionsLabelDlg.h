#pragma once
// The "Optional Fields" dialog: the names of one product's option lists, renamed by a double click
// and reordered by two arrow pictures. Nothing is written while it is open; ApplyOptions renames a
// list that the category shares in every product of the category, then stores the product's names
// in their new order.
#include "foundation/ProductRecord.h"

#include <wx/dialog.h>

#include <utility>
#include <vector>

class wxListBox;
class wxStaticBitmap;

class OptionsLabelDlg : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(OptionsLabelDlg);

public:
    enum { ID_DIALOG = 10000, ID_LIST = 10001, ID_UP = 10002, ID_DOWN = 10003 };
    using Rename = std::pair<wxString, wxString>;

    OptionsLabelDlg() = default;
    OptionsLabelDlg(wxWindow *parent, const wxString &caption, const wxSize &size);

    // Lists the product's option-list names; false, list untouched, when the product cannot be read.
    bool LoadOptions(int categoryId, int productId);
    bool ApplyOptions(int categoryId, int productId);

    // Gives the label at the position the typed name: blanks around it go, 25 characters stay. A
    // name that is empty then, or that the product had or a label has, is refused.
    bool RenameLabel(int position, const wxString &typed);
    void MoveUp();
    void MoveDown();

    wxListBox *LabelList() const { return m_list; }
    const std::vector<Rename> &Renames() const { return m_renames; }

private:
    void CreateControls();
    bool SetArrowPictures();
    bool IsTaken(const wxString &name) const;
    void Move(int from, int to);
    void OnMoveUp(wxMouseEvent &event);
    void OnMoveDown(wxMouseEvent &event);
    void OnListKeyUp(wxKeyEvent &event);
    void OnLabelDoubleClick(wxCommandEvent &event);

    wxListBox *m_list = nullptr;
    wxStaticBitmap *m_up = nullptr;
    wxStaticBitmap *m_down = nullptr;
    std::vector<Rename> m_renames;
    decltype(ProductRecord::optionslots) m_names;
    decltype(ProductRecord::options) m_values;

    wxDECLARE_EVENT_TABLE();
};
