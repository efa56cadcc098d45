// The sold items, hosting account and hosted success dialogs, shown through the progress services
// over the program's real progress window.
#include "publish/ui/GaugeServices.h"
#include "publish/ui/NimbrelErrorAccountDlg.h"
#include "publish/ui/NimbrelPublishSuccess.h"
#include "publish/ui/StocksSoldPublish.h"
#include "support/CaseName.h"
#include "support/RecordingLauncher.h"
#include "support/ScreenShot.h"
#include "widgets/CWLMGaugeDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace
{

// A null list gives no rows, so a missing list shows up as a failed comparison in the caller
// instead of a crash.
std::vector<wxString> Rows(wxListCtrl *list)
{
    std::vector<wxString> rows;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        rows.push_back(list->GetItemText(i));
    return rows;
}

// The click is handled before the call returns, so its effects can be checked on the next line.
// The id must belong to a window inside the dialog.
void Press(wxWindow *dialog, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(dialog->FindWindow(id));
    dialog->FindWindow(id)->ProcessWindowEvent(press);
}

wxString Label(wxWindow *dialog, int id)
{
    return dialog->FindWindow(id)->GetLabel();
}

wxListCtrl *ItemList(wxWindow *dialog)
{
    return dynamic_cast<wxListCtrl *>(dialog->FindWindow(10001));
}

// Stands in for the user while wxTEST_DIALOG runs: OnInvoked is called in place of the modal loop,
// and its return value becomes the result of ShowModal. The second template argument lets the base
// copy the whole expectation.
class AnswerSoldItems : public wxExpectModalBase<StocksSoldPublish, AnswerSoldItems>
{
public:
    AnswerSoldItems(std::vector<wxString> rows, int button) : m_rows(std::move(rows)), m_button(button) {}

protected:
    int OnInvoked(StocksSoldPublish *dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Inventory Out of Date");
        EXPECT_EQ(dialog->GetSize(), wxSize(400, 300));
        wxListCtrl *list = ItemList(dialog);
        // ASSERT macros return without a value and cannot be used in this method, so each later
        // use of the list guards against null itself.
        EXPECT_TRUE(list && list->HasFlag(wxLC_NO_HEADER) && list->HasFlag(wxLC_REPORT));
        EXPECT_EQ(list ? list->GetColumnCount() : 0, 1);
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        if (list && list->GetColumn(0, column)) {
            EXPECT_EQ(column.GetText(), "Message");
        }
        EXPECT_EQ(Rows(list), m_rows);
        auto *ok = dynamic_cast<wxButton *>(dialog->FindWindow(wxID_OK));
        auto *cancel = dynamic_cast<wxButton *>(dialog->FindWindow(wxID_CANCEL));
        EXPECT_EQ(ok ? ok->GetLabel() : "", "Continue Publishing");
        EXPECT_EQ(cancel ? cancel->GetLabel() : "", "Cancel Publishing");
        return m_button;
    }

private:
    std::vector<wxString> m_rows;
    int m_button;
};

// The progress window is already running when a test body starts. The buttons it reports through
// closeCallback land in presses and the pages opened are read from launcher, so both can be
// checked after a dialog is left.
class PublishingDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main = new wxFrame(nullptr, wxID_ANY, "main");
        main->Show();
        gauge = new CWLMGaugeDlg(main, "Progress");
        gauge->Start(-1, "Communicating with Nimbrel.", "Upload", wxID_CANCEL, true);
        gauge->closeCallback = [](int button, bool *, void *presses) {
            static_cast<std::vector<int> *>(presses)->push_back(button);
        };
        gauge->closeUserData = &presses;
    }
    void TearDown() override { main->Destroy(); }

    // Looks at direct children alone, so the result also tells which window a dialog was parented
    // to. A count of 1 after a second call shows reuse.
    template <class Dialog> std::vector<Dialog *> Children(wxWindow *parent)
    {
        std::vector<Dialog *> found;
        for (wxWindow *child : parent->GetChildren())
            if (auto *dialog = dynamic_cast<Dialog *>(child))
                found.push_back(dialog);
        return found;
    }
    // The web pages the launcher was asked to open.
    std::vector<wxString> Opened() const
    {
        std::vector<wxString> pages;
        for (const std::vector<wxString> &argv : launcher.started)
            pages.push_back(argv.back());
        return pages;
    }

    wxFrame *main = nullptr;
    CWLMGaugeDlg *gauge = nullptr;
    std::vector<int> presses;
    RecordingLauncher launcher;
};

TEST_F(PublishingDialogs, SoldItemsAreListedAndOnlyContinueGoesOn)
{
    GaugeServices services(gauge);
    const std::vector<wxString> lines = {"3 Mug sold.", "1 Cup sold."};
    bool goOn = false;
    wxTEST_DIALOG(goOn = services.AskContinueOverSoldItems(lines), AnswerSoldItems(lines, wxID_OK));
    EXPECT_TRUE(goOn);
    wxTEST_DIALOG(goOn = services.AskContinueOverSoldItems(lines), AnswerSoldItems(lines, wxID_CANCEL));
    EXPECT_FALSE(goOn);

    StocksSoldPublish dialog(main, "Inventory Out of Date", wxSize(400, 300));
    dialog.SetItems({"first"});
    dialog.SetItems({"second", "third"});
    EXPECT_EQ(Rows(ItemList(&dialog)), (std::vector<wxString>{"second", "third"}));
    EXPECT_EQ(ItemList(&dialog)->GetColumnCount(), 1);
    // The close box answers as Cancel Publishing.
    std::vector<int> answered;
    // Skip passes the click on once it is recorded; otherwise it would end here and not reach the
    // dialog's own handling.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent &event) {
        answered.push_back(event.GetId());
        event.Skip();
    });
    dialog.Show();
    dialog.Close();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(answered, std::vector<int>{wxID_CANCEL});
}

// Bands of rows holding dark (text) pixels inside an area of a picture.
int TextBands(const wxImage &image, const wxRect &area)
{
    // Rows that are light, dark, dark, light, dark give 2: a band is counted at its first dark
    // row, and inBand keeps the dark rows after it from counting again.
    int bands = 0;
    bool inBand = false;
    // GetBottom is the last row inside the area, hence the + 1: y 10 and height 5 give 14, and row
    // 14 is still scanned. The limits keep the scan within the picture.
    for (int y = std::max(area.y, 0); y < std::min(area.GetBottom() + 1, image.GetHeight()); ++y) {
        bool dark = false;
        // One pixel whose three channels add up to less than 250, out of a possible 765, makes the
        // row dark, and the scan of that row stops there.
        for (int x = std::max(area.x, 0); x < std::min(area.GetRight() + 1, image.GetWidth()) && !dark; ++x)
            dark = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 250;
        bands += dark && !inBand;
        inBand = dark;
    }
    return bands;
}

TEST_F(PublishingDialogs, ScreenshotOfTheSoldItemsShowsThreeRowsBesideTheWarning)
{
    StocksSoldPublish dialog(main, "Inventory Out of Date", wxSize(400, 300));
    dialog.SetItems({"3 Mug sold.", "1 Cup sold.", "2 Plate sold."});
    dialog.Show();
    const wxImage shot = GrabScreen(&dialog);
    wxListCtrl *list = ItemList(&dialog);
    // Screen positions become positions within the picture by taking off the dialog's own corner.
    const wxPoint origin = dialog.GetScreenPosition();
    wxRect rows(list->GetScreenPosition() - origin, list->GetSize());
    // Drops a 2 pixel edge: a dark border line down the side would make every row dark and merge
    // the three bands into one.
    rows.Deflate(2);
    auto *picture = dynamic_cast<wxStaticBitmap *>(dialog.FindWindow(wxID_STATIC));
    ASSERT_NE(picture, nullptr);
    const wxRect art(picture->GetScreenPosition() - origin, picture->GetSize());
    const int bands = shot.IsOk() ? TextBands(shot, rows) : 0;
    const bool artBeside = art.GetRight() < rows.x && picture->GetBitmap().IsOk() && art.width >= 16;
    // The outcome is worked out before the checks so that the picture is dealt with first and both
    // messages can name where it is.
    const wxString saved = KeepScreenshot(shot, "stocks_sold_publish.png", bands != 3 || !artBeside);
    EXPECT_EQ(bands, 3) << "screenshot in " << saved;
    EXPECT_TRUE(artBeside) << "screenshot in " << saved;
}

// The dialog is not modal: ShowHostingAccountError returns with it on screen, so the test reads
// its labels and presses its buttons directly. Its parent, the progress window, stays disabled
// until it is left.
TEST_F(PublishingDialogs, TheAccountErrorIsMadeOnceAndTellsEachVariantOverTheProgressWindow)
{
    GaugeServices services(gauge);
    services.ShowHostingAccountError(true, "https://svc.test/nimbrel/settings");
    ASSERT_EQ(Children<NimbrelErrorAccountDlg>(gauge).size(), 1u);
    NimbrelErrorAccountDlg *dialog = Children<NimbrelErrorAccountDlg>(gauge).front();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(gauge->IsEnabled());
    EXPECT_EQ(dialog->GetTitle(), "Wrong Account Information");
    EXPECT_EQ(Label(dialog, wxID_OK), "OK");
    EXPECT_EQ(Label(dialog, wxID_CANCEL), "Take me to the Vantorell website");
    std::vector<wxStaticText *> texts;
    // Children come in the order they were created, so the heading is texts[0] and the explanation
    // texts[1].
    for (wxWindow *child : dialog->GetChildren())
        if (auto *text = dynamic_cast<wxStaticText *>(child))
            texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetId(), wxID_STATIC);
    EXPECT_EQ(texts[0]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(texts[0]->GetLabel(), "Oops! We don't have a record for that username and password.");
    EXPECT_LE(texts[1]->GetSize().x, 360);
    // The heading has the same id and FindWindow returns the first match, so the picture has to
    // come before the heading among the children.
    EXPECT_TRUE(dynamic_cast<wxStaticBitmap *>(dialog->FindWindow(wxID_STATIC))->GetBitmap().IsOk());

    // Called while the first variant is still up. The labels are changed in place, which is why
    // dialog and texts can go on being used.
    services.ShowHostingAccountError(false, "https://svc.test/nimbrel/");
    EXPECT_EQ(Children<NimbrelErrorAccountDlg>(gauge).size(), 1u);
    EXPECT_EQ(dialog->GetTitle(), "No Shops Available");
    EXPECT_EQ(texts[0]->GetLabel(), "None of your Nimbrel sites have a shop enabled.");
    EXPECT_TRUE(texts[1]->GetLabel().StartsWith("Before you can add a Shop to your page"));
    EXPECT_EQ(Label(dialog, wxID_OK), "No thanks");
    EXPECT_EQ(Label(dialog, wxID_CANCEL), "Yes, take me to my Nimbrel Dashboard");

    Press(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(gauge->IsEnabled());
    EXPECT_FALSE(gauge->IsShown());
    // The progress window reports a single wxID_OK, although the dialog itself was left with
    // wxID_CANCEL.
    EXPECT_EQ(presses, std::vector<int>{wxID_OK});
    EXPECT_EQ(Opened(), std::vector<wxString>{"https://svc.test/nimbrel/"});
}

TEST_F(PublishingDialogs, TheAccountErrorsOtherWaysOutOpenNothing)
{
    GaugeServices services(gauge);
    services.ShowHostingAccountError(true, "https://svc.test/nimbrel/settings");
    NimbrelErrorAccountDlg *dialog = Children<NimbrelErrorAccountDlg>(gauge).front();
    Press(dialog, wxID_OK);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(gauge->IsEnabled());
    EXPECT_FALSE(gauge->IsShown());

    // The first way out hid the progress window, so it is started again; otherwise the last
    // IsShown check would prove nothing.
    gauge->Start(-1, "Communicating with Nimbrel.", "Upload", wxID_CANCEL, true);
    services.ShowHostingAccountError(false, "https://svc.test/nimbrel/");
    dialog->Close();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(gauge->IsEnabled());
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_TRUE(Opened().empty());
}

struct SuccessWayOut
{
    std::string what;
    std::function<void(NimbrelPublishSuccess *)> leave;
    std::vector<wxString> opened;
    // True when leaving the dialog also hides the progress window. The close box is the one case
    // that leaves it showing.
    bool gaugeFinished;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class HostedSuccess : public PublishingDialogs, public ::testing::WithParamInterface<SuccessWayOut>
{
};

TEST_P(HostedSuccess, EveryWayOutHidesItAndGivesTheMainWindowBack)
{
    GaugeServices services(gauge);
    services.ShowHostingSuccess("https://shop.test/store/", "https://svc.test/nimbrel/shop");
    ASSERT_EQ(Children<NimbrelPublishSuccess>(main).size(), 1u);
    NimbrelPublishSuccess *dialog = Children<NimbrelPublishSuccess>(main).front();
    EXPECT_EQ(dialog->GetTitle(), "Success Publishing to Nimbrel");
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(main->IsEnabled());
    auto *link = dynamic_cast<wxHyperlinkCtrl *>(dialog->FindWindow(10001));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLabel(), "https://shop.test/store/");
    EXPECT_EQ(Label(dialog, wxID_OK), "&OK");
    EXPECT_EQ(Label(dialog, wxID_CANCEL), "Go to the Nimbrel Dashboard");

    GetParam().leave(dialog);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(main->IsEnabled());
    EXPECT_EQ(!gauge->IsShown(), GetParam().gaugeFinished);
    EXPECT_EQ(Opened(), GetParam().opened);
    // A second publication shows the same dialog again.
    services.ShowHostingSuccess("https://shop.test/store/", "https://svc.test/nimbrel/shop");
    EXPECT_EQ(Children<NimbrelPublishSuccess>(main).size(), 1u);
    EXPECT_TRUE(dialog->IsShown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostedSuccess,
    ::testing::Values(
        SuccessWayOut{"ok", [](NimbrelPublishSuccess *d) { Press(d, wxID_OK); }, {}, true},
        SuccessWayOut{"dashboard", [](NimbrelPublishSuccess *d) { Press(d, wxID_CANCEL); },
                      {"https://svc.test/nimbrel/shop"}, true},
        SuccessWayOut{"store link",
                      [](NimbrelPublishSuccess *d) {
                          auto *link = dynamic_cast<wxHyperlinkCtrl *>(d->FindWindow(10001));
                          // The event is raised on the link directly, so the test depends on
                          // neither the mouse nor the layout.
                          wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
                          link->ProcessWindowEvent(click);
                      },
                      {"https://shop.test/store/"}, true},
        SuccessWayOut{"close box", [](NimbrelPublishSuccess *d) { d->Close(); }, {}, false}),
    [](const auto &info) { return CaseName(info.param.what); });

} // namespace
