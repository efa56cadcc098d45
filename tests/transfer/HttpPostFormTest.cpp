/*
 * Checks the text forms that go out in a request body and come in with a reply header. The form
 * part adds fields and compares the encoded string; the header part runs a table of values through
 * AttachmentFileName, where an empty result means that no usable name was found.
 */
#include "transfer/ContentDisposition.h"
#include "transfer/HttpPostForm.h"

#include <gtest/gtest.h>

TEST(HttpPostForm, EncodesValuesByteByByteInKeyOrder)
{
    HttpPostForm form;
    // The closing line feed is trimmed before encoding, and the two bytes of the accented letter
    // are escaped separately.
    form.Add(HttpFormField("message", "{\"a\": \"\xc3\xa9 x\"}\n"));
    form.Add(HttpFormField("blank", " \t\n"));
    // Only letters and digits pass unescaped.
    form.Add(HttpFormField("Zed", "AZaz09-_.~+"));
    // Character-code order: upper case before lower case.
    EXPECT_EQ(form.Encode(), "Zed=AZaz09%2d%5f%2e%7e%2b&blank=&message=%7b%22a%22%3a%20%22%c3%a9%20x%22%7d");

    // Adding a key again replaces its value.
    form.Add(HttpFormField("message", "second"));
    EXPECT_EQ(form.Encode(), "Zed=AZaz09%2d%5f%2e%7e%2b&blank=&message=second");
    form.Clear();
    EXPECT_EQ(form.Encode(), "");
}

TEST(ContentDisposition, AttachmentNameStaysABaseName)
{
    const struct
    {
        const char *value;
        const char *name;
    } cases[] = {
        {"attachment; filename=\"report.csv\"", "report.csv"},
        {"attachment; filename=\"../../etc/passwd\"", "passwd"},
        {"attachment; filename=\"C:\\\\temp\\\\x.txt\"", "x.txt"},
        {"attachment; filename=\"..\"", ""},
        {"attachment; filename=\"dir/..\"", ""},
        {"attachment; filename=\"a\rb\"", ""},
        {"attachment; filename=plain.txt; size=3", "plain.txt"},
        {"attachment", ""},
        {"attachment; filename=\"caf\xc3\xa9.txt\"", "caf\xc3\xa9.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AttachmentFileName(c.value).utf8_string(), c.name) << c.value;
    EXPECT_TRUE(IsAttachment("attachment; filename=\"a\""));
    EXPECT_FALSE(IsAttachment("inline; filename=\"a\""));
}
