// A new server profile typed in as a person does, at every pace on a busy machine: Tab, Shift+Tab
// and Return between its fields leave each field with what was typed into it, an address typed
// with its scheme ends as the field makes it when left, and Return presses OK, which writes the
// profile.
#include "ProfileDialogs.h"

#include "settings/ui/FTPSettingsDlg.h"
#include "settings/ui/vtPasswordCtrl.h"
#include "support/DialogTyping.h"
#include "widgets/CCustomTextCtrlThreeClick.h"

#include <wx/button.h>

#include <memory>

namespace {
const Keystroke kAll = Press("ctrl+a");
const Keystroke kTab = Press("Tab");
const Keystroke kBack = Press("shift+Tab");

// Typed into a new profile, from its nickname down: nickname, server, user name, password.
const std::vector<DialogTyping> kCases{
    {"tab through the fields",
     {kAll, Text("Road FTP"), kTab, Text("127.0.0.1"), kTab, kAll, Text("roadowner"), kTab, kAll,
      Text("pw 9-x")},
     {"Road FTP", "127.0.0.1", "roadowner", "pw 9-x"},
     kStillOpenAfterTyping},
    {"shift tab back to the name and server",
     {kAll, Text("Shop"), kTab, Text("files.example"), kTab, kAll, Text("bob"), kBack, kAll,
      Text("ftp.example"), kBack, kAll, Text("Shop Two")},
     {"Shop Two", "ftp.example", "bob", "anonymous"},
     kStillOpenAfterTyping},
    {"an address with its scheme loses it on tab",
     {kAll, Text("Road SFTP"), kTab, Text("sftp://127.0.0.1"), kTab, kAll, Text("roadowner")},
     {"Road SFTP", "127.0.0.1", "roadowner", "anonymous"},
     kStillOpenAfterTyping},
    {"return ends with ok",
     {kAll, Text("Road FTPS"), kTab, Text("127.0.0.1"), kTab, kAll, Text("roadowner"), kTab, kAll,
      Text("s3cret"), Press("Return")},
     {"Road FTPS", "127.0.0.1", "roadowner", "s3cret"},
     wxID_OK},
    {"return in the address takes its scheme off",
     {kAll, Text("Road FTP"), kTab, Text("ftp://127.0.0.1"), Press("Return")},
     {"Road FTP", "127.0.0.1", "anonymous", "anonymous"},
     wxID_OK},
};

class ServerProfileTyping : public ProfileDialogs, public ::testing::WithParamInterface<DialogTypingPace>
{
};
} // namespace

TEST_P(ServerProfileTyping, EndsWithWhatWasTyped)
{
    const auto &[typing, delay] = GetParam();
    FTPSettingsDlg dialog(nullptr, "My Servers");
    dialog.Show();
    Click(dialog.addButton);
    dialog.Hide();
    const auto read = [&dialog] {
        return std::vector<wxString>{dialog.nicknameField->GetValue(), dialog.serverField->GetValue(),
                                     dialog.userField->GetValue(), dialog.passwordField->GetPassword()};
    };
    ExpectTypedIntoDialog(dialog, *dialog.nicknameField, typing, delay, read);
    if (typing.end == wxID_OK) {
        // The one stored profile, after its id.
        const std::string stored = StoredServers();
        EXPECT_EQ(stored.substr(stored.find(':') + 1), (typing.fields[0] + ":" + typing.fields[1]).utf8_string());
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, ServerProfileTyping,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kTypingDelays)),
                         DialogTypingName);
