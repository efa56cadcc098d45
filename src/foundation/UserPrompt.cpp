/*
 * Holds the one installed prompt as a pointer that is never null: Get follows it, and Set swaps
 * it, falling back to a quiet prompt that answers without showing anything.
 */
#include "foundation/UserPrompt.h"

namespace {
class QuietPrompt : public UserPrompt
{
public:
    Answer Ask(const wxString &, const wxString &, Buttons buttons) override
    {
        switch (buttons) {
        case OkOnly: return Ok;
        case YesNo: return No;
        case CancelEditTheme: return Cancel;
        default: return Cancel;
        }
    }
};

QuietPrompt g_quiet;
UserPrompt *g_prompt = &g_quiet;
}

UserPrompt &UserPrompt::Get()
{
    return *g_prompt;
}

UserPrompt *UserPrompt::Set(UserPrompt *prompt)
{
    // The quiet prompt is reported as nullptr, which, handed back to Set later, restores it.
    UserPrompt *old = g_prompt == &g_quiet ? nullptr : g_prompt;
    g_prompt = prompt ? prompt : &g_quiet;
    return old;
}

UserPrompt::Answer UserPrompt::AskWithHeadline(const wxString &caption, const wxString &headline,
                                               const wxString &body, Buttons buttons)
{
    return Ask(caption, headline + "\n\n" + body, buttons);
}

wxString UserPrompt::ChooseFolder(const wxString &)
{
    return wxString();
}
