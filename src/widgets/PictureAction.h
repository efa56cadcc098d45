#pragma once
// A static picture used as a button: its picture shows whether it acts, and a press of the left
// mouse button on it runs the action it was last given. A picture without an action is disabled,
// so that a press does nothing; giving it another action replaces the earlier one.
#include <wx/clntdata.h>

#include <functional>

class wxBitmap;
class wxStaticBitmap;

class PictureAction : public wxClientData
{
public:
    using Action = std::function<void()>;

    // Shows the picture and keeps the action (null: none) for the next presses.
    static void Set(wxStaticBitmap *button, const wxBitmap &picture, Action action);
    // With acts, the enabled picture and the action; without, the disabled picture and none.
    static void Set(wxStaticBitmap *button, bool acts, const wxBitmap &enabled, const wxBitmap &disabled,
                    Action action);
    // Whether a press would run an action.
    static bool Acts(const wxStaticBitmap *button);

private:
    explicit PictureAction(Action action) : m_action(std::move(action)) {}

    Action m_action;
};
