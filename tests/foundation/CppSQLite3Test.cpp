/*
 * Fixes what callers of the SQLite wrapper get back, both values and exact error messages, by
 * running it on real in-memory databases. Error cases go through Raised, which runs a lambda and
 * returns the exception's message for comparison. The SQLite fixture opens a new database with
 * three rows for each test, and the expected ids, counts and NULLs rest on those rows. Queries,
 * tables and statements all come from the connection; the tests then move, finalize or reuse them
 * to show who holds the SQLite statement and what an emptied object answers. Part of the expected
 * text is SQLite's own wording.
 */
#include "foundation/CppSQLite3Buffer.h"
#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
// The message of the exception the call raises; fails the test when it raises none.
std::string Raised(const std::function<void()> &call)
{
    try
    {
        call();
    }
    catch (const CppSQLite3Exception &error)
    {
        // The text is copied into the returned string, so it outlives the exception.
        return error.errorMessage();
    }
    // ADD_FAILURE records the failure but does not leave the function; the empty string then goes
    // to the caller's comparison.
    ADD_FAILURE() << "no CppSQLite3Exception";
    return {};
}

// The connection is a member, so it outlives the queries and statements that a test keeps as
// locals.
class SQLite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.open(":memory:");
        // The ids become 1, 2 and 3 in insertion order. UNIQUE on name serves the constraint tests
        // and the NULL in row 2 the null tests.
        db.execDML("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT UNIQUE, n INTEGER);"
                   "INSERT INTO t (name, n) VALUES ('one', 1), ('two', NULL), ('three', 3);");
    }
    CppSQLite3DB db;
};
}

TEST(SQLiteException, NamesCodesAndFormatsMessage)
{
    // Codes without a name, such as 26, -1 and 1001, share one fallback. 1000 marks errors raised
    // by the wrapper rather than by SQLite.
    const std::pair<int, const char *> names[] = {
        {0, "SQLITE_OK"},     {1, "SQLITE_ERROR"},  {14, "SQLITE_CANTOPEN"}, {19, "SQLITE_CONSTRAINT"},
        {25, "SQLITE_RANGE"}, {26, "UNKNOWN_ERROR"}, {-1, "UNKNOWN_ERROR"},  {100, "SQLITE_ROW"},
        {101, "SQLITE_DONE"}, {1000, "CPPSQLITE_ERROR"}, {1001, "UNKNOWN_ERROR"}};
    for (const auto &[code, name] : names)
        EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(code), name) << code;

    const CppSQLite3Exception own(1000, "Invalid scalar query");
    EXPECT_EQ(own.errorCode(), 1000);
    EXPECT_STREQ(own.errorMessage(), "CPPSQLITE_ERROR[1000]: Invalid scalar query");
    EXPECT_STREQ(CppSQLite3Exception(26, nullptr).errorMessage(), "UNKNOWN_ERROR[26]: ");

    const CppSQLite3Exception copy = own;
    EXPECT_EQ(copy.errorCode(), 1000);
    EXPECT_STREQ(copy.errorMessage(), own.errorMessage());
    // On char pointers EXPECT_NE compares addresses, where EXPECT_STREQ above compares text: the
    // copy must have a message buffer of its own.
    EXPECT_NE(copy.errorMessage(), own.errorMessage());
}

TEST(SQLiteConnection, ClosedOrFailedConnectionRaises)
{
    CppSQLite3DB db;
    const std::string notOpen = "CPPSQLITE_ERROR[1000]: Database not open";
    EXPECT_EQ(Raised([&] { db.execDML("SELECT 1"); }), notOpen);
    EXPECT_EQ(Raised([&] { db.execQuery("SELECT 1"); }), notOpen);
    EXPECT_EQ(Raised([&] { db.execScalar("SELECT 1"); }), notOpen);
    EXPECT_EQ(Raised([&] { db.getTable("SELECT 1"); }), notOpen);
    EXPECT_EQ(Raised([&] { db.compileStatement("SELECT 1"); }), notOpen);

    EXPECT_EQ(Raised([&] { db.open("/nonexistent-folder/x.db"); }), "SQLITE_CANTOPEN[14]: unable to open database file");
    // SQLite can hand out a handle even when opening fails, so the wrapper must still count as not
    // open after the error.
    EXPECT_EQ(Raised([&] { db.execDML("SELECT 1"); }), notOpen);

    db.open(":memory:");
    EXPECT_EQ(db.execScalar("SELECT 7"), 7);
    db.close();
    EXPECT_EQ(Raised([&] { db.execDML("SELECT 1"); }), notOpen);
}

TEST_F(SQLite, SyntaxErrorsCarryTextOnlyFromExecDML)
{
    EXPECT_EQ(Raised([&] { db.execDML("SELEC 1"); }), "SQLITE_ERROR[1]: near \"SELEC\": syntax error");
    // execQuery and compileStatement report the code with an empty text, while execDML above and
    // getTable below pass on SQLite's message.
    EXPECT_EQ(Raised([&] { db.execQuery("SELEC 1"); }), "SQLITE_ERROR[1]: ");
    EXPECT_EQ(Raised([&] { db.compileStatement("SELEC 1"); }), "SQLITE_ERROR[1]: ");
    // SQL that holds only a comment compiles without error but yields no statement, so the wrapper
    // raises its own code 1000.
    EXPECT_EQ(Raised([&] { db.compileStatement("  -- nothing"); }), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    EXPECT_EQ(Raised([&] { db.getTable("SELECT nope FROM t"); }), "SQLITE_ERROR[1]: no such column: nope");
}

TEST_F(SQLite, ExecDMLAnswersChangesAndLastRowId)
{
    // Rows 1 and 3 match; row 2 has NULL in n and is not counted.
    EXPECT_EQ(db.execDML("UPDATE t SET n = 5 WHERE n IS NOT NULL"), 2);
    EXPECT_EQ(db.execDML("INSERT INTO t (name) VALUES ('four')"), 1);
    EXPECT_EQ(db.lastRowId(), 4);
    EXPECT_EQ(Raised([&] { db.execDML("INSERT INTO t (name) VALUES ('four')"); }),
              "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.name");
}

TEST_F(SQLite, ExecScalarReadsLeadingIntegerOfFirstValue)
{
    // The value is read as text up to the first character that does not fit: " -12abc" gives -12.
    // No digits or NULL give 0, and a number too large is held at the largest int. With several
    // rows only the first counts, here id 3.
    const std::pair<const char *, int> cases[] = {
        {"SELECT count(*) FROM t", 3}, {"SELECT ' -12abc'", -12}, {"SELECT '+7'", 7},
        {"SELECT 'abc'", 0},           {"SELECT NULL", 0},       {"SELECT 99999999999", 2147483647},
        {"SELECT n FROM t ORDER BY id DESC", 3}};
    for (const auto &[sql, value] : cases)
        EXPECT_EQ(db.execScalar(sql), value) << sql;
    // No row at all is an error, unlike a row whose value is NULL.
    EXPECT_EQ(Raised([&] { db.execScalar("SELECT n FROM t WHERE 0"); }), "CPPSQLITE_ERROR[1000]: Invalid scalar query");
}

TEST_F(SQLite, QueryReadsFieldsAndRows)
{
    CppSQLite3Query query = db.execQuery("SELECT name, n, 1.5 AS f FROM t ORDER BY id");
    // execQuery has already stepped to the first row, so fields can be read before any nextRow.
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.numFields(), 3);
    EXPECT_EQ(query.fieldIndex("n"), 1);
    EXPECT_STREQ(query.fieldName(2), "f");
    // These are SQLite's own type codes: 3 text, 1 integer, 2 floating point and, on the next row,
    // 5 for NULL.
    EXPECT_EQ(query.fieldDataType(0), 3);
    EXPECT_EQ(query.fieldDataType(1), 1);
    EXPECT_EQ(query.fieldDataType(2), 2);
    EXPECT_EQ(query.getStringField("name"), "one");
    EXPECT_EQ(query.getIntField(1), 1);

    query.nextRow();
    EXPECT_EQ(query.fieldDataType(1), 5);
    // NULL shows as a null pointer here, while the typed getters replace it with 0 or an empty
    // string, or with the default that the caller passes.
    EXPECT_EQ(query.fieldValue(1), nullptr);
    EXPECT_EQ(query.getIntField("n"), 0);
    EXPECT_EQ(query.getIntField("n", -4), -4);
    EXPECT_EQ(query.getStringField("n"), "");
    EXPECT_EQ(query.getStringField("n", "none"), "none");

    const std::string badName = "CPPSQLITE_ERROR[1000]: Invalid field name requested";
    const std::string badIndex = "CPPSQLITE_ERROR[1000]: Invalid field index requested";
    // Field names are matched by case, so "N" is not found although "n" exists. Indexes run from 0
    // to numFields() - 1, here 2.
    EXPECT_EQ(Raised([&] { query.getIntField("N"); }), badName);
    EXPECT_EQ(Raised([&] { query.getStringField("missing"); }), badName);
    EXPECT_EQ(Raised([&] { query.fieldIndex(nullptr); }), badName);
    EXPECT_EQ(Raised([&] { query.fieldValue(3); }), badIndex);
    EXPECT_EQ(Raised([&] { query.fieldName(-1); }), badIndex);

    query.nextRow();
    EXPECT_EQ(query.getStringField(0), "three");
    query.nextRow();
    EXPECT_TRUE(query.eof());

    query.finalize();
    EXPECT_EQ(Raised([&] { query.eof(); }), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    EXPECT_TRUE(db.execQuery("SELECT * FROM t WHERE 0").eof());
}

TEST_F(SQLite, QueryDropsStatementWhenAStepFails)
{
    // abs() of the smallest integer fails at run time, on the second row only.
    CppSQLite3Query query = db.execQuery("SELECT abs(CASE id WHEN 2 THEN -9223372036854775807 - 1 ELSE id END) FROM t ORDER BY id");
    // The first row was fetched without error; nextRow then makes the step that fails.
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(Raised([&] { query.nextRow(); }), "SQLITE_ERROR[1]: integer overflow");
    // The failed step has released the statement, so even eof raises instead of answering true.
    EXPECT_EQ(Raised([&] { query.eof(); }), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    // With the bad value in the first row the error already comes from execQuery, which makes the
    // first step itself.
    EXPECT_EQ(Raised([&] { db.execQuery("SELECT abs(-9223372036854775807 - 1)"); }), "SQLITE_ERROR[1]: integer overflow");
}

TEST_F(SQLite, QueryMoveHandsOverTheStatement)
{
    CppSQLite3Query first = db.execQuery("SELECT name FROM t ORDER BY id");
    CppSQLite3Query second = db.execQuery("SELECT n FROM t ORDER BY id DESC");
    // The target already holds a query. Afterwards it must read "one" from the moved statement,
    // not 3 from its former one, and the source must be empty.
    second = std::move(first);
    EXPECT_EQ(second.getStringField(0), "one");
    EXPECT_EQ(Raised([&] { first.eof(); }), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    const CppSQLite3Query empty;
    EXPECT_EQ(Raised([&] { empty.numFields(); }), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
}

TEST_F(SQLite, TableHoldsWholeResult)
{
    CppSQLite3Table table = db.getTable("SELECT name, n FROM t ORDER BY id");
    EXPECT_EQ(table.numFields(), 2);
    ASSERT_EQ(table.numRows(), 3);
    // A new table stands on row 0 without a setRow.
    EXPECT_STREQ(table.fieldValue("name"), "one");
    table.setRow(1);
    EXPECT_EQ(table.fieldValue("n"), nullptr);
    table.setRow(2);
    // Values come back as text, also for an integer column.
    EXPECT_STREQ(table.fieldValue("n"), "3");

    const std::string badRow = "CPPSQLITE_ERROR[1000]: Invalid row index requested";
    EXPECT_EQ(Raised([&] { table.setRow(3); }), badRow);
    EXPECT_EQ(Raised([&] { table.setRow(-1); }), badRow);
    EXPECT_EQ(Raised([&] { table.fieldValue("Name"); }), "CPPSQLITE_ERROR[1000]: Invalid field name requested");

    CppSQLite3Table moved;
    moved = std::move(table);
    // Row 2 is still current: the two refused setRow calls did not change it, and the move carried
    // it along.
    EXPECT_STREQ(moved.fieldValue("name"), "three");
    const std::string noResults = "CPPSQLITE_ERROR[1000]: Null Results pointer";
    EXPECT_EQ(Raised([&] { table.numRows(); }), noResults);
    moved.finalize();
    EXPECT_EQ(Raised([&] { moved.fieldValue("name"); }), noResults);

    CppSQLite3Table empty = db.getTable("SELECT name FROM t WHERE 0");
    EXPECT_EQ(empty.numRows(), 0);
    // An empty result has a row count but no current row, so reading a field raises.
    EXPECT_THROW(empty.fieldValue("name"), CppSQLite3Exception);
}

TEST_F(SQLite, StatementIsPreparedOnceAndReused)
{
    CppSQLite3Statement insert = db.compileStatement("INSERT INTO t (name, n) VALUES (?, ?)");
    for (int i = 10; i < 13; ++i)
    {
        insert.bindText(1, ("name" + std::to_string(i)).c_str());
        insert.bindInt(2, i);
        // Each run must leave the statement reset, because SQLite refuses new bindings on one that
        // has been stepped and not reset.
        EXPECT_EQ(insert.execDML(), 1);
    }
    // Bindings survive the reset; a null text binds NULL.
    insert.bindText(1, nullptr);
    // Only the name was bound again, so n still holds 12 from the loop's last pass.
    EXPECT_EQ(insert.execDML(), 1);
    EXPECT_EQ(db.execScalar("SELECT count(*) FROM t WHERE name IS NULL AND n = 12"), 1);

    EXPECT_EQ(Raised([&] { insert.bindText(1, "one"); insert.execDML(); }),
              "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.name");
    insert.bindText(1, "fresh");
    // A failed run must also leave the statement ready for new bindings, as the insert after the
    // constraint error shows.
    EXPECT_EQ(insert.execDML(), 1);

    // Parameters count from 1, so with two of them both 3 and 0 are out of range. The code is
    // SQLite's, the text the wrapper's.
    EXPECT_EQ(Raised([&] { insert.bindInt(3, 0); }), "SQLITE_RANGE[25]: Error binding int param");
    EXPECT_EQ(Raised([&] { insert.bindText(0, "x"); }), "SQLITE_RANGE[25]: Error binding string param");
}

TEST_F(SQLite, StatementQueryRunsAgainAfterReset)
{
    CppSQLite3Statement select = db.compileStatement("SELECT name FROM t WHERE n >= ? ORDER BY id");
    for (int run = 0; run < 2; ++run)
    {
        select.bindInt(1, 1);
        CppSQLite3Query query = select.execQuery();
        std::string names;
        for (; !query.eof(); query.nextRow())
            names += query.getStringField(0) + ",";
        // Row 2 is left out because comparing its NULL with 1 is not true.
        EXPECT_EQ(names, "one,three,") << run;
        // The query has stepped the statement, so without this reset the next bindInt would be
        // refused.
        select.reset();
    }
    // A run without rows leaves the statement reset: it binds again at once.
    select.bindInt(1, 100);
    EXPECT_TRUE(select.execQuery().eof());
    select.bindInt(1, 3);
    EXPECT_EQ(select.execQuery().getStringField(0), "three");
}

TEST_F(SQLite, BorrowedQueryFailureLeavesStatementUsable)
{
    CppSQLite3Statement select =
        db.compileStatement("SELECT abs(CASE id WHEN ? THEN -9223372036854775807 - 1 ELSE id END) FROM t ORDER BY id");
    // The bound value picks the id whose abs() overflows: 2 fails on the second row, and 0, bound
    // later, matches no row.
    select.bindInt(1, 2);
    {
        // The query only borrows the statement: neither the failed step nor its end at the closing
        // brace may release it, since it is bound and run again below.
        CppSQLite3Query query = select.execQuery();
        EXPECT_THROW(query.nextRow(), CppSQLite3Exception);
    }
    select.bindInt(1, 0);
    EXPECT_EQ(select.execQuery().getIntField(0), 1);
    // execDML expects a statement without result rows; a row is raised as an error.
    EXPECT_EQ(Raised([&] { select.execDML(); }), "SQLITE_ROW[100]: another row available");
}

TEST(SQLiteStatement, WithoutConnectionOrStatementRaises)
{
    CppSQLite3Statement none;
    EXPECT_EQ(Raised([&] { none.bindInt(1, 1); }), "CPPSQLITE_ERROR[1000]: Database not open");
    EXPECT_EQ(Raised([&] { none.execQuery(); }), "CPPSQLITE_ERROR[1000]: Database not open");
    // On a statement that was never compiled, reset and finalize must pass without raising.
    none.reset();
    none.finalize();

    CppSQLite3DB db;
    db.open(":memory:");
    CppSQLite3Statement statement = db.compileStatement("SELECT 1");
    statement.finalize();
    // The connection is still there, so the message names the missing statement, not a closed
    // database.
    EXPECT_EQ(Raised([&] { statement.execDML(); }), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
}

TEST_F(SQLite, FormatterQuotesValuesAndNames)
{
    // %Q doubles single quotes and adds the outer ones, or writes NULL for a null pointer; %q only
    // doubles them. %w doubles double quotes, for names, and %s inserts the text unchanged.
    const std::tuple<std::string, std::string> cases[] = {
        {SqlFormat("%Q", "it's"), "'it''s'"},
        {SqlFormat("%Q", static_cast<const char *>(nullptr)), "NULL"},
        {SqlFormat("x='%q'", "a'b"), "x='a''b'"},
        {SqlFormat("\"%w\"", "odd\"name"), "\"odd\"\"name\""},
        {SqlFormat("%d:%s", 5, "raw"), "5:raw"}};
    for (const auto &[made, expected] : cases)
        EXPECT_EQ(made, expected);

    CppSQLite3Buffer sql;
    // execDML runs several statements from one string, as the fixture's does, so only the quoting
    // keeps DROP TABLE inside the literal. The count at the end proves that the table and the
    // exact name are there.
    sql.format("INSERT INTO t (name) VALUES (%Q)", "O'Brien'); DROP TABLE t; --");
    db.execDML(sql);
    // format replaces the buffer's former text and returns the new one.
    EXPECT_STREQ(sql.format("SELECT count(*) FROM t WHERE name = %Q", "O'Brien'); DROP TABLE t; --"),
                 "SELECT count(*) FROM t WHERE name = 'O''Brien''); DROP TABLE t; --'");
    EXPECT_EQ(db.execScalar(sql), 1);
}
