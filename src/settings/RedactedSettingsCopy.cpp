/*
 * Copies the settings file and empties the secret values in the copy, leaving the source
 * unchanged. WriteRedactedSettingsCopy makes the copy and opens it, and Redact clears first the
 * listed columns, then the enciphered global rows, then the named settings, before it compacts the
 * file. A database error in any of these steps reaches the one catch block, which removes the
 * copy.
 */
#include "settings/RedactedSettingsCopy.h"

#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Exception.h"
#include "foundation/CppSQLite3Query.h"
#include "foundation/CppSQLite3Statement.h"
#include "foundation/TraceLog.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsTables.h"

#include <wx/filefn.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {
// Column names cannot be bound as parameters, so they are checked before joining the SQL text:
// "ServerPass" passes, "a b" and an empty name do not. The unsigned char matters because isalnum
// is undefined for negative values.
bool IsColumnName(const std::string &name)
{
    if (name.empty())
        return false;
    for (const unsigned char c : name)
        if (!std::isalnum(c) && c != '_')
            return false;
    return true;
}

void Redact(CppSQLite3DB &db)
{
    // The names are collected first so that the reading query has ended before the updates start.
    std::vector<std::pair<std::string, std::string>> columns;
    for (CppSQLite3Query query = db.execQuery("SELECT TableName, FieldName FROM TEncryptedTables JOIN "
                                              "TEncryptedFields ON IDEncTable=IDTable");
         !query.eof(); query.nextRow())
        columns.emplace_back(query.getStringField("TableName"), query.getStringField("FieldName"));
    for (const auto &column : columns) {
        // Names reach the SQL text only from the fixed list of tables and as plain identifiers.
        if (!SettingsTables::IsKnown(column.first) || !IsColumnName(column.second))
            continue;
        db.execDML(("UPDATE \"" + column.first + "\" SET \"" + column.second + "\"=''").c_str());
    }
    db.execDML("UPDATE TGlobalSettings SET GlobalValue='' WHERE GlobalEncrypt<>0");
    namespace PS = ProgramSettings;
    // Compiled once and reused: each name is bound, run and reset. A name without a row updates
    // nothing and is no error.
    CppSQLite3Statement clear = db.compileStatement("UPDATE TExtraSettings SET ESValue='' WHERE ESName=?");
    for (const char *name : {PS::PayPalPassword.name, PS::PayPalSignature.name, PS::GoogleKey.name,
                             PS::AuthorizeKey.name, PS::PayPalWpsToken.name, PS::TwoCheckOutSecret.name,
                             PS::WorldPaySecret.name, PS::StockKeyWord.name}) {
        clear.bindText(1, name);
        clear.execDML();
        clear.reset();
    }
    clear.finalize();
    // SQLite refuses VACUUM while another statement is running, so it comes after the finalize.
    db.execDML("VACUUM");
}
}

bool WriteRedactedSettingsCopy(const wxString &source, const wxString &target)
{
    if (wxFileExists(target))
        wxRemoveFile(target);
    // With overwriting off, a target that could not be removed above makes the copy fail.
    if (!wxCopyFile(source, target, false))
        return false;
    CppSQLite3DB db;
    try {
        db.open(target.utf8_str());
        Redact(db);
        db.close();
        return true;
    } catch (const CppSQLite3Exception &error) {
        WL_TRACE_WRITE(TS_ERROR, wxString::Format("The settings copy could not be cleared of secrets (%d).",
                                                  error.errorCode()));
    }
    // Closed before removal because Windows does not delete a file that SQLite still holds open.
    db.close();
    wxRemoveFile(target);
    return false;
}
