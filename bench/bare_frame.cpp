// The yardstick of the start-up benchmark: a bare toolkit program that shows one empty frame of
// the main window's size, titled "Bare Frame".
#include <wx/app.h>
#include <wx/frame.h>

class BareFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        (new wxFrame(nullptr, wxID_ANY, "Bare Frame", wxDefaultPosition, wxSize(1050, 750)))->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareFrameApp);
