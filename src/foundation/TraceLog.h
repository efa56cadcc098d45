#pragma once
// The process-wide tracing log. Every operation reports its entry and return; any code may write a
// line at a severity. Each thread's stack of running functions is kept so that a fatal error can
// show where every thread stands. Lines go to the toolkit's logging; when asked for at start, to a
// log file in the documents folder.
//
// Use the macros: they decide whether a line is written before any text is built, so a disabled
// severity costs an atomic load and a branch.
#include "foundation/ResultCodes.h"

#include <wx/log.h>
#include <wx/string.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <vector>


// Severities; the values are the toolkit's log levels.
enum TraceSeverity
{
    TS_FATALERROR = 0,
    TS_ERROR = 1,
    TS_WARNING = 2,
    TS_MESSAGE = 3,
    TS_VERBOSE = 5,
    TS_TRACE = 7
};

class TraceLog
{
public:
    // What the log reads of the interface side; the program installs one that asks the display,
    // the default (no modifier held, no screen) keeps the engine headless.
    struct Environment
    {
        std::function<void(bool &shift, bool &alt, bool &control)> modifiers;
        std::function<void(int &width, int &height, int &depth)> screenMode;
    };

    // The instance, created (not started) on the first call and after Destroy.
    static TraceLog *Get();
    // Deletes the instance; the next Get makes a new, not-started one.
    static void Destroy();
    static void SetEnvironment(Environment env);

    // The operating system's id of the calling thread.
    static unsigned long CurrentThreadId();

    int Start(const wxString &applicationName, const wxString &logFilePath, bool skipSystemLines,
              bool forceFile);
    int Stop();
    int IsStarted() const { return m_started.load(std::memory_order_relaxed) ? WL_OK : WL_NOT_INITIALISED; }
    int SetVerbose();
    int WriteHeader();

    // Function names and source paths are string literals (the macros pass __PRETTY_FUNCTION__
    // and __FILE__); the stacks keep the pointers.
    int TraceEntry(unsigned long threadId, const char *sourcePath, const char *function, int line);
    int TraceReturn(unsigned long threadId, const char *sourcePath, const char *function, int line,
                    int result, const wxString &message);
    // Most returns pass a literal, mostly empty: it is made into a string only when there is text,
    // since every traced call of a large store's load passes here.
    int TraceReturn(unsigned long threadId, const char *sourcePath, const char *function, int line,
                    int result, const char *message);
    int Write(unsigned long threadId, const char *sourcePath, const char *function, int line,
              int severity, const wxString &message);
    int DumpThreadStacks(wxString &out);

    // Whether a line of this severity would be written now; cheap enough for every call path.
    // Trace lines are never written: no switch turns that output on.
    bool WillWrite(int severity) const
    {
        if (!m_started.load(std::memory_order_relaxed))
            return false;
        return severity == TS_VERBOSE ? wxLog::GetVerbose() : severity >= 0 && severity <= TS_MESSAGE;
    }

    const wxString &GetLogFilePath() const { return m_logFilePath; }
    long GetBuildNumber() const { return m_buildNumber; }

    ~TraceLog();

private:
    TraceLog() = default;
    TraceLog(const TraceLog &) = delete;
    TraceLog &operator=(const TraceLog &) = delete;

    void Emit(int severity, const wxString &text, const char *sourcePath, const char *function, int line);
    // Writes and flushes the fatal text, shows it on the interface thread only, and aborts.
    [[noreturn]] void Abort(const wxString &text, const char *sourcePath, const char *function, int line);
    void WriteSystemLines();

    mutable std::recursive_mutex m_lock;
    std::atomic<bool> m_started{false};
    bool m_skipSystemLines = false;
    wxLog *m_savedTarget = nullptr;
    wxLogStderr *m_fileTarget = nullptr;
    FILE *m_file = nullptr;
    wxString m_applicationName;
    wxString m_logFilePath;
    long m_buildNumber = 0;
    // Innermost last. A thread keeps its (then empty) stack after its outermost return, so that
    // tracing does not allocate on every call; the dump shows threads with running functions only.
    std::map<unsigned long, std::vector<const char *>> m_stacks;
};

#define WL_TRACE_ENTRY() \
    TraceLog::Get()->TraceEntry(TraceLog::CurrentThreadId(), __FILE__, __PRETTY_FUNCTION__, __LINE__)

// Before a return: the result (WL_NO_RESULT for none) and a message, empty on success. The message
// expression is evaluated only while the log is started.
#define WL_TRACE_RETURN(result, message)                                                          \
    do {                                                                                          \
        TraceLog *wlTrace_ = TraceLog::Get();                                                     \
        if (wlTrace_->IsStarted() == 0)                                                           \
            wlTrace_->TraceReturn(TraceLog::CurrentThreadId(), __FILE__, __PRETTY_FUNCTION__,     \
                                  __LINE__, (result), (message));                                 \
    } while (0)

// A line of its own; the message expression is evaluated only when the severity is written.
#define WL_TRACE_WRITE(severity, message)                                                         \
    do {                                                                                          \
        TraceLog *wlTrace_ = TraceLog::Get();                                                     \
        if (wlTrace_->WillWrite(severity))                                                        \
            wlTrace_->Write(TraceLog::CurrentThreadId(), __FILE__, __PRETTY_FUNCTION__, __LINE__, \
                            (severity), (message));                                               \
    } while (0)
