/*
 * Draws a two-state picture switch and records each flip for undo. Create checks its arguments,
 * opens the window, sets up the undo base and binds the events; until it succeeds, the other
 * operations refuse to work. A left button release runs Switch, which flips m_state, registers a
 * record and notifies the owner, while undo and redo both go through Replay, which sets the
 * recorded state and notifies without registering. Enable sets the state silently. OnPaint chooses
 * the picture from m_state and m_hover.
 */
#include "widgets/CControlSwitch.h"

#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/settings.h>

namespace {
const char kNotInitialized[] = "The Object is not initialized";
}

CControlSwitch::CControlSwitch(wxWindow *parent, wxWindowID id, const wxBitmap *image, const wxBitmap *imageDisabled,
                               const wxBitmap *imageOver, const wxBitmap *imageDisabledOver,
                               const wxString &firstCaption, const wxString &secondCaption, const wxString &tooltip,
                               Callback callback, void *userData)
{
    Create(parent, id, image, imageDisabled, imageOver, imageDisabledOver, firstCaption, secondCaption, tooltip,
           callback, userData);
}

CControlSwitch::~CControlSwitch() = default;

wxString CControlSwitch::CheckImages(const wxBitmap *image, const wxBitmap *imageDisabled, const wxBitmap *imageOver,
                                     const wxBitmap *imageDisabledOver)
{
    if (!image)
        return "pImage can't be NULL";
    if (!imageDisabled)
        return "pImageDisabled can't be NULL";
    if (!imageOver)
        return "pImageOver can't be NULL";
    if (!imageDisabledOver)
        return "pImageDisabledOver can't be NULL";
    // The first picture is the measure for the others, since the control takes its size from it
    // and all four are drawn at the same origin.
    for (const wxBitmap *other : {imageDisabled, imageOver, imageDisabledOver})
        if (other->GetWidth() != image->GetWidth() || other->GetHeight() != image->GetHeight())
            return "All images should have the same size";
    return wxString();
}

// Estimates the text width from the character count and does not measure the font. At width 200
// each half is 100, so an 8-character caption is taken as 40 wide and starts at (100 - 40 + 1) / 2
// = 30, or at 130 in the second half. A caption of 21 characters is estimated at 105, more than
// the half, and starts at its left edge.
void CControlSwitch::CaptionPositions(int width, const wxString &first, const wxString &second, wxPoint &firstPos,
                                      wxPoint &secondPos)
{
    const int half = width / 2;
    auto centred = [half](const wxString &caption) {
        const int estimate = 5 * int(caption.length());
        return estimate > half ? 0 : (half - estimate + 1) / 2;
    };
    firstPos = wxPoint(centred(first), 45);
    secondPos = wxPoint(half + centred(second), 45);
}

// The arguments are checked before the window is made, so a refused call leaves no window behind
// and can be repeated. The constructor drops the result, so a caller using it has to ask
// IsInitialized.
bool CControlSwitch::Create(wxWindow *parent, wxWindowID id, const wxBitmap *image, const wxBitmap *imageDisabled,
                            const wxBitmap *imageOver, const wxBitmap *imageDisabledOver, const wxString &firstCaption,
                            const wxString &secondCaption, const wxString &tooltip, Callback callback, void *userData)
{
    WL_TRACE_ENTRY();
    if (m_initialized)
        WL_RETURN(false, "The Object is now initialized");
    if (!parent)
        WL_RETURN(false, "Parent can't be NULL");
    const wxString problem = CheckImages(image, imageDisabled, imageOver, imageDisabledOver);
    if (!problem.empty())
        WL_RETURN(false, problem);
    if (!wxControl::Create(parent, id, wxPoint(0, 0), image->GetSize(), wxBORDER_NONE, wxDefaultValidator, "control"))
        WL_RETURN(false, "Calling to the method wxControl::Create");
    // The initial record says false, the same state that m_state is given below, so that undoing
    // the first flip returns to it.
    auto initial = std::make_unique<CCustomSwitchUndoRedoInfo>(false);
    initial->stateDescription = _("Change current view");
    CUndoRedoBase::Init(true, initial.release(), wxString());

    m_image = image;
    m_imageDisabled = imageDisabled;
    m_imageOver = imageOver;
    m_imageDisabledOver = imageDisabledOver;
    m_state = m_hover = m_backgroundCaptured = false;
    m_font = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma");
    m_first = firstCaption;
    m_second = secondCaption;
    CaptionPositions(GetSize().GetWidth(), m_first, m_second, m_firstPos, m_secondPos);
    SetToolTip(tooltip);
    m_callback = callback;
    m_userData = userData;
    // wxAutoBufferedPaintDC in OnPaint requires this style: the handler paints the whole area and
    // the system does not erase it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CControlSwitch::OnPaint, this);
    for (auto type : {wxEVT_LEFT_UP, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(type, &CControlSwitch::OnMouse, this);
    // Set last, so that the control counts as initialized only when every step above is done.
    m_initialized = true;
    WL_RETURN(true, "");
}

bool CControlSwitch::Enable(bool state)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, kNotInitialized);
    m_state = state;
    // Before the first action the initial record must name the state the owner set, or undoing
    // that action would land on the wrong view.
    if (!m_registeredAny) {
        auto initial = std::make_unique<CCustomSwitchUndoRedoInfo>(state);
        initial->stateDescription = _("Change current view");
        SetInitialValue(initial.release());
    }
    WL_RETURN(true, "");
}

bool CControlSwitch::IsEnable(bool &state) const
{
    if (!m_initialized)
        return false;
    state = m_state;
    return true;
}

bool CControlSwitch::SetTexts(const wxString &first, const wxString &second)
{
    if (!m_initialized)
        return false;
    m_first = first;
    m_second = second;
    // The positions depend on the caption lengths, so new texts need new positions.
    CaptionPositions(GetSize().GetWidth(), m_first, m_second, m_firstPos, m_secondPos);
    return true;
}

bool CControlSwitch::SetImages(const wxBitmap *image, const wxBitmap *imageDisabled, const wxBitmap *imageOver,
                               const wxBitmap *imageDisabledOver)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(false, kNotInitialized);
    // All four are checked before the first is stored, so a refusal leaves the previous set whole.
    const wxString problem = CheckImages(image, imageDisabled, imageOver, imageDisabledOver);
    if (!problem.empty())
        WL_RETURN(false, problem);
    m_image = image;
    m_imageDisabled = imageDisabled;
    m_imageOver = imageOver;
    m_imageDisabledOver = imageDisabledOver;
    WL_RETURN(true, "");
}

void CControlSwitch::Notify()
{
    // An owner that passes null user data is not called back, even with a callback set.
    if (m_callback && m_userData)
        m_callback(m_userData);
}

bool CControlSwitch::Switch()
{
    if (!m_initialized)
        return false;
    m_state = !m_state;
    // Made after the flip, because a record names the state that the flip led to.
    auto record = std::make_unique<CCustomSwitchUndoRedoInfo>(m_state);
    // The record is given up only when registering succeeded; otherwise the unique_ptr frees it.
    // The flip stands in either case, and the owner is told. Once an action is registered, Enable
    // no longer replaces the initial record, which now belongs to the history.
    if (RegisterActionAbsolute(this, record.get(), "Change current view") == 0) {
        record.release();
        m_registeredAny = true;
    }
    Notify();
    return true;
}

int CControlSwitch::ChangeName(const wxString &name)
{
    if (!m_initialized)
        return -14998;
    // The window and the undo base each keep a name, and both are set to the same one.
    SetName(name);
    SetObjectName(name);
    return 0;
}

// Serves undo and redo alike, because a record names a state to set and not a change to reverse.
// Records of another type are refused before anything changes.
int CControlSwitch::Replay(CUndoRedoInfoBase *record)
{
    WL_TRACE_ENTRY();
    if (!m_initialized)
        WL_RETURN(-14998, kNotInitialized);
    auto *info = dynamic_cast<CCustomSwitchUndoRedoInfo *>(record);
    if (!info)
        WL_RETURN(-14997, "Bad Params");
    m_state = info->state;
    // The owner is called back as after a click, so that what it shows follows the replayed state.
    Notify();
    WL_RETURN(0, "");
}

int CControlSwitch::UndoAction(CUndoRedoInfoBase *record)
{
    return Replay(record);
}

int CControlSwitch::RedoAction(CUndoRedoInfoBase *record)
{
    return Replay(record);
}

void CControlSwitch::OnPaint(wxPaintEvent &)
{
    wxAutoBufferedPaintDC dc(this);
    // Window pixels cannot be read back on GTK: the background is the parent's colour.
    if (!m_backgroundCaptured) {
        // The parent's colour is read at the first paint and kept for the later ones.
        m_background = wxBrush(GetParent()->GetBackgroundColour());
        m_backgroundCaptured = true;
    }
    const wxSize size = GetClientSize();
    dc.SetBrush(m_background);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    // The mouse selects the pair of pictures and the state the one within it: state true without
    // the mouse shows m_image, state false under the mouse shows m_imageDisabledOver.
    const wxBitmap *picture = m_hover ? (m_state ? m_imageOver : m_imageDisabledOver)
                                      : (m_state ? m_image : m_imageDisabled);
    if (picture && picture->IsOk())
        dc.DrawBitmap(*picture, 0, 0, true);
    dc.SetFont(m_font);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.DrawText(m_first, m_firstPos);
    dc.DrawText(m_second, m_secondPos);
}

void CControlSwitch::OnMouse(wxMouseEvent &event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_UP) {
        Switch();
    } else {
        // Only entering and leaving reach this branch, as Create binds just three event types, so
        // anything but entering means that the mouse has left.
        m_hover = type == wxEVT_ENTER_WINDOW;
        Refresh();
    }
}
