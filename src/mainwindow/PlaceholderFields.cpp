#include "mainwindow/PlaceholderFields.h"

#include <wx/textctrl.h>

#include <algorithm>

void PlaceholderFields::Show(wxTextCtrl *field, const wxString &text)
{
    field->ChangeValue(text);
    m_shown[field] = text;
}

bool PlaceholderFields::TakeChange(wxTextCtrl *field, wxString &text)
{
    const auto it = m_shown.find(field);
    if (it == m_shown.end())
        return true;
    text = Typed(it->second, text);
    m_shown.erase(it);
    // ChangeValue sends no event, so this does not lead back into TakeChange.
    field->ChangeValue(text);
    field->SetInsertionPointEnd();
    return !text.empty();
}

wxString PlaceholderFields::Typed(const wxString &standIn, const wxString &text)
{
    const size_t most = std::min(standIn.length(), text.length());
    size_t head = 0;
    while (head < most && standIn[head] == text[head])
        ++head;
    size_t tail = 0;
    // Stopping at most - head keeps the two parts from overlapping. "##" changed to "#5#" gives
    // head 1, tail 1 and "5"; "###" gives head 2, tail 0 and "#".
    while (tail < most - head && standIn[standIn.length() - 1 - tail] == text[text.length() - 1 - tail])
        ++tail;
    return text.Mid(head, text.length() - head - tail);
}
