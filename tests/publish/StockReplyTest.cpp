// The stock script's answer read into the remaining units of each product.
#include "publish/StockReply.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace
{

struct ReplyCase
{
    std::string what;
    std::string text;
    int result;
    std::map<int, int> remaining; // after a successful parse
};

class StockReplyParse : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(StockReplyParse, GivesTheRemainingUnitsOrRefusesTheWholeReply)
{
    StockReply reply;
    ASSERT_EQ(reply.Init(), StockReply::Ok);
    EXPECT_EQ(reply.Parse(GetParam().text), GetParam().result);
    std::map<int, int> remaining = {{99, 99}};
    if (GetParam().result == StockReply::Ok) {
        ASSERT_EQ(reply.GetRemaining(remaining), StockReply::Ok);
        EXPECT_EQ(remaining, GetParam().remaining);
    } else {
        EXPECT_EQ(reply.GetRemaining(remaining), StockReply::NotParsed);
    }
}

const char kHeader[] = "productid\tstock\tsold\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, StockReplyParse,
    ::testing::Values(
        ReplyCase{"header only", kHeader, StockReply::Ok, {}},
        ReplyCase{"more sold than in stock gives none", std::string(kHeader) + "17\t5\t8\n", StockReply::Ok, {{17, 0}}},
        ReplyCase{"stock minus sold", std::string(kHeader) + "17\t5\t2\n", StockReply::Ok, {{17, 3}}},
        ReplyCase{"carriage returns, blank lines, signs and extra fields",
                  "productid\tstock\tsold\r\n\r\n+4\t10\t-2\textra\r\n5\t\t7\t1\r", StockReply::Ok, {{4, 12}, {5, 6}}},
        ReplyCase{"a repeated id keeps its last line", std::string(kHeader) + "3\t9\t1\n3\t9\t4\n", StockReply::Ok,
                  {{3, 5}}},
        ReplyCase{"stock minus sold beyond 32 bits stops at the largest count",
                  std::string(kHeader) + "1\t2147483647\t-2147483648\n", StockReply::Ok, {{1, 2147483647}}},
        ReplyCase{"empty", "", StockReply::BadReply, {}},
        ReplyCase{"no header", "17\t5\t2\n", StockReply::BadReply, {}},
        ReplyCase{"an html page", "<!DOCTYPE html><html><body>productid</body></html>\n<p>1</p>",
                  StockReply::BadReply, {}},
        ReplyCase{"two fields", std::string(kHeader) + "17\t5\n", StockReply::BadReply, {}},
        ReplyCase{"a field that is not a number", std::string(kHeader) + "17\tfive\t2\n", StockReply::BadReply, {}},
        ReplyCase{"a sign alone", std::string(kHeader) + "17\t-\t2\n", StockReply::BadReply, {}},
        ReplyCase{"an id beyond 32 bits", std::string(kHeader) + "4294967313\t5\t2\n", StockReply::BadReply, {}},
        ReplyCase{"a count beyond 32 bits", std::string(kHeader) + "17\t5\t99999999999999999999\n",
                  StockReply::BadReply, {}}),
    NameFromField<&ReplyCase::what>());

TEST(StockReply, RefusesToParseBeforeInitAndForgetsTheLastCountsOnABadReply)
{
    StockReply reply;
    std::map<int, int> remaining;
    EXPECT_EQ(reply.Parse("productid\n"), StockReply::NotReady);
    EXPECT_EQ(reply.GetRemaining(remaining), StockReply::NotReady);
    reply.Init();
    ASSERT_EQ(reply.Parse("productid\n1\t2\t1\n"), StockReply::Ok);
    ASSERT_EQ(reply.Parse("productid\n1\tx\t1\n"), StockReply::BadReply);
    EXPECT_EQ(reply.GetRemaining(remaining), StockReply::NotParsed);
}

} // namespace
