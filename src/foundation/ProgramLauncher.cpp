#include "foundation/ProgramLauncher.h"

#include "foundation/TraceLog.h"

#include <wx/uri.h>
#include <wx/utils.h>

namespace {
// The variables the program set for itself alone.
std::vector<wxString> g_ownVariables;

class ProcessLauncher : public ProgramLauncher
{
public:
    bool Start(const std::vector<wxString> &argv) override
    {
        if (argv.empty())
            return false;
        std::vector<const wchar_t *> args;
        for (const wxString &a : argv)
            args.push_back(a.wc_str());
        args.push_back(nullptr);
        if (g_ownVariables.empty())
            return wxExecute(args.data(), wxEXEC_ASYNC) > 0;
        wxExecuteEnv environment;
        wxGetEnvMap(&environment.env);
        for (const wxString &name : g_ownVariables)
            environment.env.erase(name);
        return wxExecute(args.data(), wxEXEC_ASYNC, nullptr, &environment) > 0;
    }
};

ProcessLauncher g_real;
ProgramLauncher *g_launcher = &g_real;
}

ProgramLauncher &ProgramLauncher::Get()
{
    return *g_launcher;
}

ProgramLauncher *ProgramLauncher::Set(ProgramLauncher *launcher)
{
    ProgramLauncher *old = g_launcher == &g_real ? nullptr : g_launcher;
    g_launcher = launcher ? launcher : &g_real;
    return old;
}

void ProgramLauncher::SetOwnVariable(const wxString &name, const wxString &value)
{
    if (wxGetEnv(name, nullptr) || !wxSetEnv(name, value))
        return;
    g_ownVariables.push_back(name);
}

bool ProgramLauncher::IsWebAddress(const wxString &url)
{
    for (wxUniChar c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    const wxURI uri(url);
    const wxString scheme = uri.GetScheme().Lower();
    return (scheme == "http" || scheme == "https") && !uri.GetServer().empty() &&
           url.Lower().StartsWith(scheme + "://");
}

bool ProgramLauncher::OpenWebPage(const wxString &url)
{
    if (!IsWebAddress(url)) {
        WL_TRACE_WRITE(TS_WARNING, "OpenWebPage -> not a web address: " + url);
        return false;
    }
    return Get().Start({"xdg-open", url});
}
