// The borderless boxes of the Help menu answer the keys of every dialog: Escape closes them, and
// Return presses their default button, "Close".
#include "MainWindowFixture.h"
#include "ShownDialogs.h"
#include "mainwindow/CAboutDialog.h"
#include "mainwindow/CDailyTips.h"
#include "support/CaseName.h"
#include "support/RunUntil.h"

#include <wx/button.h>
#include <wx/uiaction.h>

namespace {
struct DialogKey
{
    const char *what;
    int command; // the menu command that shows the box
    int closeId;
    int key;
};

const DialogKey kDialogKeys[] = {
    {"EscapeClosesTheAboutBox", 42, CAboutDialog::ID_CLOSE, WXK_ESCAPE},
    {"ReturnClosesTheAboutBox", 42, CAboutDialog::ID_CLOSE, WXK_RETURN},
    {"EscapeClosesTheTips", 63, CDailyTips::ID_CLOSE, WXK_ESCAPE},
    {"ReturnClosesTheTips", 63, CDailyTips::ID_CLOSE, WXK_RETURN},
};

class DialogKeys : public SharedMainWindow<DialogKey>
{
};
}

TEST_P(DialogKeys, CloseTheBoxFromWhereItOpens)
{
    ASSERT_TRUE(s_created);
    const DialogKey &c = GetParam();
    bool tipsTicked = false;
    ShownDialogs shown([&](wxDialog *dialog) {
        auto *close = wxDynamicCast(dialog->FindWindow(c.closeId), wxButton);
        EXPECT_NE(close, nullptr);
        EXPECT_EQ(dialog->GetDefaultItem(), close);
        // Shown as the program shows it, with the focus where opening puts it; the key goes in
        // through the display, as a person's does.
        dialog->Show();
        dialog->Raise();
        EXPECT_TRUE(RunUntil([&] { return dialog->IsActive() && wxWindow::FindFocus(); }));
        wxUIActionSimulator().Char(c.key);
        EXPECT_TRUE(RunUntil([&] { return !dialog->IsShown(); }));
        if (auto *tips = dynamic_cast<CDailyTips *>(dialog))
            tipsTicked = tips->IsCheckBoxTicked();
        dialog->Hide();
        return wxID_CANCEL;
    });
    ConfigWLM::GetInstance()->SetShowDailyTips(true);
    wxCommandEvent command(wxEVT_MENU, c.command);
    s_window->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(shown.count, 1);
    // The key closed the box and touched nothing else in it.
    EXPECT_FALSE(tipsTicked);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys, ::testing::ValuesIn(kDialogKeys), NameFromField<&DialogKey::what>());
