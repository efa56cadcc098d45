#pragma once
// A picture control with two states, each with its own picture and a second one shown under the
// mouse, and two captions drawn over it. Releasing the left button flips the state as an undoable
// action and calls the owner back. The pictures belong to the caller, who keeps them alive.
//
// Each record holds the state after its flip (the initial record the state before any), so a
// replay sets the state the record names: undo lands on the state before the action even when the
// owner changed the state with Enable in between.
#include "foundation/UndoRedoBase.h"
#include "foundation/UndoRedoInfoBase.h"

#include <wx/brush.h>
#include <wx/control.h>
#include <wx/font.h>

class CCustomSwitchUndoRedoInfo : public CUndoRedoInfoBase
{
public:
    explicit CCustomSwitchUndoRedoInfo(bool s) : state(s) {}
    bool state;
};

class CControlSwitch : public wxControl, public CUndoRedoBase
{
public:
    using Callback = void (*)(void *userData);

    CControlSwitch(wxWindow *parent, wxWindowID id, const wxBitmap *image, const wxBitmap *imageDisabled,
                   const wxBitmap *imageOver, const wxBitmap *imageDisabledOver, const wxString &firstCaption,
                   const wxString &secondCaption, const wxString &tooltip, Callback callback, void *userData);
    ~CControlSwitch() override;

    bool Create(wxWindow *parent, wxWindowID id, const wxBitmap *image, const wxBitmap *imageDisabled,
                const wxBitmap *imageOver, const wxBitmap *imageDisabledOver, const wxString &firstCaption,
                const wxString &secondCaption, const wxString &tooltip, Callback callback, void *userData);

    // Sets the state (true = first) without disabling or repainting the window.
    bool Enable(bool state = true) override;
    bool IsEnable(bool &state) const;
    bool SetTexts(const wxString &first, const wxString &second);
    bool SetImages(const wxBitmap *image, const wxBitmap *imageDisabled, const wxBitmap *imageOver,
                   const wxBitmap *imageDisabledOver);
    // Flips the state as an undoable action and calls the owner back.
    bool Switch();
    int ChangeName(const wxString &name);

    int UndoAction(CUndoRedoInfoBase *record) override;
    int RedoAction(CUndoRedoInfoBase *record) override;

    bool IsInitialized() const { return m_initialized; }
    const wxBitmap *GetImage() const { return m_image; }
    const wxBitmap *GetImageOver() const { return m_imageOver; }
    wxPoint FirstCaptionPosition() const { return m_firstPos; }
    wxPoint SecondCaptionPosition() const { return m_secondPos; }
    // Where the captions go in a control of that width: centred in each half, 5 pixels a character.
    static void CaptionPositions(int width, const wxString &first, const wxString &second, wxPoint &firstPos,
                                 wxPoint &secondPos);

private:
    // Empty when the four pictures are usable; otherwise why not.
    static wxString CheckImages(const wxBitmap *image, const wxBitmap *imageDisabled, const wxBitmap *imageOver,
                                const wxBitmap *imageDisabledOver);
    int Replay(CUndoRedoInfoBase *record);
    void Notify();
    void OnPaint(wxPaintEvent &event);
    void OnMouse(wxMouseEvent &event);

    bool m_initialized = false;
    bool m_state = false;
    bool m_hover = false;
    bool m_backgroundCaptured = false;
    bool m_registeredAny = false;
    const wxBitmap *m_image = nullptr;
    const wxBitmap *m_imageDisabled = nullptr;
    const wxBitmap *m_imageOver = nullptr;
    const wxBitmap *m_imageDisabledOver = nullptr;
    wxBrush m_background;
    wxFont m_font;
    wxString m_first, m_second;
    wxPoint m_firstPos, m_secondPos;
    Callback m_callback = nullptr;
    void *m_userData = nullptr;
};
