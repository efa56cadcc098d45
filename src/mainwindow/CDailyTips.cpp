/*
 * Paints one tip at a time over a skin picture, which also gives the dialog its size. The
 * constructor derives the positions from the picture and picks the first tip shown; LayOut then
 * wraps that tip and places its link. Stepping changes m_current, lays out again and asks for a
 * repaint, so OnPaint only draws what LayOut stored. The mouse handlers test the same m_linkRect
 * that painting uses, and an empty m_link tells all three that the tip has no link.
 */
#include "mainwindow/CDailyTips.h"

#include "foundation/ProgramLauncher.h"
#include "settings/ConfigWLM.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>

#include <algorithm>
#include <random>

namespace {
const wxColour kLinkColour(0, 0, 255);

// LayOut measures with this font and OnPaint draws with it. If the two differed, the wrapped lines
// and the link's rectangle would no longer match what is seen.
wxFont TipFont()
{
    return wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}
}

CDailyTips::CDailyTips(wxWindow *parent, const wxBitmap &picture, const std::vector<wxString> &tips,
                       bool startAtFirst)
    : m_picture(picture), m_tips(tips)
{
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    wxDialog::Create(parent, wxID_ANY, wxGetTranslation("Tips Of The Day"), wxDefaultPosition, wxSize(w, h),
                     wxSTAY_ON_TOP, "dialog");
    // wxAutoBufferedPaintDC in OnPaint needs this style: the system then leaves the background
    // alone and OnPaint covers it all.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Centre(wxBOTH);
    // The places are shares of the picture in whole numbers: for a width of 500 the text starts at
    // 155 and is 310 wide.
    m_textLeft = w * 31 / 100;
    m_textWidth = w * 62 / 100;
    m_textTop = h * 27 / 100;
    const int buttonsTop = h * 87 / 100;
    // Made without a label; OnPaint draws m_checkBoxText beside it, straight onto the picture.
    m_checkBox = new wxCheckBox(this, ID_DONT_SHOW, "", wxPoint(w * 315 / 1000, h * 887 / 1000), wxDefaultSize, 0,
                                wxDefaultValidator, "check");
    const std::pair<int, const char *> buttons[] = {
        {ID_PREVIOUS, "Previous"}, {ID_NEXT, "Next"}, {ID_CLOSE, "Close"}};
    const int lefts[] = {w * 55 / 100, w * 68 / 100, w * 85 / 100};
    // The toolkit's buttons are wider than the picture's places for them: each keeps a gap from
    // the one before, and the row is moved left as far as it would pass the box's edge.
    constexpr int kGap = 8;
    wxButton *row[3] = {};
    int right = 0;
    for (size_t i = 0; i < 3; ++i) {
        row[i] = new wxButton(this, buttons[i].first, wxGetTranslation(buttons[i].second), wxPoint(lefts[i], buttonsTop),
                              wxDefaultSize, 0, wxDefaultValidator, "button");
        // With a width of 400 and buttons 75 wide, the first stays at 220, the second moves from
        // 272 to 303 and the third from 340 to 386, ending at 461.
        const int left = i ? std::max(lefts[i], right + kGap) : lefts[i];
        row[i]->Move(left, buttonsTop);
        right = left + row[i]->GetSize().x;
    }
    // All three move by the same amount, so their gaps stay. In the example above 461 passes 392
    // by 69, and the row starts at 151.
    if (const int over = right - (w - kGap); over > 0)
        for (wxButton *button : row)
            button->Move(button->GetPosition().x - over, buttonsTop);
    // Escape and Return close the box, as in every other dialog.
    static_cast<wxButton *>(FindWindow(ID_CLOSE))->SetDefault();
    SetEscapeId(ID_CLOSE);
    m_checkBoxText = wxGetTranslation("Don't show again");
    // The test for an empty list also keeps the modulo from dividing by zero; m_current then stays
    // 0.
    if (!startAtFirst && !m_tips.empty())
        m_current = std::random_device{}() % m_tips.size();

    Bind(wxEVT_CHECKBOX, &CDailyTips::OnCheckBox, this, ID_DONT_SHOW);
    Bind(wxEVT_BUTTON, &CDailyTips::OnPrevious, this, ID_PREVIOUS);
    Bind(wxEVT_BUTTON, &CDailyTips::OnNext, this, ID_NEXT);
    Bind(wxEVT_BUTTON, &CDailyTips::OnCloseButton, this, ID_CLOSE);
    Bind(wxEVT_PAINT, &CDailyTips::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &CDailyTips::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CDailyTips::OnMotion, this);
    // Comes last because it reads the text area and m_current set above.
    LayOut();
}

// Both arguments must be non-null: OnCheckBox calls nothing when either is missing.
void CDailyTips::SetUpCallbacks(CheckBoxCallback onCheckBox, void *userData)
{
    m_onCheckBox = onCheckBox;
    m_userData = userData;
}

void CDailyTips::SetUpCheckBoxState(bool ticked)
{
    // wxCheckBox::SetValue sends no event, so setting the stored state here does not reach the
    // callback.
    m_checkBox->SetValue(ticked);
}

bool CDailyTips::IsCheckBoxTicked() const
{
    return m_checkBox->GetValue();
}

void CDailyTips::UpdateTips()
{
    Refresh();
}

void CDailyTips::Step(int by)
{
    if (m_tips.empty())
        return;
    // Adding the size first keeps a step back from the first tip from going below zero: with 5
    // tips, 0 - 1 gives 4 % 5 = 4, and 4 + 1 gives 10 % 5 = 0.
    m_current = (m_current + m_tips.size() + by) % m_tips.size();
    LayOut();
    UpdateTips();
}

void CDailyTips::OnPrevious(wxCommandEvent &)
{
    Step(-1);
}

void CDailyTips::OnNext(wxCommandEvent &)
{
    Step(1);
}

void CDailyTips::OnCloseButton(wxCommandEvent &)
{
    // Ends the box itself: closing it (the title bar, a link) comes back here as a click on the
    // button, which a second Close would ignore.
    EndDialog(wxID_CANCEL);
}

void CDailyTips::OnCheckBox(wxCommandEvent &event)
{
    // The box says "don't show" while the callback takes "show", hence the negation: ticking it
    // passes false.
    if (m_onCheckBox && m_userData)
        m_onCheckBox(m_userData, !m_checkBox->GetValue());
    event.Skip();
}

// Measures the text once, then walks from blank to blank and breaks at the last one that fitted.
// With characters 10 wide and a width of 50, "aa bb cc" becomes "aa " and "bb cc": up to the
// second blank it takes 60, so it breaks after the first.
std::vector<wxString> CDailyTips::WrapLines(const wxDC &dc, const wxString &text, int width)
{
    std::vector<wxString> lines;
    wxArrayInt extents;
    // An empty text must leave here, as length() - 1 below would wrap around.
    if (text.empty() || !dc.GetPartialTextExtents(text, extents))
        return lines;
    size_t start = 0;
    // The last blank of the current line that still fitted.
    size_t fitted = wxString::npos;
    size_t from = 0;
    for (;;) {
        const size_t blank = text.find(' ', from);
        const size_t end = blank == wxString::npos ? text.length() - 1 : blank;
        // extents[i] is the width from the text's beginning through character i, so what precedes
        // the line is subtracted. The blank at the end counts as part of the width.
        const int used = extents[end] - (start == 0 ? 0 : extents[start - 1]);
        // Without a blank to break at, the line is let run over. Clearing fitted after each break
        // keeps the loop from breaking twice at the same place.
        if (used > width && fitted != wxString::npos) {
            lines.push_back(text.Mid(start, fitted - start + 1));
            start = from = fitted + 1;
            fitted = wxString::npos;
            continue;
        }
        // Tested after the width, so that the last word can still be moved to a line of its own.
        if (blank == wxString::npos)
            break;
        fitted = blank;
        from = blank + 1;
    }
    // Nothing is left when the break fell on a blank that ends the text; no empty line is added
    // then.
    if (start < text.length())
        lines.push_back(text.Mid(start));
    return lines;
}

void CDailyTips::LayOut()
{
    // A memory DC needs a bitmap selected before it can measure; one pixel is enough, since
    // nothing is drawn.
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(TipFont());
    m_lineHeight = dc.GetCharHeight() + 2;
    m_lines = m_current < m_tips.size() ? WrapLines(dc, m_tips[m_current], m_textWidth) : std::vector<wxString>();
    const int last = m_lines.empty() ? 0 : static_cast<int>(m_lines.size()) - 1;
    const int linkLine = m_textTop + (last + 2) * m_lineHeight;
    m_lead.clear();
    m_link.clear();
    m_leadRect = m_linkRect = wxRect();
    // The link's fields were cleared above, so a tip reached from one with a link does not keep
    // the old one.
    if (m_current > 1)
        return;
    m_lead = m_current == 0 ? "You can find a " : "To begin using Nimbrel, click ";
    m_link = m_current == 0 ? "video tutorial on how to get started here." : "here";
    m_leadRect = wxRect(wxPoint(m_textLeft, linkLine + (m_current == 0 ? 0 : 16)), dc.GetTextExtent(m_lead));
    // The link follows its lead-in on the same line when it fits there, else starts the next.
    const wxSize link = dc.GetTextExtent(m_link);
    // GetRight() is the last pixel inside the rectangle, so the link starts one further: a lead-in
    // at 155 that is 90 wide puts it at 245.
    if (m_leadRect.width + link.x <= m_textWidth)
        m_linkRect = wxRect(wxPoint(m_leadRect.GetRight() + 1, m_leadRect.y), link);
    else
        m_linkRect = wxRect(wxPoint(m_textLeft, m_leadRect.y + m_lineHeight), link);
}

void CDailyTips::OnPaint(wxPaintEvent &)
{
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(m_picture, 0, 0, true);
    dc.SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    const wxPoint box = m_checkBox->GetPosition();
    dc.DrawText(m_checkBoxText, box.x + 20, box.y);

    dc.SetFont(TipFont());
    for (size_t i = 0; i < m_lines.size(); ++i)
        dc.DrawText(m_lines[i], m_textLeft, m_textTop + static_cast<int>(i) * m_lineHeight);
    if (m_link.empty())
        return;
    // Still drawn in TipFont, the font these rectangles were measured with.
    dc.DrawText(m_lead, m_leadRect.GetTopLeft());
    dc.SetTextForeground(kLinkColour);
    dc.DrawText(m_link, m_linkRect.GetTopLeft());
}

void CDailyTips::OnLeftUp(wxMouseEvent &event)
{
    if (m_link.empty() || !m_linkRect.Contains(event.GetPosition()))
        return;
    ConfigWLM *config = ConfigWLM::GetInstance();
    // The address is held in a local before the box closes, so opening the page needs nothing more
    // from the dialog.
    const wxString address = m_current == 0 ? config->GetProductPageUrl() : config->GetSignUpUrl() + "?app=WLMPRO";
    Close();
    ProgramLauncher::OpenWebPage(address);
}

void CDailyTips::OnMotion(wxMouseEvent &event)
{
    if (!m_link.empty())
        SetCursor(m_linkRect.Contains(event.GetPosition()) ? wxCursor(wxCURSOR_HAND) : *wxSTANDARD_CURSOR);
}
