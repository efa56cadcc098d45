#pragma once
// The borderless "Tips Of The Day" box, painted over its skin picture: one tip at a time, wrapped
// into the text area, "Previous" and "Next" going round the list, a "Don't show again" box, and on
// the first two tips a link (the product page, the hosting service's sign-up) after its lead-in
// under the tip.
#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxCheckBox;
class wxDC;

class CDailyTips : public wxDialog
{
public:
    enum { ID_DONT_SHOW = 25000, ID_PREVIOUS = 25001, ID_NEXT = 25002, ID_CLOSE = 25003 };
    // Told show (the box cleared) or not on every click of the box.
    using CheckBoxCallback = void (*)(void *userData, bool show);

    // Starts at the first tip when startAtFirst, else at a random one.
    CDailyTips(wxWindow *parent, const wxBitmap &picture, const std::vector<wxString> &tips, bool startAtFirst);

    void SetUpCallbacks(CheckBoxCallback onCheckBox, void *userData);
    void SetUpCheckBoxState(bool ticked);
    bool IsCheckBoxTicked() const;
    // Repaints the whole box.
    void UpdateTips();

    size_t CurrentTip() const { return m_current; }
    const std::vector<wxString> &Tips() const { return m_tips; }
    // Where the link's text and the text that leads into it are drawn (empty on a tip without one).
    const wxRect &LinkRect() const { return m_linkRect; }
    const wxRect &LeadRect() const { return m_leadRect; }

    // The tip broken into lines no wider than width where blanks allow: each line but the last
    // ends with the blank it was broken at; a word wider than width keeps a line of its own.
    static std::vector<wxString> WrapLines(const wxDC &dc, const wxString &text, int width);

private:
    void OnCheckBox(wxCommandEvent &event);
    void OnPrevious(wxCommandEvent &event);
    void OnNext(wxCommandEvent &event);
    void OnCloseButton(wxCommandEvent &event);
    void OnPaint(wxPaintEvent &event);
    void OnLeftUp(wxMouseEvent &event);
    void OnMotion(wxMouseEvent &event);
    void Step(int by);
    // Wraps the current tip and places its link from the texts' extents.
    void LayOut();

    wxBitmap m_picture;
    wxCheckBox *m_checkBox = nullptr;
    wxString m_checkBoxText;
    std::vector<wxString> m_tips;
    size_t m_current = 0;
    std::vector<wxString> m_lines;
    int m_lineHeight = 0;
    wxString m_lead;
    wxString m_link;
    wxRect m_leadRect;
    wxRect m_linkRect;
    int m_textLeft = 0;
    int m_textWidth = 0;
    int m_textTop = 0;
    CheckBoxCallback m_onCheckBox = nullptr;
    void *m_userData = nullptr;
};
