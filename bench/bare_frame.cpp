// The yardstick of the start-up benchmark: a bare toolkit program that shows one empty frame of
// the main window's size, titled "Bare Frame", and writes "started" on its standard output at its
// first idle moment, the point where the benchmark stops the program's clock too.
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>

class BareFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        (new wxFrame(nullptr, wxID_ANY, "Bare Frame", wxDefaultPosition, wxSize(1050, 750)))->Show();
        Bind(wxEVT_IDLE, &BareFrameApp::OnFirstIdle, this);
        return true;
    }

private:
    void OnFirstIdle(wxIdleEvent &event)
    {
        Unbind(wxEVT_IDLE, &BareFrameApp::OnFirstIdle, this);
        std::fputs("started\n", stdout);
        std::fflush(stdout);
        event.Skip();
    }
};

wxIMPLEMENT_APP(BareFrameApp);
