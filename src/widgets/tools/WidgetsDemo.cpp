// Shows the toolkit's windows at once on the skins that the build made, and saves a screenshot:
//   xvfb-run -s "-screen 0 1280x1024x24" widgets_demo shot.png [skin]
#include "DemoFields.h"
#include "foundation/DataArchive.h"
#include "widgets/CControlSwitch.h"
#include "widgets/CCustomNoteBook.h"
#include "widgets/ISkinClient.h"
#include "widgets/MainWindowLink.h"
#include "widgets/PublishDestinationRequired.h"
#include "widgets/ShowFlagWarning.h"
#include "widgets/SkinArchive.h"
#include "widgets/SkinManager.h"
#include "widgets/WarningBoldedDialog.h"
#include "widgets/WarningDialog.h"
#include "widgets/WareloomSplash.h"
#include "widgets/vtToolBarBook.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>

namespace {
// The demo's main window and its client of the skin manager. Construction leaves it empty; OnInit
// registers it with the manager before calling Build, which fetches its pictures from the skin.
class DemoFrame : public wxFrame, public ISkinClient
{
public:
    DemoFrame() : wxFrame(nullptr, wxID_ANY, "Wareloom widgets", wxPoint(0, 0), wxSize(640, 470)) {}

    void OnSkinImagesChanged() override {}
    // Lists the names found in Default_Pro, whichever skin was asked for on the command line.
    bool GetSkinImageNames(std::vector<wxString> &names) override
    {
        return SkinArchive::GetInstance()->ListSkinImages("Default_Pro", names);
    }
    wxBitmap Skin(const wxString &name)
    {
        wxBitmap picture;
        GetSkinBitmap(name, picture);
        return picture;
    }

    void Build()
    {
        SetBackgroundColour(*wxWHITE);
        auto *top = new wxBoxSizer(wxVERTICAL);
        auto *book = new vtToolBarBook(this, wxSize(600, -1), "book", wxNullColour);
        // The book's constructor has already made a vertical bar; this replaces it with a
        // horizontal one. The button size must be set after this call, which resets it, and before
        // AddPage, which uses it.
        book->Init(1, *wxWHITE);
        book->buttonSize = wxSize(70, 70);
        const char *pages[][2] = {{"Settings.png", "Shop"}, {"Payment.png", "Payment"},
                                  {"Shipping.png", "Shipping"}, {"Taxes.png", "Taxes"}, {"Server.png", "Server"}};
        for (auto &p : pages) {
            auto *page = new wxPanel(book);
            new wxStaticText(page, wxID_ANY, wxString("The ") + p[1] + " page", wxPoint(10, 10));
            const wxBitmap picture = Skin(p[0]);
            // One picture serves for the normal, disabled and hover states.
            book->AddPage(picture, picture, page, picture, p[1], true);
        }
        book->LayoutPages();
        // SelectPage wants the id of a button, not an index, hence the way through GetPage.
        // AddPage hides each page, so without a selection the book would open with none showing;
        // this one opens on "Payment".
        book->SelectPage(book->GetPage(1)->buttonId);
        top->Add(book, 0, wxEXPAND | wxALL, 5);

        auto *row = new wxBoxSizer(wxHORIZONTAL);
        // The switch is given the addresses of these bitmaps, so they are kept in the frame and
        // not in locals that end with Build.
        m_swap[0] = Skin("SwapViewEnabled.png");
        m_swap[1] = Skin("SwapViewDisabled.png");
        m_swap[2] = Skin("SwapViewEnabledOver.png");
        m_swap[3] = Skin("SwapViewDisabledOver.png");
        auto *swap = new CControlSwitch(this, wxID_ANY, &m_swap[0], &m_swap[1], &m_swap[2], &m_swap[3], "Products",
                                        "Pages", "Swap the view", nullptr, nullptr);
        swap->Enable(true);
        row->Add(swap, 0, wxALL, 5);
        m_preview[0] = Skin("preview_dropbox.png");
        m_preview[1] = Skin("preview_dropbox_over.png");
        // Two pictures fill the four places: this switch looks the same on and off, and changes
        // only under the mouse.
        auto *preview = new CControlSwitch(this, wxID_ANY, &m_preview[0], &m_preview[0], &m_preview[1],
                                           &m_preview[1], "", "", "Preview", nullptr, nullptr);
        row->Add(preview, 0, wxALL, 5);
        for (const char *name : {"StarEnabled.png", "StarDisabled.png", "ActiveProduct.png", "PopulatedProduct.png",
                                 "SemiPopulatedProduct.png", "EmptyProduct.png", "MiniProductPlus.png",
                                 "MiniProductForbidden.png", "ArrowFirst.png", "ArrowPrevHover.png",
                                 "ArrowNextClick.png", "ArrowLastDisabled.png", "accept_32.png", "clock_32.png"})
            row->Add(new wxStaticBitmap(this, wxID_ANY, Skin(name)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        top->Add(row, 0, wxALL, 5);

        auto *notebook = new CCustomNoteBook(this, 10037, "notebook");
        for (const char *title : {"Item List", "Details", "Grid"}) {
            auto *page = new wxPanel(notebook);
            page->SetBackgroundColour(*wxWHITE);
            new wxStaticBitmap(page, wxID_ANY, Skin("NoImageNormal.png"), wxPoint(10, 10));
            notebook->AddPage(page, title);
        }
        notebook->ChangeInitialValue();
        // The only item with a proportion, so the notebook takes all the height that the book and
        // the row leave.
        top->Add(notebook, 1, wxEXPAND | wxALL, 5);
        SetSizer(top);
        Layout();
    }

private:
    wxBitmap m_swap[4];
    wxBitmap m_preview[2];
};

// Opens the windows side by side, lets them paint, takes one picture of the whole screen and
// closes everything. The path runs from OnInit through a one-shot timer to Shoot; destroying the
// last window then ends the event loop, and with it the program.
class DemoApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc < 2)
            return false;
        wxInitAllImageHandlers();
        m_shot = argv[1];
        const wxString skin = argc > 2 ? wxString(argv[2]) : wxString("Default_Pro");
        m_frame = new DemoFrame;
        // The archive must be open before the frame can register, and both must succeed before a
        // window asks for a picture. Returning false ends the program without an event loop.
        if (!m_skins.Init(GetDataArchivePath(), "Default_Pro") || !m_skins.RegisterClient(m_frame, skin))
            return false;
        // Installed before any other window is made, and taken back in OnExit. The one frame fills
        // both places.
        MainWindowLink::Install(m_frame, m_frame);
        m_frame->Build();
        m_frame->Show();

        // The dialogs are opened with Show and not run modally, since a modal run would hold
        // OnInit until somebody answered. They stand in a column at x 650, to the right of the
        // main window, which is 640 wide.
        auto *box = new WarningDialog(m_frame, wxID_ANY, "Warning");
        box->SetYesNo(true);
        box->ShowCancelButton(true);
        box->ShowDontShowAgain(true);
        box->SetBitmap(m_frame->Skin("alert_32.png"));
        box->SetMessage("Do you want to save the current project?");
        box->Show();
        box->Move(650, 0);

        auto *bolded = new WarningBoldedDialog(m_frame, "Warning Select Theme Dialog");
        bolded->SetContents("Theme Fomat Error", "This theme cannot be used.",
                            "It was made for a newer version of the program.", "https://help.example.com/themes",
                            wxArtProvider::GetBitmap(wxART_WARNING, wxART_OTHER));
        bolded->ShowButtons(true, true, false, true);
        bolded->Show();
        bolded->Move(650, 200);

        auto *publish = new PublishWarning(m_frame, "Publish Warning");
        publish->Show();
        publish->Move(650, 400);

        auto *destination = new PublishDestinationRequired(m_frame, "Please select a publishing destination");
        destination->picture->SetBitmap(m_frame->Skin("Publish.png"));
        destination->Show();
        destination->Move(650, 560);

        auto *splash = new WareloomSplash(m_frame, "WareloomSplash", wxSize(600, 350));
        splash->picture = m_frame->Skin("About&SplashImage.png");
        splash->firstLine = "Version 1.0.0";
        splash->secondLine = "Demo";
        splash->Show();
        // The splash window goes below the main window, which ends at 470. It reaches down to 850,
        // and the window of fields begins at 860.
        splash->Move(0, 500);
        (new DemoFields(m_frame, m_frame->Skin("cut_red.png")))->Show();
        for (int i = 0; i < 9; ++i)
            splash->SetProgress("Loading the shop");

        // The windows paint only once the event loop runs, which is after OnInit has returned. A
        // shot taken here directly would miss their contents, so it waits a second and a half.
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent &) { Shoot(); });
        m_timer.StartOnce(1500);
        return true;
    }

    // Runs after the windows have been destroyed, so the link is cleared before anything can
    // follow it to the deleted frame.
    int OnExit() override
    {
        MainWindowLink::Install(nullptr, nullptr);
        return wxApp::OnExit();
    }

private:
    void Shoot()
    {
        wxScreenDC screen;
        const wxSize size = screen.GetSize();
        wxBitmap shot(size.GetWidth(), size.GetHeight());
        {
            // The inner block ends the life of this device context, which releases the bitmap. A
            // bitmap should not be saved while it is still selected into one.
            wxMemoryDC dc(shot);
            dc.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, 0, 0);
        }
        shot.SaveFile(m_shot, wxBITMAP_TYPE_PNG);
        // The skins are closed and the frame's skin reset while the frame still exists; the loop
        // below destroys it.
        m_skins.Done();
        m_frame->ResetSkin();
        // Works on a copy of the list, because windows take themselves out of wxTopLevelWindows as
        // they go, which would upset a loop over the list itself.
        const std::vector<wxWindow *> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow *w : windows)
            w->Destroy();
    }

    wxString m_shot;
    DemoFrame *m_frame = nullptr;
    SkinManager m_skins;
    wxTimer m_timer;
};
}

wxIMPLEMENT_APP(DemoApp);
