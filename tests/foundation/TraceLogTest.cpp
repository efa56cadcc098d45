/*
 * Drives the trace log from start to stop and compares what it wrote to its file: the header, the
 * message lines, the return lines and the call stacks of each thread. A fixture starts the one
 * shared log on a file in a temporary folder, answers the verbose question through a scripted
 * prompt, and stops the log before the file is read. The log is destroyed after each test, because
 * the instance and its environment hooks would otherwise carry over to the next one. The fatal
 * error tests abort in a child process and read its file in the parent.
 */
#include "foundation/TraceLog.h"

#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/platinfo.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every test leaves a fresh, not-started log behind.
class TraceLogReset : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TraceLog::Destroy();
        TraceLog::SetEnvironment({});
    }
};

// A started log writing to a file of its own.
class TraceLogTest : public TraceLogReset
{
protected:

    // Keeps the text of the one question that may be asked. A failed ASSERT returns only from this
    // helper, not from the test that called it.
    void StartToFile(const wxString &app = "Test App", UserPrompt::Answer verbose = UserPrompt::No,
                     bool skipSystemLines = true)
    {
        ScriptedPrompt prompt({verbose});
        ASSERT_EQ(TraceLog::Get()->Start(app, path, skipSystemLines, true), 0);
        ASSERT_EQ(prompt.asked.size(), 1u);
        question = prompt.asked[0];
    }

    // Stopping first ends the writing, so the text read holds the whole run.
    std::string Stopped()
    {
        TraceLog::Get()->Stop();
        return TempDir::Read(path);
    }

    TempDir dir;
    // Built from dir, so it has to be declared after it.
    wxString path = dir.File("trace.txt");
    wxString question;
};

// A fatal error aborts, so gtest runs these tests again in a child process. The parent makes the
// folder and names the log file to the child through the environment; the child makes no folder of
// its own, so its abort leaves nothing behind.
class TraceLogDeathTest : public TraceLogReset
{
protected:
    void SetUp() override
    {
        // The threadsafe style starts the test binary afresh for the child, so SetUp runs there
        // too, and the path has to come through the environment rather than through members.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (wxGetEnv("WL_FATAL_LOG", &path))
            return;
        dir.emplace();
        path = dir->File("trace.txt");
        wxSetEnv("WL_FATAL_LOG", path);
    }

    void TearDown() override
    {
        // Only the parent has a folder, so only the parent removes the variable; left set, it
        // would make the next test's parent take itself for a child.
        if (dir)
            wxUnsetEnv("WL_FATAL_LOG");
        TraceLogReset::TearDown();
    }

    std::optional<TempDir> dir;
    wxString path;
};
}

TEST_F(TraceLogTest, HeaderReportsTheAnswerAndTheLaterVerboseSwitch)
{
    // The second hook reports a made-up screen, so the resolution line is the same on each
    // machine.
    TraceLog::SetEnvironment({nullptr, [](int &w, int &h, int &d) { w = 1920, h = 1080, d = 24; }});
    StartToFile("Test App", UserPrompt::No, false);
    EXPECT_EQ(question, "Saving log file at: " + path + "\n\nRemember this location. Do you want the log to be verbose?");
    TraceLog::Get()->SetVerbose();
    const std::string text = Stopped();
    const long build = TraceLog::Get()->GetBuildNumber();
    EXPECT_GT(build, 20200101);
    for (const std::string &line :
         {"Test App build" + std::to_string(build) + " log started", std::string("Verbose output is disabled"),
          std::string("Tracing output is disabled"), std::string("Screen resolution is 1920x1080@24"),
          // As the toolkit's own (slow) platform queries describe the system.
          ("Test App is running on " + wxGetOsDescription() + " (" + wxGetCpuArchitectureName() + ", " +
           wxPlatformInfo::Get().GetEndiannessName() + ")")
              .utf8_string(),
          std::string("Free disk space for working directory ("),
          std::string("Free disk space for user home directory ("), std::string("FQDN is "),
          std::string("================"), std::string("Error: This is a TS_ERROR or a TS_FATALERROR"),
          std::string("Warning: This is a TS_WARNING"), std::string("This is a TS_MESSAGE"),
          std::string("Verbose output set to enabled")})
        EXPECT_THAT(text, HasSubstr(line));
    // The header was written while verbose was still off, and the later SetVerbose does not bring
    // its verbose sample line back.
    EXPECT_THAT(text, Not(HasSubstr("This is a TS_VERBOSE")));
    EXPECT_LT(text.find("Verbose output is disabled"), text.find("Verbose output set to enabled"));
}

TEST_F(TraceLogTest, VerboseAnswerAndSkippedSystemLines)
{
    StartToFile("Test App", UserPrompt::Yes, true);
    const std::string text = Stopped();
    EXPECT_THAT(text, HasSubstr("Verbose output is enabled"));
    EXPECT_THAT(text, HasSubstr("This is a TS_VERBOSE"));
    EXPECT_THAT(text, Not(HasSubstr("is running on")));
    EXPECT_THAT(text, Not(HasSubstr("Free disk space")));
}

TEST_F(TraceLogTest, ShiftAloneChoosesTheDocumentsFileNamedAfterTheApplication)
{
    struct Modifiers
    {
        bool shift, alt, control, file;
    };
    const wxString home = wxGetenv("HOME"), config = wxGetenv("XDG_CONFIG_HOME");
    wxSetEnv("HOME", dir.Path());
    wxSetEnv("XDG_CONFIG_HOME", dir.Path());
    // An empty application name becomes Unknown. Start gets an empty path too, so the log has to
    // pick this place by itself.
    const wxString expected = wxStandardPaths::Get().GetDocumentsDir() + "/Unknown log.txt";
    // Makes sure the changed HOME took effect before the loop removes files at this path;
    // otherwise it could delete one in the user's real documents folder.
    ASSERT_TRUE(expected.StartsWith(dir.Path()));
    for (const Modifiers &m : {Modifiers{true, false, false, true}, Modifiers{true, true, false, false},
                               Modifiers{true, false, true, false}, Modifiers{false, false, false, false}}) {
        TraceLog::SetEnvironment({[m](bool &s, bool &a, bool &c) { s = m.shift, a = m.alt, c = m.control; }, nullptr});
        ScriptedPrompt prompt;
        if (m.file)
            prompt.Push(UserPrompt::No); // the verbose question comes with the file
        TraceLog::Get()->Start("", "", true, false);
        TraceLog::Get()->Stop();
        EXPECT_EQ(prompt.asked.size(), m.file ? 1u : 0u);
        EXPECT_EQ(wxFileExists(expected), m.file);
        EXPECT_EQ(TraceLog::Get()->GetLogFilePath(), m.file ? expected : wxString());
        if (m.file) {
            EXPECT_THAT(TempDir::Read(expected), HasSubstr("Unknown build"));
        }
        wxRemoveFile(expected);
    }
    wxSetEnv("HOME", home);
    // An empty value is taken as not set before, so the variable is removed rather than set to
    // nothing.
    config.empty() ? wxUnsetEnv("XDG_CONFIG_HOME") : wxSetEnv("XDG_CONFIG_HOME", config);
}

TEST_F(TraceLogTest, LinesCarryTheShortPlaceAndTheMessageVerbatim)
{
    struct Case
    {
        const char *path, *function;
        int severity;
        const char *message, *line;
    };
    // The place is thread id, file name, function and line. Folders are cut at either kind of
    // slash, and the return type, static and the parameter list are dropped, so int
    // CProductManager::AddProduct(int, int) becomes CProductManager::AddProduct. The percent signs
    // show that a message is not used as a format.
    const Case cases[] = {
        {".\\Sources\\ProductManager.cpp", "int CProductManager::AddProduct(int, int)", TS_ERROR, "failed",
         "Error: [42:ProductManager.cpp:CProductManager::AddProduct:17]: failed"},
        {"Core.cpp", "CCore::Init", TS_WARNING, "50% done", "Warning: [42:Core.cpp:CCore::Init:17]: 50% done"},
        {"src/core/Core.cpp", "static void Core::Run()", TS_MESSAGE, "%s %d", "[42:Core.cpp:Core::Run:17]: %s %d"},
    };
    StartToFile();
    for (const Case &c : cases)
        EXPECT_EQ(TraceLog::Get()->Write(42, c.path, c.function, 17, c.severity, c.message), 0);
    const std::string text = Stopped();
    for (const Case &c : cases)
        EXPECT_THAT(text, HasSubstr(c.line));
}

TEST_F(TraceLogTest, ReturnLinesBySeverityAndMessage)
{
    struct Case
    {
        int result;
        const char *message, *line; // nullptr: nothing written
    };
    // A void or successful return is written only if it has a message, while an error result is
    // written even without one.
    const Case cases[] = {
        {WL_NO_RESULT, "", nullptr},
        {WL_NO_RESULT, "done", "[7:a.cpp:F::a:1]: Returning void with message: done"},
        {3, "", nullptr},
        {3, "done", "[7:a.cpp:F::a:1]: Returning successfully with value 3 and message: done"},
        {WL_NOT_INITIALISED, "", "Error: [7:a.cpp:F::a:1]: Returning with error -14998"},
        {WL_FAILED, "Bad Params", "Error: [7:a.cpp:F::a:1]: Returning with error -14999 and message: Bad Params"},
    };
    for (const Case &c : cases) {
        StartToFile();
        TraceLog::Get()->TraceEntry(7, "a.cpp", "F::a", 1);
        EXPECT_EQ(TraceLog::Get()->TraceReturn(7, "a.cpp", "F::a", 1, c.result, c.message), 0);
        const std::string text = Stopped();
        // The header ends with a row of equals signs, so skipping the last 16 leaves just what
        // came after it. With nothing more written that is a single line feed, which Lines turns
        // into one empty line.
        const auto lines = Lines(text.substr(text.rfind("================") + 16));
        if (c.line)
            EXPECT_THAT(text, HasSubstr(c.line)) << c.result;
        else
            EXPECT_EQ(lines.size(), 1u) << c.result; // only the end of the header's line
    }
}

TEST_F(TraceLogTest, CallStacksPairEntriesWithReturnsPerThread)
{
    StartToFile();
    TraceLog &log = *TraceLog::Get();
    for (const char *f : {"A::outer", "B::middle", "C::inner", "D::top"})
        log.TraceEntry(20, "x.cpp", f, 1);
    log.TraceEntry(3, "x.cpp", "int Worker::Run(int)", 1);
    wxString dump, again;
    log.DumpThreadStacks(dump);
    log.DumpThreadStacks(again);
    // Threads come in order of id, 3 before 20 although 20 was entered first, and each stack lists
    // its innermost function first.
    EXPECT_EQ(dump, "\tThread id 3 stack:\n\t\tint Worker::Run(int)\n"
                    "\tThread id 20 stack:\n\t\tD::top\n\t\tC::inner\n\t\tB::middle\n\t\tA::outer\n");
    EXPECT_EQ(again, dump);

    // Two entries above the returning function went without a return trace.
    log.TraceReturn(20, "x.cpp", "B::middle", 2, 0, "");
    log.DumpThreadStacks(dump);
    EXPECT_EQ(dump, "\tThread id 3 stack:\n\t\tint Worker::Run(int)\n\tThread id 20 stack:\n\t\tA::outer\n");
    // A name that is not on the stack empties it, and the thread leaves the dump.
    log.TraceReturn(3, "x.cpp", "Nowhere::f", 2, 0, "");
    log.DumpThreadStacks(dump);
    EXPECT_EQ(dump, "\tThread id 20 stack:\n\t\tA::outer\n");
    log.TraceReturn(20, "x.cpp", "A::outer", 2, 0, "");
    log.DumpThreadStacks(dump);
    EXPECT_EQ(dump, "");
}

TEST_F(TraceLogTest, NotStartedDoesNothing)
{
    TraceLog &log = *TraceLog::Get();
    wxLogBuffer target;
    // A buffer becomes the active target, so text that slipped through to wxWidgets logging would
    // be caught in it.
    wxLog *old = wxLog::SetActiveTarget(&target);
    wxString dump = "untouched";
    EXPECT_EQ(log.IsStarted(), WL_NOT_INITIALISED);
    EXPECT_EQ(log.Stop(), WL_NOT_INITIALISED);
    EXPECT_EQ(wxLog::GetActiveTarget(), &target);
    EXPECT_EQ(log.SetVerbose(), WL_NOT_INITIALISED);
    EXPECT_EQ(log.WriteHeader(), WL_NOT_INITIALISED);
    EXPECT_EQ(log.TraceEntry(1, "a.cpp", "f", 1), WL_NOT_INITIALISED);
    EXPECT_EQ(log.TraceReturn(1, "a.cpp", "f", 1, WL_FAILED, "x"), WL_NOT_INITIALISED);
    EXPECT_EQ(log.Write(1, "a.cpp", "f", 1, TS_ERROR, "x"), WL_NOT_INITIALISED);
    EXPECT_EQ(log.DumpThreadStacks(dump), WL_NOT_INITIALISED);
    EXPECT_EQ(dump, "untouched");
    EXPECT_EQ(target.GetBuffer(), "");
    // Restored before target goes out of scope, or wxWidgets would keep a pointer to a destroyed
    // object.
    wxLog::SetActiveTarget(old);
}

TEST_F(TraceLogTest, AfterDestroyANewInstanceIsNotStarted)
{
    StartToFile();
    TraceLog::Destroy();
    EXPECT_EQ(TraceLog::Get()->IsStarted(), WL_NOT_INITIALISED);
    EXPECT_EQ(WL_TRACE_ENTRY(), WL_NOT_INITIALISED);
}

TEST_F(TraceLogTest, SeverityIsDecidedBeforeTheMessageIsBuilt)
{
    int built = 0;
    // Counts how often the message is really built; WL_TRACE_WRITE has to evaluate its argument
    // only when the line will be written.
    auto message = [&built] { return wxString::Format("built %d", ++built); };
    WL_TRACE_WRITE(TS_ERROR, message());
    EXPECT_EQ(built, 0); // not started
    StartToFile();
    const std::pair<int, bool> cases[] = {{TS_ERROR, true},  {TS_WARNING, true}, {TS_MESSAGE, true}, {4, false},
                                          {TS_VERBOSE, false}, {6, false},       {TS_TRACE, false},  {8, false}};
    for (auto [severity, written] : cases) {
        EXPECT_EQ(TraceLog::Get()->WillWrite(severity), written) << severity;
        const int before = built;
        WL_TRACE_WRITE(severity, message());
        EXPECT_EQ(built - before, written ? 1 : 0) << severity;
    }
    TraceLog::Get()->SetVerbose();
    EXPECT_TRUE(TraceLog::Get()->WillWrite(TS_VERBOSE));
    WL_TRACE_WRITE(TS_VERBOSE, message());
    // The loop built three messages, for error, warning and message, so the verbose one is the
    // fourth.
    EXPECT_THAT(Stopped(), HasSubstr("built 4"));
}

TEST_F(TraceLogTest, ThreadsWriteWholeLinesAndKeepTheirOwnStacks)
{
    StartToFile();
    constexpr int threads = 8, lines = 300;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < lines; ++i) {
                WL_TRACE_ENTRY();
                WL_TRACE_WRITE(TS_MESSAGE, wxString::Format("worker %d line %d end", t, i));
                // A success with an empty message writes no line; its job here is to take the
                // entry off the thread's stack, so the dump below must be empty.
                WL_TRACE_RETURN(i, "");
            }
        });
    for (std::thread &w : workers)
        w.join();
    // Starts as x so that an empty result shows the call really replaced the text.
    wxString dump = "x";
    TraceLog::Get()->DumpThreadStacks(dump);
    EXPECT_EQ(dump, "");
    std::map<std::string, int> seen;
    for (const std::string &line : Lines(Stopped())) {
        const auto at = line.find("worker ");
        if (at != std::string::npos) {
            EXPECT_EQ(line.compare(line.size() - 4, 4, " end"), 0) << line;
            ++seen[line.substr(at)];
        }
    }
    EXPECT_EQ(seen.size(), size_t(threads * lines));
    for (const auto &[line, count] : seen)
        EXPECT_EQ(count, 1) << line;
}

TEST_F(TraceLogDeathTest, FatalOffTheInterfaceThreadWritesAndAbortsWithoutAWindow)
{
    // A window would show as exit code 3.
    class NoWindow : public UserPrompt
    {
    public:
        Answer Ask(const wxString &, const wxString &, Buttons buttons) override
        {
            // OkOnly marks a message window, the kind that must not appear here; the verbose
            // question comes with other buttons and gets No.
            if (buttons == OkOnly)
                std::_Exit(3);
            return No;
        }
    };
    // Only the block inside runs in the child. The abort ends it while noWindow is still alive, so
    // the prompt that was set never outlives its object. The parent then reads the file the child
    // left.
    EXPECT_EXIT(
        {
            NoWindow noWindow;
            UserPrompt::Set(&noWindow);
            TraceLog::Get()->Start("Test App", path, true, true);
            std::thread worker([] {
                WL_TRACE_ENTRY();
                WL_TRACE_WRITE(TS_FATALERROR, "Can't create thread!");
            });
            worker.join();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const std::string text = TempDir::Read(path);
    EXPECT_THAT(text, HasSubstr("Error: Aborting due to faltal error at ["));
    EXPECT_THAT(text, HasSubstr("\nError message: Can't create thread!\nThread call stacks:\n\tThread id "));
    // The worker's entry is named after the test body that contains it, in a class gtest names
    // from the fixture and the test.
    EXPECT_THAT(text, HasSubstr("\t\tTraceLogDeathTest_FatalOffTheInterfaceThreadWritesAndAbortsWithoutAWindow_Test"));
}

TEST_F(TraceLogDeathTest, FatalOnTheInterfaceThreadShowsTheTextThenAborts)
{
    class Box : public UserPrompt
    {
    public:
        Answer Ask(const wxString &caption, const wxString &message, Buttons) override
        {
            // Goes to stderr because EXPECT_EXIT matches its pattern against what the child wrote
            // there.
            std::fprintf(stderr, "box %s: %s\n", caption.utf8_str().data(), message.utf8_str().data());
            return Ok;
        }
    };
    EXPECT_EXIT(
        {
            Box box;
            UserPrompt::Set(&box);
            TraceLog::Get()->Start("Test App", path, true, true);
            WL_TRACE_WRITE(TS_FATALERROR, "disk gone");
        },
        ::testing::KilledBySignal(SIGABRT), "box Aborting: Aborting due to faltal error at .*disk gone");
    // The file holds the message as well, so it was written out before the abort ended the
    // process.
    EXPECT_THAT(TempDir::Read(path), HasSubstr("Error message: disk gone"));
}
