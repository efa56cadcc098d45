#pragma once
// A table case for typing into a dialog's fields: keys typed from the first field, at every pace
// and under a busy machine, must leave each field with what was typed into it and end the dialog
// as the keys ended it.
#include "support/CaseName.h"
#include "support/KeyTyping.h"
#include "support/RunUntil.h"
#include "support/WxPrinters.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <functional>
#include <ostream>
#include <tuple>

struct DialogTyping
{
    std::string label;
    std::vector<Keystroke> strokes;
    std::vector<wxString> fields; // what each field reads at the end
    int end;                      // how the dialog ended: wxID_OK, or kStillOpenAfterTyping
};
constexpr int kStillOpenAfterTyping = -1;
inline void PrintTo(const DialogTyping &typing, std::ostream *out)
{
    *out << typing.label;
}

// A case and the pace it is typed at.
using DialogTypingPace = std::tuple<DialogTyping, int>;
inline std::string DialogTypingName(const ::testing::TestParamInfo<DialogTypingPace> &info)
{
    return CaseName(std::get<0>(info.param).label) + "At" + std::to_string(std::get<1>(info.param)) + "ms";
}

// The name of a case of a table whose entries carry their DialogTyping as typing, with its pace.
template <class Case>
std::string TypingCaseName(const ::testing::TestParamInfo<std::tuple<Case, int>> &info)
{
    return CaseName(std::get<0>(info.param).typing.label) + "At" + std::to_string(std::get<1>(info.param)) + "ms";
}

// Runs the dialog modally, gives the first field the keyboard, types the case and checks what the
// fields read (read gives their texts; while the dialog is open, the field with the focus reads as
// typed) and how the dialog ended.
inline void ExpectTypedIntoDialog(wxDialog &dialog, wxWindow &first, const DialogTyping &typing, int delay,
                                  const std::function<std::vector<wxString>()> &read)
{
    bool typed = false;
    std::vector<wxString> seen;
    dialog.CallAfter([&] {
        first.SetFocus();
        if (RunUntil([&] { return dialog.IsShownOnScreen() && first.HasFocus(); })) {
            const BusyLoops busy(kTypingBusyLoops);
            typed = TypeKeys(typing.strokes, delay);
            if (typing.end == kStillOpenAfterTyping)
                RunUntil([&] { return read() == typing.fields; });
            else
                RunUntil([&] { return !dialog.IsModal(); });
        }
        if (dialog.IsModal()) {
            seen = read();
            dialog.EndModal(kStillOpenAfterTyping);
        }
    });
    const int end = dialog.ShowModal();
    if (end != kStillOpenAfterTyping)
        seen = read();
    EXPECT_TRUE(typed);
    EXPECT_EQ(seen, typing.fields);
    EXPECT_EQ(end, typing.end);
}
