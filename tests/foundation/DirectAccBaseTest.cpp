/*
 * Runs SQL through DirectAccBase against SQLite and checks both the answers and what reaches the
 * log. A statement is registered under an integer and later run by that number with a list of
 * integer parameters, so registering comes before use. Failures surface as -1 from the calls that
 * change or count rows, as a CppSQLite3Exception from queries and from an unregistered scalar, or
 * as error lines in the wxLog target that ErrorLines installs. Tests empty that collector with
 * Take, so that a later check sees only newer lines.
 */
#include "foundation/CppSQLite3Exception.h"
#include "foundation/DirectAccBase.h"
#include "foundation/TraceLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
// Runs the tracing log and collects the error lines it writes.
class ErrorLines : public wxLog
{
public:
    ErrorLines()
    {
        // The former target is not deleted by this call, only handed back, so it is kept for the
        // destructor to reinstall.
        m_previous = wxLog::SetActiveTarget(this);
        TraceLog::Get()->Start("Test", "", true, false);
        // Drops error lines written while starting, so that a test sees only its own.
        Take();
    }
    ~ErrorLines() override
    {
        // Tracing stops while this object is still the target. The former target must then be back
        // before this object dies, or wxLog would keep a dangling pointer.
        TraceLog::Get()->Stop();
        wxLog::SetActiveTarget(m_previous);
    }
    wxString Take()
    {
        // Swapping with an empty string leaves m_lines empty, so a line is handed out once.
        wxString taken;
        taken.swap(m_lines);
        return taken;
    }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString &text) override
    {
        // Warnings and messages of other levels are ignored. The newline added here is the one
        // that the EndsWith and Freq checks below rely on.
        if (level == wxLOG_Error)
            m_lines += text + "\n";
    }

private:
    wxLog *m_previous;
    wxString m_lines;
};

// SetUp leaves Broken unregistered, so a test can use it for failures.
enum { Insert = 1, Count, Select, Broken, Delete };

class Numbered : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An in-memory database starts empty, so no rows carry over between tests.
        ASSERT_TRUE(queue.Init(":memory:"));
        ASSERT_EQ(queue.ExecDML("CREATE TABLE queue (job INTEGER, state INTEGER);"), 0);
        queue.AddCompiledStatement(Insert, "INSERT INTO queue VALUES (?, ?)");
        queue.AddCompiledStatement(Count, "SELECT count(*) FROM queue WHERE state = ?");
        queue.AddCompiledStatement(Select, "SELECT job, state FROM queue WHERE job >= ? ORDER BY job");
        queue.AddCompiledStatement(Delete, "DELETE FROM queue WHERE job = ?");
    }
    // Declared before queue, so it is built first and destroyed last: whatever the database logs
    // while closing still has its target.
    ErrorLines errors;
    DirectAccBase queue;
};
}

TEST_F(Numbered, RunsStatementsByNumberAgainAndAgain)
{
    // Jobs 1 to 4 get the states 1, 0, 1, 0, so each state counts two rows.
    for (int job = 1; job <= 4; ++job)
        EXPECT_EQ(queue.ExecDMLCompiled(Insert, {job, job % 2}), 1);
    EXPECT_EQ(queue.ExecScalar(Count, {1}), 2);
    EXPECT_EQ(queue.ExecScalar(Count, {0}), 2);
    EXPECT_EQ(queue.ExecDMLCompiled(Delete, {3}), 1);
    // Deleting a job that is already gone changes 0 rows and is no failure, which would be -1.
    EXPECT_EQ(queue.ExecDMLCompiled(Delete, {3}), 0);
    EXPECT_EQ(queue.ExecScalar(Count, {1}), 1);

    // Jobs 1, 2 and 4 are left, so "job >= 2" gives 2 and 4. The second pass shows that a
    // statement read to its end starts over.
    for (int run = 0; run < 2; ++run)
    {
        CppSQLite3Query rows = queue.ExecQuery(Select, {2});
        wxString jobs;
        for (; !rows.eof(); rows.nextRow())
            jobs << rows.getIntField("job") << ",";
        EXPECT_EQ(jobs, "2,4,");
    }
    // A query left standing on a row does not disturb the next run.
    EXPECT_EQ(queue.ExecQuery(Select, {1}).getIntField(0), 1);
    EXPECT_EQ(queue.ExecQuery(Select, {4}).getIntField(0), 4);
    EXPECT_TRUE(queue.ExecQuery(Select, {9}).eof());
    EXPECT_EQ(queue.ExecDML("DELETE FROM queue"), 3);
    EXPECT_EQ(errors.Take(), "");
}

TEST_F(Numbered, UnlistedParametersAreNull)
{
    EXPECT_EQ(queue.ExecDMLCompiled(Insert, {1, 5}), 1);
    EXPECT_EQ(queue.ExecDMLCompiled(Insert, {2}), 1);
    // Comes straight after a run that bound job 2. If old bindings lingered, this row would not be
    // all NULL and the first delete below would find nothing.
    EXPECT_EQ(queue.ExecDMLCompiled(Insert), 1);
    EXPECT_EQ(queue.ExecDML("DELETE FROM queue WHERE job IS NULL AND state IS NULL"), 1);
    EXPECT_EQ(queue.ExecDML("DELETE FROM queue WHERE job = 2 AND state IS NULL"), 1);
}

TEST_F(Numbered, TakenNumberKeepsItsStatement)
{
    queue.AddCompiledStatement(Count, "SELECT 42");
    queue.AddCompiledStatement(Count, "SELEC broken");
    // The table is empty, so the first statement counts 0, while a replacement would answer 42.
    EXPECT_EQ(queue.ExecScalar(Count, {0}), 0);
    EXPECT_EQ(errors.Take(), "");
}

TEST_F(Numbered, FailuresAnswerFailureValuesAndWriteErrorLines)
{
    queue.AddCompiledStatement(Broken, "SELEC broken");
    const wxString compileError = errors.Take();
    EXPECT_TRUE(compileError.Contains("DirectAccBase::AddCompiledStatement") &&
                compileError.EndsWith("1 : SQLITE_ERROR[1]: \n"))
        << compileError;
    EXPECT_EQ(queue.ExecDMLCompiled(Broken, {1}), -1);
    // The eof call is inside the checked expression, so the exception may come from either call.
    EXPECT_THROW(queue.ExecQuery(Broken).eof(), CppSQLite3Exception);
    try
    {
        queue.ExecScalar(Broken);
        ADD_FAILURE() << "unregistered scalar query did not raise";
    }
    catch (const CppSQLite3Exception &error)
    {
        EXPECT_STREQ(error.errorMessage(), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    }
    EXPECT_EQ(errors.Take(), "");

    // The table is still empty, so the scalar has no row to read: that gives -1 and an error line,
    // where the unregistered number threw.
    EXPECT_EQ(queue.ExecScalar(Select, {1}), -1);
    EXPECT_TRUE(errors.Take().Contains("Invalid precompiled scalar query: no result set or no fileds in result."));

    // Three values for two placeholders: binding the third is out of range, and the failure is
    // logged as exactly one line.
    EXPECT_EQ(queue.ExecDMLCompiled(Insert, {1, 2, 3}), -1);
    const wxString bindError = errors.Take();
    EXPECT_TRUE(bindError.Contains("DirectAccBase::ExecDML") && bindError.Contains("SQLITE_RANGE[25]"));
    EXPECT_EQ(bindError.Freq('\n'), 1u);
    EXPECT_THROW(queue.ExecQuery(Select, {1, 2}).eof(), CppSQLite3Exception);
    EXPECT_TRUE(errors.Take().Contains("25 : SQLITE_RANGE[25]: Error binding int param"));

    EXPECT_EQ(queue.ExecDML("INSERT INTO nowhere VALUES (1)"), -1);
    EXPECT_TRUE(errors.Take().Contains("1 : SQLITE_ERROR[1]: no such table: nowhere"));

    // The connection and the other statements are untouched.
    EXPECT_EQ(queue.ExecDMLCompiled(Insert, {1, 1}), 1);
    EXPECT_EQ(queue.ExecScalar(Count, {1}), 1);
}

TEST(DirectAccBase, TextsReachSQLiteAsSevenBit)
{
    ErrorLines errors;
    TempDir dir;
    DirectAccBase db;
    // Each character outside seven-bit ASCII becomes one underscore, however many UTF-8 bytes it
    // has: the two-byte and the three-byte character here give "qu_ue_.db".
    ASSERT_TRUE(db.Init(dir.File(wxString::FromUTF8("qu\xc3\xa9ue\xe2\x82\xac.db"))));
    EXPECT_TRUE(wxFileName::FileExists(dir.File("qu_ue_.db")));
    // Two statements in one call; the answer is the one row that the insert changed.
    EXPECT_EQ(db.ExecDML(wxString::FromUTF8("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('\xc3\xa9t\xc3\xa9');")), 1);
    // With = the underscore is a plain character and no wildcard as in LIKE, so this matches only
    // text stored with real underscores.
    db.AddCompiledStatement(1, "SELECT count(*) FROM t WHERE v = '_t_'");
    EXPECT_EQ(db.ExecScalar(1), 1);

    DirectAccBase failing;
    EXPECT_FALSE(failing.Init("/nonexistent-folder/q.db"));
    EXPECT_TRUE(errors.Take().Contains("DirectAccBase::Init"));
    EXPECT_EQ(failing.ExecDML("SELECT 1"), -1);
    EXPECT_TRUE(errors.Take().Contains("1000 : CPPSQLITE_ERROR[1000]: Database not open"));
}
