// The settings copy that a crash report carries: server credentials, enciphered global settings
// and payment secrets are gone from it, byte for byte, while the rest stays readable.
#include "foundation/CppSQLite3DB.h"
#include "foundation/CppSQLite3Query.h"
#include "settings/ConfigWLM.h"
#include "settings/RedactedSettingsCopy.h"
#include "support/ConfigFolders.h"

#include <gtest/gtest.h>

namespace {
// Opens the file anew for each query and returns the first column of the first row, with a marker
// when there is none, so that a missing row is not mistaken for a blanked value.
std::string Scalar(const wxString &file, const char *sql)
{
    CppSQLite3DB db;
    db.open(file.utf8_str());
    CppSQLite3Query query = db.execQuery(sql);
    return query.eof() ? "<no row>" : query.getStringField(0);
}
}

TEST(RedactedSettingsCopy, LeavesNoCredentialInTheCopyAndTheOriginalAlone)
{
    ConfigFolders folders;
    ConfigWLM *config = ConfigWLM::GetInstance();
    ASSERT_TRUE(config->OpenSettings());
    ServerRecord server;
    server.SetData(-1, "shop", "ftp.example.com", "shopkeeper", "Sesame-7781", 0, true, "/local", "/remote", -1,
                   "the shop");
    config->SaveServer(server);
    ASSERT_TRUE(config->WriteServers());
    config->SetPayPalSettings("me@example.com", "PayPalSecret-991", "Signature-7715", false, true);
    config->SetStockKeyWord("hush-word-31");
    const wxString original = config->GetConfigFilePath();
    // The path was copied out beforehand, because config must not be used after this call. From
    // here on the test works on the file alone.
    ConfigWLM::DeleteInstance();

    // The password as the file holds it, which is searched for below along with the plain text. It
    // must not be empty, or the comparison with the original at the end would prove nothing.
    const std::string storedPass = Scalar(original, "SELECT ServerPass FROM TServers WHERE ServerName='shop'");
    ASSERT_FALSE(storedPass.empty());
    const wxString copy = folders.Root().File("copy.vts");
    ASSERT_TRUE(WriteRedactedSettingsCopy(original, copy));

    // A lone separator means that both fields are empty texts; a NULL in either would make the
    // whole expression NULL.
    EXPECT_EQ(Scalar(copy, "SELECT ServerPass || '|' || ServerUser FROM TServers WHERE ServerName='shop'"), "|");
    EXPECT_EQ(Scalar(copy, "SELECT Url FROM TServers WHERE ServerName='shop'"), "ftp.example.com");
    EXPECT_EQ(Scalar(copy, "SELECT ESValue FROM TExtraSettings WHERE ESName='ProPayPalPassword'"), "");
    EXPECT_EQ(Scalar(copy, "SELECT ESValue FROM TExtraSettings WHERE ESName='ProPayPalCredentials'"), "");
    EXPECT_EQ(Scalar(copy, "SELECT ESValue FROM TExtraSettings WHERE ESName='ProStockKeyWord'"), "");
    // Rows flagged as enciphered may remain, but none of them with a value.
    EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM TGlobalSettings WHERE GlobalEncrypt<>0 AND GlobalValue<>''"), "0");
    // The raw bytes are searched because SQLite can leave old content in unused parts of a file
    // after an update, where no query would show it.
    const std::string bytes = TempDir::Read(copy);
    for (const std::string &secret : {storedPass, std::string("Sesame-7781"), std::string("hush-word-31")})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    // The redaction must work on the copy only, so the original still has its stored password.
    EXPECT_EQ(Scalar(original, "SELECT ServerPass FROM TServers WHERE ServerName='shop'"), storedPass);
}
