// The editing commands of the rich-text editor that its tool bar and menus run.
#include "widgets/CustomRichEditorControl.h"

#include "widgets/HTMLDialog.h"

#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/textdlg.h>

// Each character's style is read, altered by change and written back, so a mixed selection keeps
// what change leaves alone. Range ends are exclusive: a selection of 3 to 5 restyles the
// characters 3 and 4.
template <class Change>
void CustomRichEditorControl::RestyleSelection(const wxString &batchName, Change change)
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long caret = GetInsertionPoint();
    // One batch makes the many single-character changes one undo step, to match the one action the
    // caller registers.
    BeginBatchUndo(batchName);
    for (long i = from; i < to; ++i) {
        wxRichTextAttr attributes;
        GetStyle(i, attributes);
        change(attributes);
        SetStyleEx(wxRichTextRange(i, i + 1), attributes, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    }
    LayoutContent();
    EndBatchUndo();
    // Setting the insertion point drops the selection, so the selection is restored after it.
    SetInsertionPoint(caret);
    SetSelection(from, to);
    SetFocus();
}

void CustomRichEditorControl::ApplyTextColour()
{
    if (m_colourDialog->ShowModal() == wxID_OK)
        ApplyTextColour(m_colourDialog->GetColourData().GetColour());
}

void CustomRichEditorControl::ApplyTextColour(const wxColour &colour)
{
    if (HasSelection()) {
        RestyleSelection("Appling Color", [&](wxRichTextAttr &a) { a.SetTextColour(colour); });
        RegisterGenericAction();
        return;
    }
    // Without a selection no text changes: only the style of what is typed next is set, and no
    // action is registered.
    wxRichTextAttr attributes;
    GetUncombinedStyle(GetInsertionPoint(), attributes);
    attributes.SetTextColour(colour);
    SetDefaultStyle(attributes);
    SetFocus();
}

void CustomRichEditorControl::ChangeFontSize(int points)
{
    if (HasSelection()) {
        RestyleSelection("Change size", [&](wxRichTextAttr &a) { a.SetFontSize(points); });
        RegisterGenericAction();
        return;
    }
    wxRichTextAttr attributes;
    GetStyle(GetInsertionPoint(), attributes);
    attributes.SetFontSize(points);
    SetDefaultStyle(attributes);
}

void CustomRichEditorControl::InsertUrl()
{
    const wxString url = wxGetTextFromUser(_("URL:"), _("Insert URL"), "http://", this, wxDefaultCoord,
                                           wxDefaultCoord, true);
    // Cancelling the prompt gives an empty text too.
    if (url.empty())
        return;
    // Batches nest: the one RestyleSelection opens counts as part of this one, so the link is a
    // single undo step.
    BeginBatchUndo("Inserting URL");
    if (HasSelection()) {
        RestyleSelection("Inserting URL", [&](wxRichTextAttr &a) {
            a.SetTextColour(*wxBLUE);
            a.SetFontUnderlined(true);
            a.SetURL(url);
        });
    } else {
        // The address becomes both the text and its target; EndURL brings back the style from
        // before, so what follows is not linked.
        BeginURL(url);
        wxRichTextAttr attributes;
        GetUncombinedStyle(GetInsertionPoint(), attributes);
        attributes.SetTextColour(*wxBLUE);
        attributes.SetFontUnderlined(true);
        attributes.SetURL(url);
        SetDefaultStyle(attributes);
        WriteText(url);
        EndURL();
    }
    SetFocus();
    EndBatchUndo();
    RegisterGenericAction();
}

void CustomRichEditorControl::RemoveUrl()
{
    if (!HasSelection())
        return;
    long from = 0, to = 0;
    GetSelection(&from, &to);
    BeginBatchUndo("Removing URL");
    for (long i = from; i < to; ++i) {
        wxRichTextAttr attributes;
        GetStyle(i, attributes);
        if (!attributes.HasURL())
            continue;
        attributes.SetURL(wxEmptyString);
        // SetURL sets the URL flag even for an empty address, so the flag is cleared after it.
        attributes.SetFlags(attributes.GetFlags() & ~wxTEXT_ATTR_URL);
        attributes.SetTextColour(GetForegroundColour());
        attributes.SetFontUnderlined(false);
        const wxString character = GetRange(i, i + 1);
        // One character leaves and one comes back at the same place, so the later positions of the
        // loop stay right.
        Remove(i, i + 1);
        SetInsertionPoint(i);
        SetDefaultStyle(attributes);
        WriteText(character);
    }
    LayoutContent();
    EndBatchUndo();
    RegisterGenericAction();
}

void CustomRichEditorControl::OnUrlClicked(wxTextUrlEvent &event)
{
    if (HasSelection()) {
        event.Skip();
        return;
    }
    const wxString url = wxGetTextFromUser(_("URL:"), _("Edit URL"), event.GetString(), this);
    // The event's end is the link's last character, while ranges here end one past it: a link on 4
    // to 7 gives 4 and 8.
    const long from = event.GetURLStart(), to = event.GetURLEnd() + 1;
    SetSelection(from, to);
    if (!url.empty()) {
        const wxString text = GetRange(from, to);
        BeginBatchUndo("Editing URl");
        wxRichTextAttr link;
        link.SetTextColour(*wxBLUE);
        link.SetFontUnderlined(true);
        BeginStyle(link);
        // The text stays and only its target changes; the styles come off in reverse order.
        BeginURL(url);
        Remove(from, to);
        SetInsertionPoint(from);
        WriteText(text);
        EndURL();
        EndStyle();
        EndBatchUndo();
        RegisterGenericAction();
    }
    SetFocus();
    event.Skip();
}

void CustomRichEditorControl::InsertHtml()
{
    wxString html;
    {
        HTMLDialog dialog(this, _("HTML"), wxSize(400, 300));
        html = dialog.GetHtml();
    }
    if (!html.empty()) {
        // The passage carries no style of its own, and the brackets mark it for the converter to
        // keep as typed.
        SetDefaultStyle(wxRichTextAttr());
        WriteText("[[[" + html + "]]]");
    }
    SetFocus();
    RegisterGenericAction();
}

void CustomRichEditorControl::DeleteSelectionOrNext()
{
    if (HasSelection()) {
        RegisterGenericAction();
        DeleteSelection();
    } else if (GetInsertionPoint() < GetLastPosition()) {
        // Registered only when there is a character to delete: at the end of the text the command
        // does nothing.
        RegisterGenericAction();
        Remove(GetInsertionPoint(), GetInsertionPoint() + 1);
    }
}
