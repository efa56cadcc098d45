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
    std::string problem = "";     // after a refused one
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
        EXPECT_TRUE(reply.Problem().empty());
    } else {
        EXPECT_EQ(reply.GetRemaining(remaining), StockReply::NotParsed);
        EXPECT_EQ(reply.Problem().utf8_string(), GetParam().problem);
    }
}

const char kHeader[] = "productid\tstock\tsold\n";
const char kNoHeader[] =
    "The stock reply does not begin with the line of column names: it is not the stock script's answer.";

std::string NotNumbers(int line, const std::string &text)
{
    return "Line " + std::to_string(line) + " of the stock reply is not a product id, units in stock and units sold: " +
           text;
}

std::string Absurd(int line, const std::string &text)
{
    return "Line " + std::to_string(line) + " of the stock reply holds a count of units that no store sells: " + text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockReplyParse,
    ::testing::Values(
        ReplyCase{"header only", kHeader, StockReply::Ok, {}},
        ReplyCase{"more sold than in stock gives none", std::string(kHeader) + "17\t5\t8\n", StockReply::Ok, {{17, 0}}},
        ReplyCase{"stock minus sold", std::string(kHeader) + "17\t5\t2\n", StockReply::Ok, {{17, 3}}},
        ReplyCase{"carriage returns, blank lines, signs and extra fields",
                  "productid\tstock\tsold\r\n\r\n+4\t10\t+2\textra\r\n5\t\t7\t1\r", StockReply::Ok, {{4, 8}, {5, 6}}},
        ReplyCase{"a repeated id refuses the reply", std::string(kHeader) + "3\t9\t1\n3\t9\t4\n",
                  StockReply::BadReply, {}, "Line 3 of the stock reply names product 3 a second time: 3\t9\t4"},
        ReplyCase{"a header naming productid among other words", "productid\tstock\tsold\tnote\n17\t5\t2\n",
                  StockReply::BadReply, {}, kNoHeader},
        ReplyCase{"an html first line naming productid", "<p>productid</p>\n17\t5\t2\n", StockReply::BadReply, {},
                  kNoHeader},
        ReplyCase{"a gzip body", std::string("\x1f\x8b\x08\x00\x00\x00", 6), StockReply::BadReply, {},
                  "The stock reply cannot be read: it is not text (it may be compressed or binary)."},
        ReplyCase{"a gzip body read one character a byte", "\x1f\xc2\x8b\x08x", StockReply::BadReply, {},
                  "The stock reply cannot be read: it is not text (it may be compressed or binary)."},
        ReplyCase{"a negative stock gives none", std::string(kHeader) + "17\t-3\t0\n", StockReply::Ok, {{17, 0}}},
        ReplyCase{"empty", "", StockReply::BadReply, {}, "The stock reply is empty."},
        ReplyCase{"no header", "17\t5\t2\n", StockReply::BadReply, {}, kNoHeader},
        ReplyCase{"an html page", "<!DOCTYPE html><html><body>productid</body></html>\n<p>1</p>",
                  StockReply::BadReply, {}, kNoHeader},
        ReplyCase{"two fields", std::string(kHeader) + "17\t5\n", StockReply::BadReply, {}, NotNumbers(2, "17\t5")},
        ReplyCase{"a field that is not a number", std::string(kHeader) + "17\tfive\t2\n", StockReply::BadReply, {},
                  NotNumbers(2, "17\tfive\t2")},
        ReplyCase{"a sign alone", std::string(kHeader) + "17\t-\t2\n", StockReply::BadReply, {},
                  NotNumbers(2, "17\t-\t2")},
        ReplyCase{"an id beyond 32 bits", std::string(kHeader) + "4294967313\t5\t2\n", StockReply::BadReply, {},
                  NotNumbers(2, "4294967313\t5\t2")},
        ReplyCase{"a count beyond 32 bits", std::string(kHeader) + "17\t5\t99999999999999999999\n",
                  StockReply::BadReply, {}, NotNumbers(2, "17\t5\t99999999999999999999")},
        ReplyCase{"a negative sold count", std::string(kHeader) + "3\t1\t1\r\n17\t5\t-1000\n", StockReply::BadReply,
                  {}, Absurd(3, "17\t5\t-1000")},
        ReplyCase{"the largest sold count", std::string(kHeader) + "17\t5\t2147483647\n", StockReply::BadReply, {},
                  Absurd(2, "17\t5\t2147483647")},
        ReplyCase{"the largest stock", std::string(kHeader) + "17\t2147483647\t0\n", StockReply::BadReply, {},
                  Absurd(2, "17\t2147483647\t0")},
        ReplyCase{"the lowest stock", std::string(kHeader) + "17\t-2147483648\t0\n", StockReply::BadReply, {},
                  Absurd(2, "17\t-2147483648\t0")}),
    NameFromField<&ReplyCase::what>());

TEST(StockReply, RefusesToParseBeforeInitAndForgetsTheLastCountsOnABadReply)
{
    StockReply reply;
    std::map<int, int> remaining;
    EXPECT_EQ(reply.Parse(kHeader), StockReply::NotReady);
    EXPECT_EQ(reply.GetRemaining(remaining), StockReply::NotReady);
    reply.Init();
    ASSERT_EQ(reply.Parse(std::string(kHeader) + "1\t2\t1\n"), StockReply::Ok);
    ASSERT_EQ(reply.Parse(std::string(kHeader) + "1\tx\t1\n"), StockReply::BadReply);
    EXPECT_EQ(reply.GetRemaining(remaining), StockReply::NotParsed);
}

} // namespace
