// The hosting service's requests as MessageFactory writes them, and the replies as NLKJsonParser
// and the reply handlers' checks read them.
#include "publish/MessageFactory.h"
#include "publish/NLKFileList.h"
#include "publish/NLKJsonParser.h"
#include "publish/NLKUploadHandlers.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
// A failed parse is reported with the text but does not stop the test, so later checks still run
// on whatever root is left. The root is returned by value and outlives the parser.
Json::Value Parsed(const std::string &text)
{
    NLKJsonParser parser;
    EXPECT_TRUE(parser.ParseText(text)) << text;
    return parser.Root();
}

// A list of resource items (no file needed) in state 0.
void Fill(NLKFileList &list, int count)
{
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<FileItem>(FileItem::NextId(), wxFileName("/srv", wxString::Format("f%d.php", i)),
                                               ItemResource, std::string());
        // The digest is set by hand, so nothing has to be read from /srv, a path that need not
        // exist.
        item->SetDigest("/4277/wlmpro/scripts/f.php");
        list.Add(std::move(item));
    }
}
} // namespace

TEST(MessageFactory, EnvelopeCarriesTheSessionIdOnlyOnceARepliedOne)
{
    MessageFactory factory;
    factory.Init("WLMPRO", "0.1", "", "", "", "");
    const Json::Value first = Parsed(factory.BuildUserInfo());
    // Comparing the complete list of names shows that session_id is absent, not merely empty,
    // before a session is known. jsoncpp returns member names sorted, so the order is fixed.
    EXPECT_EQ(first.getMemberNames(), (std::vector<std::string>{"message_id", "message_version"}));
    EXPECT_EQ(first["message_id"].asInt(), 100000);
    EXPECT_EQ(first["message_version"].asInt(), 1);

    factory.SetSessionId("s-42");
    // Each kind of request is built after the id was set, and the failing one is printed if an
    // envelope lacks it.
    for (const std::string &request :
         {factory.BuildConnect(), factory.BuildUserInfo(), factory.BuildTransactionClose(1)})
        EXPECT_EQ(Parsed(request)["session_id"].asString(), "s-42") << request;
}

TEST(MessageFactory, ExtraMembersFillGapsWithoutReplacingAnything)
{
    MessageFactory factory;
    // The members under "all" go to each message, and those under a number go to the message with
    // that id. "all" also carries a message_version of 9, to show that it cannot replace what the
    // factory writes itself.
    factory.Init("WLMPRO", "0.1", "", "", "",
                 R"({"all": {"language": "de", "message_version": 9, "x": 1, "y": 2}, "200000": {"x": 3}})");
    const Json::Value info = Parsed(factory.BuildUserInfo());
    EXPECT_EQ(info["language"].asString(), "de");
    EXPECT_EQ(info["message_version"].asInt(), 1);
    const Json::Value connect = Parsed(factory.BuildConnect());
    // The connect message already has a language member, empty from Init. Even an empty value
    // counts as present, so "de" is not filled in here, though it is in the user info.
    EXPECT_EQ(connect["language"].asString(), "");
    EXPECT_EQ(connect["application_id"].asString(), "WLMPRO");
    EXPECT_EQ(connect["client_version"].asInt(), 1);

    Json::Value request(Json::objectValue);
    request["y"] = 5;
    // The block for 200000 wins over "all", so x becomes 3 and not 1. The y of 5 was in the
    // request before and stays.
    factory.MergeExtraMembers(request, 200000);
    EXPECT_EQ(request["x"].asInt(), 3);
    EXPECT_EQ(request["y"].asInt(), 5);

    // Extra members that are not valid JSON are ignored: requests are still built, just without
    // additions.
    MessageFactory broken;
    broken.Init("WLMPRO", "0.1", "", "", "", "{not json");
    EXPECT_FALSE(Parsed(broken.BuildUserInfo()).isMember("language"));
}

struct PagingCase
{
    const char *what;
    int items;
    std::vector<std::pair<int, int>> pages; // entries, "last"
};

class ManifestPages : public ::testing::TestWithParam<PagingCase>
{
};

TEST_P(ManifestPages, HoldFifteenEntriesAndSayWhichIsLast)
{
    MessageFactory factory;
    factory.Init("WLMPRO", "0.1", "", "", "", "");
    NLKFileList list;
    Fill(list, GetParam().items);
    // Each round builds a page and marks it as sent, which lets the next page go on with the items
    // that follow. The rounds share one list and one factory, so their order matters.
    for (const auto &[entries, last] : GetParam().pages) {
        const Json::Value page = Parsed(factory.BuildTransaction(list, 7, 10, "/"));
        // The page must be const here. On a non-const Json::Value the lookup would insert a null
        // "files" member, and the isMember check on the next line would then fail for an empty
        // page.
        EXPECT_EQ(int(page["files"].size()), entries);
        EXPECT_EQ(page.isMember("files"), entries > 0);
        EXPECT_EQ(page["last"].asInt(), last);
        EXPECT_EQ(factory.LastPage(), last == 1);
        list.MarkSent(5);
    }
}

// Twenty items split into 15 and 5. Exactly fifteen need a second, empty page, because a full page
// is not marked as last; that final page has no "files" member. Thirty-one give 15, 15 and 1.
INSTANTIATE_TEST_SUITE_P(Cases, ManifestPages,
                         ::testing::Values(PagingCase{"twenty", 20, {{15, 0}, {5, 1}}},
                                           PagingCase{"fifteen", 15, {{15, 0}, {0, 1}}},
                                           PagingCase{"three", 3, {{3, 1}}},
                                           PagingCase{"thirty one", 31, {{15, 0}, {15, 0}, {1, 1}}}),
                         NameFromField<&PagingCase::what>());

TEST(MessageFactory, ByteTotalIsTextOfDigitsAboveTwoGibibytes)
{
    MessageFactory factory;
    factory.Init("WLMPRO", "0.1", "", "", "", "");
    NLKFileList list;
    Fill(list, 1);
    // The cast comes before the shift because 5 << 30 does not fit a 32-bit int. The result is 5 *
    // 1073741824 = 5368709120, which the message carries as a string so that no digits are lost.
    const Json::Value page = Parsed(factory.BuildTransaction(list, 7, int64_t(5) << 30, "/"));
    ASSERT_TRUE(page["bytes_total"].isString());
    EXPECT_EQ(page["bytes_total"].asString(), "5368709120");
    EXPECT_EQ(page["nimbrel_account"].asInt(), 7);
    EXPECT_EQ(page["application_id"].asString(), "WLMPRO");
}

TEST(MessageFactory, FolderDownloadAsksForAPageOnlyAfterTheFirst)
{
    MessageFactory factory;
    factory.Init("WLMPRO", "0.1", "", "", "", "");
    // A page of -1 stands for the first request and leaves the member out. The final flag appears
    // in the message as "hash" with the value 1.
    const Json::Value first = Parsed(factory.BuildFolderDownload(-1, 7, "/shop/a", true));
    EXPECT_FALSE(first.isMember("page"));
    EXPECT_EQ(first["hash"].asInt(), 1);
    EXPECT_EQ(first["path"].asString(), "/shop/a");
    EXPECT_EQ(Parsed(factory.BuildFolderDownload(2, 7, "/shop/a", false))["page"].asInt(), 2);
}

TEST(NLKJsonParser, ErrorListHasOneLinePerErrorWithTextCodesReadAsNumbers)
{
    const Json::Value errors = Parsed(R"([{"error_code": "401", "error_description": "Denied"},
                                          {"error_code": 12, "error_description": "Later"}])");
    // The code given as the text "401" and the one given as the number 12 are printed alike. Each
    // line ends in a line break, including the last.
    EXPECT_EQ(NLKJsonParser::ErrorListText(errors), "401 - Denied\n12 - Later\n");
}

struct ReplyCase
{
    const char *what;
    const char *text;
    NLKJsonParser::ReplyKind kind;
    bool parses;
    const char *member; // selected, or "" for none
    int messageId;
};

class ReplyReading : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(ReplyReading, ClassifiesParsesAndSelects)
{
    const ReplyCase &c = GetParam();
    EXPECT_EQ(NLKJsonParser::Classify(wxString::FromUTF8(c.text)), c.kind);
    // Html and empty replies are told apart by Classify alone and are not parsed, so for those
    // cases the remaining fields of the case are not looked at.
    if (c.kind != NLKJsonParser::ReplyText)
        return;
    NLKJsonParser parser;
    EXPECT_EQ(parser.ParseText(c.text), c.parses);
    std::string error;
    EXPECT_EQ(parser.GetErrorText(error), !c.parses);
    EXPECT_EQ(error.empty(), c.parses);
    // "response" is tried first and "headers" only when it is missing. The message id is read
    // afterwards because it comes from the selected member; without one it is -1.
    const bool selected = parser.SelectMember("response") || parser.SelectMember("headers");
    EXPECT_EQ(selected, *c.member != 0);
    EXPECT_EQ(parser.GetMessageId(), c.messageId);
}

// A single blank before the html tag is enough to make the reply count as text, and it then fails
// in the parser. A leading // comment, by contrast, is accepted by the parser.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyReading,
    ::testing::Values(
        ReplyCase{"empty", "", NLKJsonParser::ReplyEmpty, false, "", -1},
        ReplyCase{"doctype", "<!DOCTYPE html><html></html>", NLKJsonParser::ReplyHtml, false, "", -1},
        ReplyCase{"html", "<html><body>x</body></html>", NLKJsonParser::ReplyHtml, false, "", -1},
        ReplyCase{"blank before html", " <html></html>", NLKJsonParser::ReplyText, false, "", -1},
        ReplyCase{"no response", R"({"answer": 1})", NLKJsonParser::ReplyText, true, "", -1},
        ReplyCase{"headers", R"({"headers": {"Content-Type": "x"}})", NLKJsonParser::ReplyText, true, "headers", -1},
        ReplyCase{"response", R"({"response": {"message_id": 100100, "status": "success"}})",
                  NLKJsonParser::ReplyText, true, "response", 100100},
        ReplyCase{"response without id", R"({"response": {"status": "failure"}})", NLKJsonParser::ReplyText, true,
                  "response", -1},
        ReplyCase{"comment kept", "// note\n{\"response\": {\"message_id\": 5}}", NLKJsonParser::ReplyText, true,
                  "response", 5}),
    NameFromField<&ReplyCase::what>());

struct UploadCheckCase
{
    const char *what;
    const char *response;
    const char *error; // "" when the check passes
};

class UploadReplyCheck : public ::testing::TestWithParam<UploadCheckCase>
{
};

// The field check of reply 300100.
TEST_P(UploadReplyCheck, RefusesMissingOrOutOfRangeCodes)
{
    const Json::Value response = Parsed(GetParam().response);
    // Deriving from the handler gives access to its stored response and to CheckFields, so the
    // check runs on a made-up reply without a transfer or the rest of the handling.
    struct Probe : NLKRespHandler_Upload
    {
        bool Check(const Json::Value &reply)
        {
            m_response = reply;
            return CheckFields();
        }
    } probe;
    EXPECT_EQ(probe.Check(response), *GetParam().error == 0);
    EXPECT_EQ(probe.ErrorText(), wxString(GetParam().error));
}

// The status is judged first. On a failure the service's own errors become the text, and a general
// sentence is used when there are none. After a success the code must be 0 or 1, and code 1 also
// needs an upload_url, while code 0 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadReplyCheck,
    ::testing::Values(
        UploadCheckCase{"code two", R"({"status": "success", "upload_code": 2})",
                        "Missing \"upload_code\" field or code is outof range."},
        UploadCheckCase{"no code", R"({"status": "success"})", "Missing \"upload_code\" field or code is outof range."},
        UploadCheckCase{"one without url", R"({"status": "success", "upload_code": 1})", "Missing \"upload_url\" field."},
        UploadCheckCase{"failure with errors", R"({"status": "failure", "errors": [{"error_code": 3, "error_description": "No"}]})",
                        "3 - No\n"},
        UploadCheckCase{"failure without errors", R"({"status": "nope"})", "The message status field reported a failure."},
        UploadCheckCase{"zero", R"({"status": "success", "upload_code": 0})", ""},
        UploadCheckCase{"one with url", R"({"status": "success", "upload_code": 1, "upload_url": "https://x/"})", ""}),
    NameFromField<&UploadCheckCase::what>());

TEST(NLKRespHandler, ReplyWithoutStatusOrSessionIsRefusedBeforeHandling)
{
    NLKRespHandler_Upload handler;
    // The reply has a status but no session id. One of the common fields is not enough, and the
    // reason is left in ErrorText.
    EXPECT_FALSE(handler.ReadCommonFields(nullptr, Parsed(R"({"status": "success"})")));
    EXPECT_EQ(handler.ErrorText(), "The message does not contain all expected common fields.");
}
