#pragma once
// The start of a benchmark program that needs windows: the toolkit started on the display, or a
// message that asks for one.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <cstdio>

class GuiBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Hands the arguments to the benchmark library and starts the toolkit; false (with the message
// printed) when there is no display.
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
