#pragma once
// The start of a benchmark program that needs the toolkit with a display, and the ratio line it
// prints at the end.
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>

class GuiBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// False, with a note, when there is no display.
inline bool StartGuiBench(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new GuiBenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return false;
    }
    return true;
}

// The whole program: the toolkit started, the body run with a throwaway folder of its own (removed
// before the toolkit stops), the toolkit stopped. 2 without a display, else the body's result.
template <class Folder, class Body>
int RunGuiBench(int argc, char **argv, Body body)
{
    if (!StartGuiBench(argc, argv))
        return 2;
    int rc = 0;
    {
        Folder folder;
        rc = body(folder);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}

// The whole program of a benchmark that draws pictures: the toolkit with its image handlers, the
// body, the toolkit stopped. 2 without a display, else the body's result.
inline int RunPictureBench(int argc, char **argv, int (*body)())
{
    if (!StartGuiBench(argc, argv))
        return 2;
    wxInitAllImageHandlers();
    const int rc = body();
    wxEntryCleanup();
    return rc;
}

// Prints how many times as long our benchmark took as the reference, when both ran.
inline void PrintRatio(RatioReporter &reporter, const char *ours, const char *reference, const char *what,
                       double goal)
{
    const double a = reporter.times[ours], b = reporter.times[reference];
    if (a > 0 && b > 0)
        std::printf("%s takes %.2f times as long (goal: at most %.1f)\n", what, a / b, goal);
}
