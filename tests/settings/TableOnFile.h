#pragma once
// A settings table object working on a fresh template file for the application id 5 (the
// template's own application row).
#include "SettingsFile.h"

#include <gtest/gtest.h>

template <class Table>
struct TableOnFile
{
    TableOnFile()
    {
        EXPECT_TRUE(db.Open(file.Path()));
        table.SetDatabase(&db, false, 5);
    }
    SettingsFile file;
    RecordingDB db;
    Table table;
};
