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
    UserPrompt *old = g_prompt == &g_quiet ? nullptr : g_prompt;
    g_prompt = prompt ? prompt : &g_quiet;
    return old;
}
