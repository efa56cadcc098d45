/*
 * Checks the list of recent projects that RecentProjects keeps in the TRecentProjects table, for
 * one application at a time. The fixture takes the file, the connection and the table object from
 * TableOnFile; tests add and delete through the object, then compare its list with what fresh
 * objects and direct SQL find in the file. The second test makes SQLite refuse writes to show that
 * the list and the file stay in step.
 */
#include "TableOnFile.h"

#include "settings/RecentProjects.h"

#include <gtest/gtest.h>

namespace {
RecentProjectEntry Entry(const std::string &name, const std::string &path)
{
    RecentProjectEntry e;
    e.ProjectName = name;
    e.ProjectPath = path;
    return e;
}

// Flattens the list to name@path, so that one comparison covers content and order.
std::vector<std::string> Paths(RecentProjects &projects)
{
    std::vector<std::string> out;
    for (const RecentProjectEntry &e : projects.GetRecentProjects())
        out.push_back(e.ProjectName + "@" + e.ProjectPath);
    return out;
}

class RecentProjectsTest : public ::testing::Test, protected TableOnFile<RecentProjects>
{
protected:
    RecentProjects &projects = table;
};
}

TEST_F(RecentProjectsTest, StoredOncePerPathInOrderOfTheirIds)
{
    // The two paths differ only in letter case and still count as two projects.
    RecentProjectEntry a = Entry("a.wlm", "/p/a.wlm");
    RecentProjectEntry upper = Entry("A.wlm", "/p/A.wlm");
    const int idA = projects.AddProject(a);
    ASSERT_GT(idA, 0);
    EXPECT_EQ(a.IDProject, idA);
    ASSERT_GT(projects.AddProject(upper), idA);

    // The same path again: its row is updated in place, under the same id.
    RecentProjectEntry again = Entry("renamed", "/p/a.wlm");
    EXPECT_EQ(projects.AddProject(again), idA);
    EXPECT_EQ(again.IDProject, idA);
    EXPECT_EQ(Paths(projects), (std::vector<std::string>{"renamed@/p/a.wlm", "A.wlm@/p/A.wlm"}));

    // Another application's rows are not this one's; a new object reads the same list.
    file.Exec("INSERT INTO TRecentProjects (IDApp, ProjectName, ProjectPath) VALUES (4, 'x', '/x')");
    RecentProjects reread;
    // The last argument is the application id: rows stored under 4 stay out of this list.
    reread.SetDatabase(&db, false, 5);
    EXPECT_EQ(Paths(reread), Paths(projects));

    EXPECT_FALSE(projects.DeleteProject(12345));
    EXPECT_TRUE(projects.DeleteProject(idA));
    // The row is already gone, so a second delete answers false, as for an unknown id.
    EXPECT_FALSE(projects.DeleteProject(idA));
    EXPECT_EQ(Paths(projects), (std::vector<std::string>{"A.wlm@/p/A.wlm"}));
    EXPECT_EQ(file.Value("SELECT count(*) FROM TRecentProjects WHERE IDApp=5"), "1");

    // A later entry comes after those read from the file.
    RecentProjectEntry b = Entry("b.wlm", "/p/b.wlm");
    projects.AddProject(b);
    RecentProjects third;
    third.SetDatabase(&db, false, 5);
    EXPECT_EQ(Paths(third), (std::vector<std::string>{"A.wlm@/p/A.wlm", "b.wlm@/p/b.wlm"}));
    EXPECT_TRUE(db.reports.empty());
}

TEST_F(RecentProjectsTest, FailedWritesAnswerMinusOneAndChangeNothing)
{
    RecentProjectEntry a = Entry("a.wlm", "/p/a.wlm");
    // This row has to be stored before the triggers exist; the update and the delete below need
    // something to fail on.
    projects.AddProject(a);
    // Another program locks the rows away.
    file.Exec("CREATE TRIGGER no_change BEFORE UPDATE ON TRecentProjects BEGIN SELECT RAISE(ABORT, 'no'); END;"
              "CREATE TRIGGER no_insert BEFORE INSERT ON TRecentProjects BEGIN SELECT RAISE(ABORT, 'no'); END;"
              "CREATE TRIGGER no_delete BEFORE DELETE ON TRecentProjects BEGIN SELECT RAISE(ABORT, 'no'); END;");
    // A known path leads to an UPDATE and a new one to an INSERT, so the two calls meet different
    // triggers.
    RecentProjectEntry renamed = Entry("b", "/p/a.wlm");
    EXPECT_EQ(projects.AddProject(renamed), -1);
    RecentProjectEntry fresh = Entry("c", "/p/c.wlm");
    EXPECT_EQ(projects.AddProject(fresh), -1);
    // An entry that was not stored must not carry an id that looks valid.
    EXPECT_EQ(fresh.IDProject, -1);
    EXPECT_FALSE(projects.DeleteProject(a.IDProject));
    EXPECT_EQ(Paths(projects), (std::vector<std::string>{"a.wlm@/p/a.wlm"}));
    // One report for each refused write: the update, the insert and the delete.
    EXPECT_EQ(db.reports.size(), 3u);
}
