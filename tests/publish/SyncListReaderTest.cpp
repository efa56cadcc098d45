// A server's list as the one-pass reader takes it: the fields the toolkit's tree would give, and
// nothing from a document that is no list.
#include "publish/SyncListReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n <info><hashtype>1</hashtype></info>\n";
}

// Each field is the first text directly inside it: comments, sections and nested elements end a
// text, white space alone before a text is none, and a section is a text even when empty.
TEST(SyncListReader, FieldsAreTheFirstTextDirectlyInside)
{
    TempDir dir;
    const std::string list =
        kHead + " <files>\n  <file>\n   <filename><!-- c -->a&amp;b<![CDATA[]]>c</filename>\n"
                "   <filesize>12</filesize>\n   <modification>Tue Nov 14 22:13:20 2023</modification>\n"
                "   <hash>\n    <![CDATA[ 7 ]]>8</hash>\n   <owner>x</owner>\n  </file>\n"
                "  <other><file><filename>skipped</filename></file></other>\n"
                "  <file>\n   <filename><![CDATA[]]>x</filename>\n   <filesize>1<x/>2</filesize>\n"
                "   <modification><x>Tue Nov 14 22:13:20 2023</x></modification>\n   <hash>  9 \n</hash>\n"
                "   <hash>10</hash>\n  </file>\n </files>\n <files><file><filename>second</filename></file></files>\n"
                "</root>\n";
    SyncFileList read;
    ASSERT_EQ(SyncListReader::Load(dir.Write("list.xml", list), read), SyncListReader::Read);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].filename, "a&b");
    EXPECT_EQ(read[0].filesize, 12u);
    EXPECT_TRUE(read[0].modification.IsValid());
    EXPECT_EQ(read[0].hash, " 7 ");
    EXPECT_EQ(read[1].filename, "");
    EXPECT_EQ(read[1].filesize, 1u);
    EXPECT_FALSE(read[1].modification.IsValid());
    EXPECT_EQ(read[1].hash, "10");
    EXPECT_EQ(read[2].filename, "second");
}

TEST(SyncListReader, RefusesWhatIsNoList)
{
    TempDir dir;
    SyncFileList read;
    const auto load = [&](const std::string &bytes) { return SyncListReader::Load(dir.Write("l.xml", bytes), read); };
    const std::string entry = " <files><file><filename>a</filename></file></files>\n";
    EXPECT_EQ(load(kHead + entry + "</root>\n"), SyncListReader::Read);
    EXPECT_EQ(load(kHead + entry), SyncListReader::Failed);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(load("<other>" + entry + "</other>"), SyncListReader::Failed);
    EXPECT_EQ(load(kHead + "<a><b></a></root>\n"), SyncListReader::Failed);
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<d>";
    for (int i = 0; i < 300; ++i)
        deep += "</d>";
    EXPECT_EQ(load(kHead + deep + entry + "</root>\n"), SyncListReader::Failed);
    EXPECT_EQ(load("<?xml version=\"1.0\" encoding=\"x-unheard-of\"?><root/>"), SyncListReader::UnknownEncoding);
    EXPECT_EQ(SyncListReader::Load(dir.File("missing.xml"), read), SyncListReader::Failed);
}
