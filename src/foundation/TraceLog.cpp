/*
 * Writes the program's log through wxLog and keeps, for each thread, a stack of the traced
 * functions it is in. Start picks the target and writes a header; TraceEntry pushes a name,
 * TraceReturn logs the result and pops it. Messages pass from Write, which filters them and adds
 * their place, to Emit, which hands them to the target. A fatal error logs all stacks and ends the
 * process. The lock is recursive because locked methods call one another, and Emit relies on its
 * callers to hold it.
 */
#include "foundation/TraceLog.h"

#include "foundation/SystemName.h"
#include "foundation/UserPrompt.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/platinfo.h>
#include <wx/stdpaths.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
// Owned here: Get fills it on demand and Destroy deletes the object, so a Get after Destroy makes
// a new log.
std::atomic<TraceLog *> g_instance{nullptr};

// Kept apart from the log object, so the hooks can be set before the log exists and outlast
// Destroy. As a local static it is built on first use, whatever the order of other static objects.
TraceLog::Environment &Env()
{
    static TraceLog::Environment env;
    return env;
}


// The build date ("Jul 20 2011") as yyyymmdd.
long BuildNumber()
{
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char *date = __DATE__;
    const char *found = std::strstr(months, std::string(date, 3).c_str());
    // Three letters a month: "Jul" is found at offset 18, and 18 / 3 + 1 = 7. "Jul 20 2011" thus
    // gives 20110720.
    const long month = found ? (found - months) / 3 + 1 : 0;
    // The compiler pads a one-digit day with a blank, which atol skips; it stops at the blank
    // before the year.
    const long day = std::atol(date + 4);
    const long year = std::atol(date + 7);
    return year * 10000 + month * 100 + day;
}

// "int CCore::Init(int)" -> "CCore::Init".
wxString ShortFunctionName(const char *function)
{
    wxString name = wxString::FromUTF8(function).BeforeFirst('(');
    // A bare name, as __func__ gives, has neither bracket nor blank and passes through unchanged.
    return name.AfterLast(' ');
}

wxString FileName(const char *path)
{
    // Starting at the path itself keeps a name without any separator whole.
    const char *name = path;
    for (const char *p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return wxString::FromUTF8(name);
}

// Gives the prefix of a line, such as "[4711:Core.cpp:CCore::Init:42]".
wxString Place(unsigned long threadId, const char *sourcePath, const char *function, int line)
{
    return wxString::Format("[%lu:%s:%s:%u]", threadId, FileName(sourcePath), ShortFunctionName(function),
                            unsigned(line));
}

wxString EnabledText(bool on)
{
    return on ? "enabled" : "disabled";
}
}

TraceLog *TraceLog::Get()
{
    // Pairs with the release store below: a thread that sees the pointer also sees the finished
    // object behind it.
    TraceLog *log = g_instance.load(std::memory_order_acquire);
    if (!log) {
        log = new TraceLog;
        g_instance.store(log, std::memory_order_release);
    }
    return log;
}

void TraceLog::Destroy()
{
    // The pointer is cleared before the destructor runs, so Get no longer hands out an object that
    // is being destroyed.
    delete g_instance.exchange(nullptr);
}

void TraceLog::SetEnvironment(Environment env)
{
    // Start asks for the modifier keys and WriteHeader for the screen mode, so the hooks must be
    // in place before Start to count for that run.
    Env() = std::move(env);
}

unsigned long TraceLog::CurrentThreadId()
{
    // Asked from the kernel once per thread and then remembered, as every trace line may need it.
    thread_local const unsigned long id = static_cast<unsigned long>(gettid());
    return id;
}

TraceLog::~TraceLog()
{
    // Gives wxLog its former target back; it would otherwise keep a pointer to the file target of
    // a log that is gone.
    Stop();
}

int TraceLog::Start(const wxString &applicationName, const wxString &logFilePath, bool skipSystemLines,
                    bool forceFile)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Ending the running log first restores the former target. Without that, the target saved
    // below would be this log's own file target.
    if (m_started)
        Stop();
    m_logFilePath.clear();
    m_skipSystemLines = skipSystemLines;
    // Must be set before WriteHeader, which refuses to write while the log is stopped.
    m_started = true;

    // Keeps GetActiveTarget from creating a default target just to answer. The saved target may
    // therefore be null, and Stop puts the null back.
    wxLog::DontCreateOnDemand();
    m_savedTarget = wxLog::GetActiveTarget();
    m_applicationName = applicationName.empty() ? wxString("Unknown") : applicationName;
    m_buildNumber = BuildNumber();
    wxLog::SetVerbose(false);

    bool shift = false, alt = false, control = false;
    // Without the hook no key counts as held, and only forceFile leads to a log file.
    if (Env().modifiers)
        Env().modifiers(shift, alt, control);
    // Shift must be held alone; together with Alt or Control it does not ask for a file.
    if ((shift && !alt && !control) || forceFile) {
        m_logFilePath = !logFilePath.empty()
                            ? logFilePath
                            : wxStandardPaths::Get().GetDocumentsDir() + wxFILE_SEP_PATH + m_applicationName +
                                  " log.txt";
        const wxString question = _("Saving log file at: ") + m_logFilePath +
                                  _("\n\nRemember this location. Do you want the log to be verbose?");
        wxLog::SetVerbose(UserPrompt::Get().Ask(_("Saving Log"), question, UserPrompt::YesNo) == UserPrompt::Yes);
        // Opening with "w" empties an earlier log of the same name. If it fails, the lines go on
        // to the former target and Start still succeeds.
        m_file = wxFopen(m_logFilePath, "w");
        if (m_file) {
            // The target only borrows the stream and does not close it; Stop does.
            m_fileTarget = new wxLogStderr(m_file);
            wxLog::SetActiveTarget(m_fileTarget);
        }
    }
    WriteHeader();
    return WL_OK;
}

int TraceLog::Stop()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_started)
        return WL_NOT_INITIALISED;
    // The order matters: gathered lines go out while their target is active, wxLog lets go of the
    // file target before it is deleted, and the stream closes last, when nothing writes to it any
    // more.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(m_savedTarget);
    m_savedTarget = nullptr;
    delete m_fileTarget;
    m_fileTarget = nullptr;
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_started = false;
    return WL_OK;
}

int TraceLog::SetVerbose()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_started)
        return WL_NOT_INITIALISED;
    // Passes on the lines gathered so far before the level changes.
    if (wxLog::IsEnabled())
        wxLog::FlushActive();
    wxLog::SetVerbose(true);
    Emit(TS_MESSAGE, "Verbose output set to " + EnabledText(true), __FILE__, __func__, __LINE__);
    return WL_OK;
}

int TraceLog::WriteHeader()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_started)
        return WL_NOT_INITIALISED;
    auto message = [this](const wxString &text) { Emit(TS_MESSAGE, text, __FILE__, __func__, __LINE__); };
    message(wxString::Format("%s build%ld log started", m_applicationName, m_buildNumber));
    message("Verbose output is " + EnabledText(wxLog::GetVerbose()));
    message("Tracing output is " + EnabledText(false));
    int width = 0, height = 0, depth = 0;
    if (Env().screenMode)
        Env().screenMode(width, height, depth);
    // Reads "0x0@0" when no screen hook is set.
    message(wxString::Format("Screen resolution is %dx%d@%d", width, height, depth));
    if (!m_skipSystemLines)
        WriteSystemLines();
    message("FQDN is " + wxGetFullHostName());
    message("================");
    // Samples of each severity, to show how it looks in this log; the error here reports no
    // failure. They go straight to Emit, so they carry no place and skip Write's filter.
    Emit(TS_ERROR, "This is a TS_ERROR or a TS_FATALERROR", __FILE__, __func__, __LINE__);
    Emit(TS_WARNING, "This is a TS_WARNING", __FILE__, __func__, __LINE__);
    message("This is a TS_MESSAGE");
    // Appears only when the log is verbose.
    Emit(TS_VERBOSE, "This is a TS_VERBOSE", __FILE__, __func__, __LINE__);
    message("================");
    return WL_OK;
}

void TraceLog::WriteSystemLines()
{
    const SystemName system = SystemName::OfThisMachine();
    const wxString endianness =
        wxPlatformInfo::GetEndiannessName(wxIsPlatformLittleEndian() ? wxENDIAN_LITTLE : wxENDIAN_BIG);
    Emit(TS_MESSAGE,
         m_applicationName + " is running on " + system.Description() + " (" + system.machine + ", " + endianness + ")",
         __FILE__, __func__, __LINE__);
    auto disk = [this](const wxString &label, const wxString &path) {
        wxDiskspaceSize_t total = 0, free = 0;
        wxGetDiskSpace(path, &total, &free);
        // Bytes become whole megabytes, rounded down: 3145727 bytes print as 2MB.
        Emit(TS_MESSAGE,
             wxString::Format("%s%s) is %lldMB (of a total of %lldMB)", label, path,
                              static_cast<long long>(free.GetValue() / 1048576),
                              static_cast<long long>(total.GetValue() / 1048576)),
             __FILE__, __func__, __LINE__);
    };
    disk("Free disk space for working directory (", wxGetCwd());
    disk("Free disk space for user home directory (", wxGetHomeDir());
}

int TraceLog::TraceEntry(unsigned long threadId, const char *, const char *function, int)
{
    // Every traced call of the program passes here: while the log is off that costs a load and a
    // branch, never the lock that writing threads contend for.
    if (!m_started.load(std::memory_order_relaxed))
        return WL_NOT_INITIALISED;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Looked at again, as Stop may have run between the first test and the lock.
    if (!m_started)
        return WL_NOT_INITIALISED;
    // Only the pointer is kept, so the name must outlive its entry, as a literal or __func__ does.
    m_stacks[threadId].push_back(function);
    return WL_OK;
}

int TraceLog::TraceReturn(unsigned long threadId, const char *sourcePath, const char *function, int line,
                          int result, const char *message)
{
    static const wxString none;
    // Null and empty both mean no message. Both arms are wxString, which leads to the other
    // overload and not back into this one.
    return TraceReturn(threadId, sourcePath, function, line, result, message && *message ? wxString(message) : none);
}

int TraceLog::TraceReturn(unsigned long threadId, const char *sourcePath, const char *function, int line,
                          int result, const wxString &message)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_started)
        return WL_NOT_INITIALISED;
    const bool withMessage = !message.empty();
    // Tested before the sign, so that this marker is never reported as a success or an error
    // value.
    if (result == WL_NO_RESULT) {
        if (withMessage)
            Write(threadId, sourcePath, function, line, TS_MESSAGE, "Returning void with message: " + message);
    } else if (result >= 0) {
        // A success without a message leaves no line, whereas an error below is passed to Write
        // even without one.
        if (withMessage)
            Write(threadId, sourcePath, function, line, TS_MESSAGE,
                  wxString::Format("Returning successfully with value %d and message: ", result) + message);
    } else {
        wxString text = wxString::Format("Returning with error %d", result);
        if (withMessage)
            text += " and message: " + message;
        Write(threadId, sourcePath, function, line, TS_ERROR, text);
    }

    // A thread has no stack when none of its entries was traced, for example if the log started
    // while the function was running.
    auto it = m_stacks.find(threadId);
    if (it == m_stacks.end())
        return WL_OK;
    // Entries above the returning function ended without a return trace and go with it; the
    // names are compared as texts, as the same function may be traced from different literals.
    std::vector<const char *> &stack = it->second;
    // With the stack A, B, C, a return from B removes C and B and leaves A. If no entry matches,
    // the whole stack is emptied.
    while (!stack.empty()) {
        // The same pointer settles most cases without comparing the texts.
        const bool match = stack.back() == function || std::strcmp(stack.back(), function) == 0;
        stack.pop_back();
        if (match)
            break;
    }
    return WL_OK;
}

int TraceLog::Write(unsigned long threadId, const char *sourcePath, const char *function, int line,
                    int severity, const wxString &message)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_started)
        return WL_NOT_INITIALISED;
    // A fatal error passes whatever the filter says, because the process must end even if its
    // severity is not being logged.
    if (severity != TS_FATALERROR && !WillWrite(severity))
        return WL_OK;
    const wxString place = Place(threadId, sourcePath, function, line);
    if (severity == TS_FATALERROR) {
        wxString stacks;
        // Takes the lock a second time on this thread, which the recursive mutex allows.
        DumpThreadStacks(stacks);
        // Does not return, so the Emit below serves only the other severities.
        Abort("Aborting due to faltal error at " + place + "\nError message: " + message +
                  "\nThread call stacks:\n" + stacks,
              sourcePath, function, line);
    }
    Emit(severity, place + ": " + message, sourcePath, function, line);
    return WL_OK;
}

void TraceLog::Emit(int severity, const wxString &text, const char *sourcePath, const char *function, int line)
{
    // Checked here as well as in Write's filter, since WriteHeader calls Emit directly.
    if (severity == TS_VERBOSE && !wxLog::GetVerbose())
        return;
    const wxLogRecordInfo info(sourcePath, line, function, nullptr);
    // The file target writes and flushes each line at once, from any thread (the lock keeps lines
    // whole); any other target gets lines through the toolkit, which hands those of other threads
    // to the interface thread.
    if (m_fileTarget && wxLog::GetActiveTarget() == m_fileTarget) {
        if (wxLog::IsEnabled())
            m_fileTarget->LogRecord(severity, text, info);
    } else {
        wxLog::OnLog(severity, text, info);
    }
}

void TraceLog::Abort(const wxString &text, const char *sourcePath, const char *function, int line)
{
    // Logged before any window opens, so the text is handed over before the user is asked to
    // confirm.
    Emit(TS_ERROR, text, sourcePath, function, line);
    if (wxThread::IsMain()) {
        wxLog::FlushActive();
        UserPrompt::Get().Ask(_("Aborting"), text, UserPrompt::OkOnly);
    } else {
        // No window off the interface thread, and the toolkit would only queue the line for that
        // thread: unless the file has it, it goes to the error stream.
        if (!(m_fileTarget && wxLog::GetActiveTarget() == m_fileTarget))
            std::fputs(text.utf8_str().data(), stderr);
    }
    // std::abort runs no destructors and need not write out buffered streams, so all open output
    // streams are flushed first.
    std::fflush(nullptr);
    std::abort();
}

int TraceLog::DumpThreadStacks(wxString &out)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_started)
        return WL_NOT_INITIALISED;
    // Cleared only after the check above: while the log is stopped, the caller's text stays as it
    // was.
    out.clear();
    for (const auto &[id, stack] : m_stacks) {
        // A thread whose traced calls have all returned keeps an empty stack in the map.
        if (stack.empty())
            continue;
        out += wxString::Format("\tThread id %lu stack:", id);
        // Innermost function first, as debuggers list a call stack.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            out += "\n\t\t" + wxString::FromUTF8(*it);
        out += "\n";
    }
    return WL_OK;
}
