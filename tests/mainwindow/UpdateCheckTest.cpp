// The update check's engine part without a network: the query it sends, the answers it reads, when
// an offered version shows itself, and what each final job state hands to the dialog.
#include "UpdateCheckFake.h"
#include "support/CaseName.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "transfer/FtpWorkerMsg.h"

#include <gtest/gtest.h>
#include <wx/platinfo.h>

namespace {
// Drives the update check's engine through FakeChecker, whose clock, frequency and stored record
// the tests set by hand. Fixture files stand in for server answers: ParseReply turns one into a
// result, and ShouldNotify and IsCheckDue then weigh it against the stored decision. HandleJobEnd
// is fed final job states and passes a result to the callback, which the fake collects in a list.
// Most rules are kept as tables of cases, so a changed rule means a changed row. ParseReply has to
// run before a decision is stored or weighed, because it supplies the offered version.
wxString Fixture(const wxString &name)
{
    return wxString::FromUTF8(TempDir::Read(SourcePath("tests/mainwindow/updates/" + name)));
}
}

TEST(UpdateQuery, NamesTheSystemAsTheToolkitDoes)
{
    // The expected values are asked from wxWidgets at run time, so the test holds on whichever
    // system it runs.
    const UpdateQueryInfo info = UpdateQueryInfo::ForThisProgram("English");
    const wxPlatformInfo &platform = wxPlatformInfo::Get();
    EXPECT_EQ(info.platform, platform.GetOperatingSystemIdName());
    EXPECT_EQ(info.platformMajor, platform.GetOSMajorVersion());
    EXPECT_EQ(info.platformMinor, platform.GetOSMinorVersion());
}

TEST(UpdateQuery, PutsEveryValueInPercentEncoded)
{
    UpdateQueryInfo info;
    // A raw "&" would begin a new parameter, and "ç" must go out as its two UTF-8 bytes, %C3%A7.
    info.language = wxString::FromUTF8("Français (Canada) & co");
    info.platform = "Microsoft Windows NT";
    info.platformMajor = 10;
    info.platformMinor = 0;
    // Major and minor are joined with a dot, so 10 and 0 give platform_version=10.0.
    EXPECT_EQ(BuildUpdateQueryUrl(info, "https://updates.example.com/api/software/update.xml").utf8_string(),
              "https://updates.example.com/api/software/update.xml?app=WLMPRO&paid=1&version_major=3&version_minor=9"
              "&version_build=4296&platform=Microsoft%20Windows%20NT&platform_version=10.0"
              "&lang=Fran%C3%A7ais%20%28Canada%29%20%26%20co");
}

struct ReplyCase
{
    const char *label;
    const char *file;
    // What ParseReply returns: a well-formed answer that reports errors is still parsed, though
    // success is false.
    bool parsed;
    bool success;
    bool update;
    const char *version;
    const char *message;
    // Stays empty for a reply ParseReply rejects; the general message for an unusable answer is
    // expected from HandleJobEnd.
    const char *error;
};

class UpdateReply : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(UpdateReply, FillsTheResult)
{
    const ReplyCase &c = GetParam();
    FakeChecker checker;
    EXPECT_EQ(checker.ParseReply(Fixture(c.file)), c.parsed);
    const UpdateCheckResult &result = checker.GetResult();
    EXPECT_EQ(result.success, c.success);
    EXPECT_EQ(result.updateAvailable, c.update);
    EXPECT_EQ(result.version, c.version);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.errorText, c.error);
    // The table has no columns for the link and notes, so they are compared only where an update
    // is offered.
    if (c.update) {
        EXPECT_EQ(result.downloadUrl, "https://downloads.example.com/wareloom-3.10.4410.tar.gz");
        EXPECT_EQ(result.releaseNotes, "<p>Faster publishing.</p>");
    }
}

const ReplyCase kReplies[] = {
    {"update", "update.xml", true, true, true, "3.10.4410", "A new version of Wareloom is available.", ""},
    {"no update", "no-update.xml", true, true, false, "3.9.4296", "Wareloom is up to date.", ""},
    {"two errors", "two-errors.xml", true, false, false, "", "", "[42] Unknown language."},
    {"wrong root", "wrong-root.xml", false, false, false, "", "", ""},
    {"no status", "no-status.xml", false, false, false, "", "", ""},
    {"not XML", "not-xml.txt", false, false, false, "", "", ""},
};
// GoogleTest needs a distinct name for each case of a suite, so two rows must not share a label.
INSTANTIATE_TEST_SUITE_P(Fixtures, UpdateReply, ::testing::ValuesIn(kReplies), NameFromField<&ReplyCase::label>());

// Whether an offered version shows itself, and whether a check is due, by frequency and stored
// decision; each string holds one letter per age (23 hours, 24 hours, 7 days, 35 days), first for
// the stored version offered again, then for another one.
struct NotifyCase
{
    const char *label;
    // 0 is never, 1 daily, 2 weekly and 3 monthly.
    int frequency;
    int decision; // -1: nothing stored
    const char *notify;
    // Four letters only: whether a check is due does not depend on the offered version.
    const char *due;
};

class UpdateNotify : public ::testing::TestWithParam<NotifyCase>
{
};

TEST_P(UpdateNotify, FollowsFrequencyDecisionAgeAndVersion)
{
    const NotifyCase &c = GetParam();
    // The ages sit on the limits: a daily check is not due at 23 hours but is at exactly 24, a
    // weekly one at exactly 7 days.
    const int64_t ages[4] = {23 * 3600, 24 * 3600, 7 * 86400, 35 * 86400};
    for (int other = 0; other < 2; ++other)
        for (int age = 0; age < 4; ++age) {
            FakeChecker checker;
            checker.frequency = c.frequency;
            const int64_t decided = 1600000000;
            checker.now = decided + ages[age];
            // Gives the checker version 3.10.4410 as the offer, which the version in the record is
            // compared with.
            ASSERT_TRUE(checker.ParseReply(Fixture("update.xml")));
            if (c.decision >= 0)
                checker.record = wxString::Format("%lld|%s|%d", static_cast<long long>(decided),
                                                  other ? "3.9.4296" : "3.10.4410", c.decision);
            // The step is five, not four, to jump the space between the groups: other 1 and age 2
            // give 7, the third letter of the second group.
            const int index = other * 5 + age;
            EXPECT_EQ(checker.ShouldNotify(), c.notify[index] == 'T') << "age " << age << ", other " << other;
            int days = -1;
            EXPECT_EQ(checker.IsCheckDue(days), c.due[age] == 'T') << "age " << age;
        }
}

// With "never" and nothing stored a check is still due, yet its answer does not show itself. A
// skipped version stays hidden at these ages, but another version shows unless the frequency is
// "never". For "monthly, remind later" the two columns differ: the same version may show again
// from 7 days, while the next check is due only at 35.
const NotifyCase kNotify[] = {
    {"never, nothing stored", 0, -1, "FFFF FFFF", "TTTT"},
    {"never, skipped", 0, 0, "FFFF FFFF", "FFFF"},
    {"never, remind later", 0, 1, "FFFF FFFF", "FFFF"},
    {"never, downloaded", 0, 2, "FFFF FFFF", "FFFF"},
    {"daily, nothing stored", 1, -1, "TTTT TTTT", "TTTT"},
    {"daily, skipped", 1, 0, "FFFF TTTT", "FTTT"},
    {"daily, remind later", 1, 1, "FTTT TTTT", "FTTT"},
    {"daily, downloaded", 1, 2, "TTTT TTTT", "FTTT"},
    {"weekly, nothing stored", 2, -1, "TTTT TTTT", "TTTT"},
    {"weekly, skipped", 2, 0, "FFFF TTTT", "FFTT"},
    {"weekly, remind later", 2, 1, "FFTT TTTT", "FFTT"},
    {"weekly, downloaded", 2, 2, "TTTT TTTT", "FFTT"},
    {"monthly, nothing stored", 3, -1, "TTTT TTTT", "TTTT"},
    {"monthly, skipped", 3, 0, "FFFF TTTT", "FFFT"},
    {"monthly, remind later", 3, 1, "FFTT TTTT", "FFFT"},
    {"monthly, downloaded", 3, 2, "TTTT TTTT", "FFFT"},
};
INSTANTIATE_TEST_SUITE_P(Table, UpdateNotify, ::testing::ValuesIn(kNotify), NameFromField<&NotifyCase::label>());

TEST(UpdateDecision, IsKeptAsSecondsVersionAndDecision)
{
    FakeChecker checker;
    checker.now = 1700000123;
    ASSERT_TRUE(checker.ParseReply(Fixture("update.xml")));
    // The time comes from the checker's clock and the version from the reply parsed above; only
    // the decision is passed in.
    checker.StoreDecision(1);
    EXPECT_EQ(checker.record, "1700000123|3.10.4410|1");
}

struct JobEndCase
{
    const char *label;
    int state;
    const char *reply;
    bool success;
    const char *error;
};

class UpdateJobEnd : public ::testing::TestWithParam<JobEndCase>
{
};

// Every final state reaches the callback; a manual check after an earlier answer never keeps
// showing that answer.
TEST_P(UpdateJobEnd, ReachesTheCallback)
{
    const JobEndCase &c = GetParam();
    FakeChecker checker;
    checker.Check(); // no engine: fails at once, and sets the callback
    // Drops the failure reported by Check, so the count below covers just the two job ends.
    checker.results.clear();
    // An offered update comes first, so anything left over from it would show in the second
    // result.
    checker.HandleJobEnd(StateDone, Fixture("update.xml"));
    checker.HandleJobEnd(c.state, wxString::FromUTF8(c.reply));
    ASSERT_EQ(checker.results.size(), 2u);
    const UpdateCheckResult &last = checker.results.back();
    EXPECT_EQ(last.success, c.success);
    EXPECT_EQ(last.errorText, c.error);
    // A result may ask to be shown only if it succeeded.
    EXPECT_FALSE(last.notify && !last.success);
}

const JobEndCase kJobEnds[] = {
    {"done with an answer", StateDone, "<response status=\"success\"><software/></response>", true, ""},
    {"done without a body", StateDone, "", false, "Received unexpected response from from the server."},
    {"failed", StateFailed, "", false, "Communication with the server failed."},
    {"killed", StateKilled, "", false, "Communication with the server failed."},
};
INSTANTIATE_TEST_SUITE_P(States, UpdateJobEnd, ::testing::ValuesIn(kJobEnds), NameFromField<&JobEndCase::label>());

TEST(UpdateCheck, AServiceAddressThatIsNoWebAddressFailsWithoutARequest)
{
    FakeChecker checker;
    checker.serviceUrl = "file:///etc/passwd";
    checker.Check();
    // The failure arrives before Check returns, so no events have to run first.
    ASSERT_EQ(checker.results.size(), 1u);
    EXPECT_EQ(checker.results[0].errorText, "Communication with the server failed.");
    // Still -1, as no job was started.
    EXPECT_EQ(checker.GetJobNumber(), -1);
}
