/*
 * Joins a numeric text field, a list window and a key handler into one combo control. The
 * constructor makes all three, so the later methods use the field and the list without checking
 * them. Opening refills the list from the choices and places it directly; list keys go through
 * OnListKey, and hiding ends in the close callback.
 */
#include "widgets/NumericalComboBox.h"

#include "widgets/CCustomNumericalTextCtrl.h"
#include "widgets/ListViewNumericComboPopup.h"
#include "widgets/NumericComboExtraInputHandler.h"

NumericalComboBox::NumericalComboBox(wxWindow *parent, wxWindowID id, const wxString &value, const wxString &name)
{
    wxComboCtrl::Create(parent, id, value, wxDefaultPosition, wxDefaultSize,
                        wxCC_STD_BUTTON | wxTE_PROCESS_ENTER | wxFULL_REPAINT_ON_RESIZE, wxDefaultValidator, name);
    // The toolkit's own text field gives way to the numeric one. Its text and Enter events, once
    // checked, go up to the combo's parent as they are.
    if (m_text)
        m_text->Destroy();
    auto *field = new CCustomNumericalTextCtrl(this, wxID_ANY, FixedDecimal(0, 4), 99999999, 12, wxSize(10, -1),
                                               wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB, "text");
    // The base class keeps its own pointer to the text field, which would otherwise still name the
    // destroyed one. GetNumericField relies on m_text being this type.
    m_text = field;
    m_mainWindow = field;
    m_inputHandler = new NumericComboExtraInputHandler(this);
    field->PushEventHandler(m_inputHandler);

    wxWindow *frozen = GetParent();
    frozen->Freeze();
    m_list = new ListViewNumericComboPopup;
    m_list->Create(this);
    SetPopupControl(m_list);
    frozen->Thaw();
    OnResize();
}

NumericalComboBox::~NumericalComboBox()
{
    // The field is a child window and outlives this body, so it must let go of the handler before
    // that is deleted.
    if (m_text)
        m_text->RemoveEventHandler(m_inputHandler);
    delete m_inputHandler;
}

void NumericalComboBox::SetValue(const wxString &value)
{
    GetNumericField()->SetValue(value);
}

wxString NumericalComboBox::GetValue() const
{
    return GetNumericField()->GetValue();
}

CCustomNumericalTextCtrl *NumericalComboBox::GetNumericField() const
{
    return static_cast<CCustomNumericalTextCtrl *>(m_text);
}

void NumericalComboBox::OnButtonClick()
{
    // Filled before the test for no choices, so that old entries never stay behind.
    m_list->Set(choices);
    if (choices.empty())
        return;
    const wxPoint at = GetPosition();
    const wxSize size = GetSize();
    // The toolkit's own height for these entries: its rows as it draws them, a scroll bar only
    // past the rows it shows at most.
    m_list->InvalidateBestSize();
    // The list overlaps the combo's last pixel row: with the combo at y 40 and 22 high, it starts
    // at 61.
    m_list->SetSize(at.x, at.y + size.GetHeight() - 1, size.GetWidth(), m_list->GetBestSize().GetHeight());
    m_list->Show();
    m_list->Raise();
}

bool NumericalComboBox::OnListKey(int key)
{
    switch (key) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        if (!m_list->IsShown()) {
            OnButtonClick();
            // This has to follow the refill in OnButtonClick. The press that opens the list then
            // also moves the highlight on from the matching entry; without choices the list stays
            // hidden, yet the key is used up.
            m_list->SetStringValue(GetValue());
        }
        m_list->MoveHighlight(key == WXK_UP || key == WXK_NUMPAD_UP ? -1 : 1);
        return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (m_list->IsShown() && m_list->GetSelection() != wxNOT_FOUND)
            m_list->PickHighlighted();
        return false;
    default:
        return false;
    }
}

// OnButtonClick shows the list window itself, so it is hidden the same way here; the argument is
// not used.
void NumericalComboBox::HidePopup(bool)
{
    m_list->Hide();
    if (closeCallback && userData)
        closeCallback(userData);
}
