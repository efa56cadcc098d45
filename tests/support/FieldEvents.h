#pragma once
// What the user does to a field, as the toolkit delivers it: focus changes, keys and clicks
// processed by the field's handlers, and a frame that the fields of a test program live on.
#include "support/WxPrinters.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

inline void Focus(wxWindow *window, bool gained)
{
    wxFocusEvent event(gained ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, window->GetId());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// A key of the given kind; true when a handler took it (it was not passed on).
inline bool Key(wxWindow *window, wxEventType type, int code, wxChar unicode = WXK_NONE, int modifiers = 0)
{
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.m_uniChar = unicode;
    event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    event.m_altDown = (modifiers & wxMOD_ALT) != 0;
    event.SetEventObject(window);
    event.SetId(window->GetId());
    return window->GetEventHandler()->ProcessEvent(event);
}

inline bool Char(wxWindow *window, int code, int modifiers = 0)
{
    const wxChar unicode = code < WXK_START && code >= 32 ? wxChar(code) : wxChar(WXK_NONE);
    return Key(window, wxEVT_CHAR, code, unicode, modifiers);
}

inline bool Mouse(wxWindow *window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    return window->GetEventHandler()->ProcessEvent(event);
}

inline long SelectionLength(const wxTextCtrl *field)
{
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    return to - from;
}

// One shown frame for the fields of a whole test program.
class FieldFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "fields", wxDefaultPosition, wxSize(600, 400));
        frame->Show();
    }
    static void TearDownTestSuite()
    {
        delete frame;
        frame = nullptr;
    }
    static inline wxFrame *frame = nullptr;
};
