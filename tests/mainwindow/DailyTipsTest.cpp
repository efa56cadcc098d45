// The tips of the day: the tips file, the wrapping of a tip, and the box as the Tip of the Day
// command and the splash's close show it over the main window.
#include "MainWindowFixture.h"
#include "ShownDialogs.h"
#include "mainwindow/CDailyTips.h"
#include "mainwindow/DailyTipsFile.h"
#include "support/CaseName.h"
#include "support/RecordingLauncher.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>

namespace {
// Checks the tips of the day in three stages: loading an XML file into a list of strings, wrapping
// one tip to a pixel width, and driving the box over a main window that the cases share. The box
// is modal, so its checks run inside a callback given to ShownDialogs, whose return value answers
// the box. The show-tips setting and the Config.dat marker outlast a case. Cases that count from
// the first tip therefore need the marker removed before the box opens.
struct TipsFileCase
{
    const char *name;
    const char *content; // null: no file
    // The expected return value. An empty list of tips still counts as loaded.
    bool loads;
    // The list expected after the call. The test starts it as {"kept"}, so a failed load must
    // leave that entry and a successful one must replace it.
    std::vector<wxString> tips;
};

// In the first row the text, the child element and the CDATA section of the second tip each become
// an entry of their own, while the note beside the tips is passed over. WrongRoot is well-formed
// XML that is still refused because its root is not tips.
const TipsFileCase kTipsFiles[] = {
    {"EachChildNodeOfATipIsATip",
     "<tips><tip>One</tip><note>skipped</note><tip>Two<b>Three</b><![CDATA[Four & more]]></tip></tips>", true,
     {"One", "Two", "Three", "Four & more"}},
    {"NoTips", "<tips/>", true, {}},
    {"WrongRoot", "<tip><tip>One</tip></tip>", false, {"kept"}},
    {"NotXml", "tips: One", false, {"kept"}},
    {"Missing", nullptr, false, {"kept"}},
};

class TipsFile : public ::testing::TestWithParam<TipsFileCase>
{
};

// Handlers run before ProcessEvent returns, so a caller can check the result on the next line.
// Only the event is sent: a check box keeps its old value unless the caller sets it first.
void Send(wxWindow &window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(window.FindWindow(id));
    window.GetEventHandler()->ProcessEvent(event);
}

// Takes the point in the window's own coordinates and sends only the button's release, so the real
// pointer and the box's place on the screen play no part.
void ClickAt(wxWindow &window, const wxPoint &point)
{
    wxMouseEvent event(wxEVT_LEFT_UP);
    event.SetPosition(point);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}
}

TEST_P(TipsFile, GivesEveryPieceOfEachTip)
{
    TempDir dir;
    const wxString path = dir.File("Tips.xml");
    // The temporary wxFFile closes at the end of this statement, so the content is on disk before
    // it is loaded.
    if (GetParam().content)
        wxFFile(path, "wb").Write(wxString::FromUTF8(GetParam().content), wxConvUTF8);
    std::vector<wxString> tips{"kept"};
    EXPECT_EQ(LoadDailyTips(path, tips), GetParam().loads);
    EXPECT_EQ(tips, GetParam().tips);
}

INSTANTIATE_TEST_SUITE_P(Files, TipsFile, ::testing::ValuesIn(kTipsFiles), NameFromField<&TipsFileCase::name>());

TEST(TipsFile, TheProgramShipsADozenTips)
{
    std::vector<wxString> tips;
    ASSERT_TRUE(LoadDailyTips(GetProgramFolder() + "Tips.xml", tips));
    // The box's cases rely on this count too: Previous from tip 0 has to land on 11.
    EXPECT_EQ(tips.size(), 12u);
}

TEST(TipWrapping, BreaksAfterTheLastBlankThatFits)
{
    wxBitmap canvas(10, 10);
    // A memory DC needs a bitmap selected into it before use. The bitmap's small size does not
    // limit the measuring of text.
    wxMemoryDC dc(canvas);
    dc.SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    const wxString tip = "Right-click a category to add a subcategory, rename it or move it to another place.";
    // A line is measured with the blank it ends at.
    const int width = dc.GetTextExtent("Right-click a category to ").x;
    const std::vector<wxString> lines = CDailyTips::WrapLines(dc, tip, width);
    // Three lines or more, so that the loop checks at least two breaks.
    ASSERT_GT(lines.size(), 2u);
    wxString joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The blanks at the breaks stay in the lines, so joining them without a separator must
        // give back the exact tip.
        joined += lines[i];
        EXPECT_LE(dc.GetTextExtent(lines[i]).x, width) << lines[i];
        if (i + 1 < lines.size()) {
            EXPECT_TRUE(lines[i].EndsWith(" ")) << lines[i];
            // The next word would not have fitted.
            EXPECT_GT(dc.GetTextExtent(lines[i] + lines[i + 1].BeforeFirst(' ') + " ").x, width) << lines[i];
        }
    }
    EXPECT_EQ(joined, tip);
    EXPECT_EQ(lines[0], "Right-click a category to ");

    // A word wider than the line is not split but gets a line to itself: "a " fits, the long word
    // overflows alone, and "b" starts afresh.
    EXPECT_EQ(CDailyTips::WrapLines(dc, "a supercalifragilisticexpialidocious b", dc.GetTextExtent("a b").x),
              (std::vector<wxString>{"a ", "supercalifragilisticexpialidocious ", "b"}));
    // An empty tip gives no lines at all, not one empty line.
    EXPECT_TRUE(CDailyTips::WrapLines(dc, "", width).empty());
}

// One main window for every case: building it is what costs.
class TipsOfTheDay : public SharedMainWindow<int>
{
protected:
    void SetUp() override
    {
        // An earlier case may have switched the tips off, which would make the box open ticked.
        ConfigWLM::GetInstance()->SetShowDailyTips(true);
        RemoveIfThere(Marker());
    }
    static wxString Marker() { return s_folders->ConfigFile("Config.dat"); }
    // Shows the tips through the menu command, handing the box to the test before it is answered.
    static int ShowFromMenu(const std::function<void(CDailyTips &)> &check)
    {
        ShownDialogs shown([&](wxDialog *dialog) {
            auto *tips = dynamic_cast<CDailyTips *>(dialog);
            // The lambda returns a value, so a fatal ASSERT would not compile in it; the check
            // below guards the pointer instead.
            EXPECT_NE(tips, nullptr);
            if (tips)
                check(*tips);
            return wxID_CANCEL;
        });
        // Returns only after the box has been answered, so the count is final on the next line.
        Send(*s_window, wxEVT_MENU, 63);
        return shown.count;
    }
};

TEST_F(TipsOfTheDay, AFirstRunStartsAtTheFirstTipAndLeavesTheMarker)
{
    ASSERT_TRUE(s_created);
    EXPECT_EQ(ShowFromMenu([](CDailyTips &tips) {
                  EXPECT_EQ(tips.CurrentTip(), 0u);
                  EXPECT_EQ(tips.Tips().size(), 12u);
                  EXPECT_EQ(tips.GetTitle(), "Tips Of The Day");
                  EXPECT_EQ(tips.GetSize(), wxSize(600, 400));
                  EXPECT_TRUE(wxRect(tips.GetClientSize()).Contains(tips.LinkRect()));
                  EXPECT_EQ(tips.GetWindowStyleFlag() & (wxCAPTION | wxRESIZE_BORDER), 0);
              }),
              1);
    EXPECT_TRUE(wxFileExists(Marker()));
}

// Previous, Next and Close stand apart, each whole inside the box.
TEST_F(TipsOfTheDay, TheButtonsKeepAGapAndStayInside)
{
    ShowFromMenu([](CDailyTips &tips) {
        const wxRect box(tips.GetClientSize());
        // Empty for the first button, which has no neighbour to keep a gap from.
        wxRect previous;
        for (int id : {CDailyTips::ID_PREVIOUS, CDailyTips::ID_NEXT, CDailyTips::ID_CLOSE}) {
            const wxRect button = tips.FindWindow(id)->GetRect();
            EXPECT_TRUE(box.Contains(button)) << id;
            EXPECT_GE(button.width, tips.FindWindow(id)->GetBestSize().x) << id;
            if (!previous.IsEmpty()) {
                // GetRight is the last column inside the rectangle, so a difference of 6 leaves
                // five free pixels between two buttons.
                EXPECT_GE(button.x - previous.GetRight(), 6) << id;
            }
            previous = button;
        }
    });
}

TEST_F(TipsOfTheDay, PreviousAndNextGoRoundTheList)
{
    ShowFromMenu([](CDailyTips &tips) {
        // Starts at tip 0, so the three presses go 0 to 11, back to 0, then to 1, crossing the end
        // of the list in both directions.
        Send(tips, wxEVT_BUTTON, CDailyTips::ID_PREVIOUS);
        EXPECT_EQ(tips.CurrentTip(), 11u);
        Send(tips, wxEVT_BUTTON, CDailyTips::ID_NEXT);
        EXPECT_EQ(tips.CurrentTip(), 0u);
        Send(tips, wxEVT_BUTTON, CDailyTips::ID_NEXT);
        EXPECT_EQ(tips.CurrentTip(), 1u);
    });
}

TEST_F(TipsOfTheDay, TheBoxStoresTheSettingAtOnce)
{
    // The box shows the opposite of the setting: switched off here, it opens ticked.
    ConfigWLM::GetInstance()->SetShowDailyTips(false);
    ShowFromMenu([](CDailyTips &tips) {
        EXPECT_TRUE(tips.IsCheckBoxTicked());
        auto *box = static_cast<wxCheckBox *>(tips.FindWindow(CDailyTips::ID_DONT_SHOW));
        // SetValue sends no event, so the check box event has to follow by hand. The setting is
        // then read while the box is still open, which proves that it does not wait for Close.
        box->SetValue(false);
        Send(tips, wxEVT_CHECKBOX, CDailyTips::ID_DONT_SHOW);
        EXPECT_TRUE(ConfigWLM::GetInstance()->GetShowDailyTips());
        box->SetValue(true);
        Send(tips, wxEVT_CHECKBOX, CDailyTips::ID_DONT_SHOW);
        EXPECT_FALSE(ConfigWLM::GetInstance()->GetShowDailyTips());
    });
}

TEST_F(TipsOfTheDay, TheSplashsCloseShowsThemOnlyWhileSwitchedOn)
{
    // Off comes last on purpose: the check after the loop expects the box to open ticked.
    for (bool on : {true, false}) {
        ConfigWLM::GetInstance()->SetShowDailyTips(on);
        ShownDialogs shown;
        ASSERT_TRUE(s_window->ShowSplashScreen());
        s_window->CloseSplashNow();
        EXPECT_EQ(shown.count, on ? 1 : 0) << (on ? "on" : "off");
    }
    // The menu command shows them all the same.
    EXPECT_EQ(ShowFromMenu([](CDailyTips &tips) { EXPECT_TRUE(tips.IsCheckBoxTicked()); }), 1);
}

struct LinkCase
{
    const char *name;
    // Counted from 0, and so also the number of Next presses that lead there from the first tip.
    size_t tip;
    const char *address; // null: no link
};

const LinkCase kLinks[] = {
    {"FirstTipOpensTheProductPage", 0, "https://www.example.com/wareloom/tutorial/"},
    {"SecondTipOpensTheSignUpPage", 1, "https://signup.example.com/nimbrel/?app=WLMPRO"},
    {"ThirdTipHasNoLink", 2, nullptr},
};

// Has no SetUp of its own, so each test removes the marker itself before it counts its presses
// from the first tip.
class TipLinks : public SharedMainWindow<LinkCase>
{
};

TEST_P(TipLinks, AClickInTheLinkRectangle)
{
    ASSERT_TRUE(s_created);
    RemoveIfThere(s_folders->ConfigFile("Config.dat"));
    // Must exist before the click, because it notes the command that the link starts.
    RecordingLauncher launcher;
    ShownDialogs shown([&](wxDialog *dialog) {
        auto &tips = dynamic_cast<CDailyTips &>(*dialog);
        for (size_t i = 0; i < GetParam().tip; ++i)
            Send(tips, wxEVT_BUTTON, CDailyTips::ID_NEXT);
        // The callback runs before the box appears, so it is shown here to let IsShown tell
        // whether the click closed it.
        tips.Show();
        // Outside the rectangle nothing happens.
        ClickAt(tips, tips.LinkRect().GetBottomRight() + wxPoint(2, 2));
        EXPECT_TRUE(tips.IsShown());
        ClickAt(tips, tips.LinkRect().GetTopLeft() + wxPoint(3, 3));
        // Following a link hides the box; a tip without one leaves it open.
        EXPECT_EQ(tips.IsShown(), GetParam().address == nullptr);
        tips.Hide();
        return wxID_CANCEL;
    });
    Send(*s_window, wxEVT_MENU, 63);
    ASSERT_EQ(shown.count, 1);
    if (GetParam().address)
        EXPECT_EQ(launcher.started, (std::vector<std::vector<wxString>>{{"xdg-open", GetParam().address}}));
    else
        EXPECT_TRUE(launcher.started.empty());
}

// The link follows its lead-in without covering it, inside the box, and is drawn whole where a
// click follows it: the blue of its text lies in the link's rectangle.
TEST_P(TipLinks, ShowsTheLinkWholeAfterItsLeadIn)
{
    ASSERT_TRUE(s_created);
    RemoveIfThere(s_folders->ConfigFile("Config.dat")); // a first run: the first tip first
    ShownDialogs shown([&](wxDialog *dialog) {
        auto &tips = dynamic_cast<CDailyTips &>(*dialog);
        for (size_t i = 0; i < GetParam().tip; ++i)
            Send(tips, wxEVT_BUTTON, CDailyTips::ID_NEXT);
        tips.Show();
        const wxRect link = tips.LinkRect();
        EXPECT_EQ(link.IsEmpty(), GetParam().address == nullptr);
        if (!link.IsEmpty()) {
            EXPECT_FALSE(link.Intersects(tips.LeadRect()));
            EXPECT_TRUE(wxRect(tips.GetClientSize()).Contains(link));
            const wxImage shot = GrabScreen(&tips);
            // Grows to the smallest rectangle around all strongly blue pixels: (0, 0, 255) counts,
            // while white fails on its red and green.
            wxRect blue;
            for (int y = 0; y < shot.GetHeight(); ++y)
                for (int x = 0; x < shot.GetWidth(); ++x)
                    if (shot.GetBlue(x, y) > 200 && shot.GetRed(x, y) < 60 && shot.GetGreen(x, y) < 60)
                        blue = blue.IsEmpty() ? wxRect(x, y, 1, 1) : blue.Union(wxRect(x, y, 1, 1));
            // Finding no blue at all is a failure too, since the link would then not be drawn.
            const bool whole = !blue.IsEmpty() && link.Contains(blue);
            const wxString saved = KeepScreenshot(shot, wxString("tip-") + GetParam().name + ".png", !whole);
            EXPECT_TRUE(whole) << "blue at " << blue.x << "," << blue.y << " " << blue.width << "x" << blue.height
                               << ", link at " << link.x << "," << link.y << " " << link.width << "x" << link.height
                               << " " << saved;
        }
        tips.Hide();
        return wxID_CANCEL;
    });
    Send(*s_window, wxEVT_MENU, 63);
    EXPECT_EQ(shown.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Tips, TipLinks, ::testing::ValuesIn(kLinks), NameFromField<&LinkCase::name>());
