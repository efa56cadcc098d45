/*
 * Holds the one prompt shared by the whole program; the pointer is never null, because a prompt
 * that refuses stands in.
 */
#include "settings/CredentialsPrompt.h"

namespace {
class QuietCredentialsPrompt : public CredentialsPrompt
{
public:
    bool Ask(const wxString &, wxString &, wxString &) override { return false; }
};

QuietCredentialsPrompt g_quiet;
CredentialsPrompt *g_prompt = &g_quiet;
}

CredentialsPrompt &CredentialsPrompt::Get()
{
    return *g_prompt;
}

CredentialsPrompt *CredentialsPrompt::Set(CredentialsPrompt *prompt)
{
    // The quiet prompt is reported as nullptr, so handing the result back to Set restores the
    // earlier state.
    CredentialsPrompt *old = g_prompt == &g_quiet ? nullptr : g_prompt;
    g_prompt = prompt ? prompt : &g_quiet;
    return old;
}
