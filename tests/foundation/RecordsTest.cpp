/*
 * Pins the starting values of the product, category, page and style records and shows that a
 * product survives assignment. The default tests build a const record and read its fields, so they
 * see just what construction leaves behind. The copy test fills plain fields, a map, array slots
 * and a picture, assigns the record to another one and then to itself.
 */
#include "foundation/CategoryRecord.h"
#include "foundation/PageRecord.h"
#include "foundation/ProductRecord.h"
#include "foundation/StyleRecord.h"

#include <gtest/gtest.h>

TEST(Records, ProductDefaults)
{
    const ProductRecord p;
    EXPECT_EQ(p.id, -1);
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.prevstatus, 3);
    for (const ImageRecord &image : p.images) {
        EXPECT_FALSE(image.image.IsOk());
        EXPECT_EQ(image.full, "");
        EXPECT_FALSE(image.isset);
    }
    for (const wxString &slot : p.optionslots)
        EXPECT_EQ(slot, "");
    EXPECT_TRUE(p.options.empty());
    EXPECT_EQ(p.defaultquantity, 1);
    EXPECT_EQ(p.minrangequantity, 1);
    EXPECT_EQ(p.maxrangequantity, 5);
    EXPECT_EQ(p.typequantity, 0);
    // The second argument is the number of decimals, so the starting weight is 0.000.
    EXPECT_EQ(p.weight, FixedDecimal(0, 3));
    EXPECT_EQ(p.weightunits, 1);
    EXPECT_EQ(p.stockunits, 1);
    EXPECT_EQ(p.storeunits, -1);
    EXPECT_EQ(p.tax, "None");
    EXPECT_EQ(p.flags, 0);
    EXPECT_TRUE(p.defaultshipping);
    EXPECT_TRUE(p.visible);
    EXPECT_FALSE(p.applypercent || p.showweight || p.forceoptions || p.showstock || p.anyfieldnotdefault ||
                 p.mainheaderisset || p.secondaryheaderisset || p.priceisset);
    EXPECT_EQ(p.retailprice + p.discount + p.yourprice + p.shipping + p.handling + p.editretailprice, 0);
}

TEST(Records, ProductCopiesEveryFieldAndSelfCopyKeepsOptions)
{
    ProductRecord p;
    p.id = 7;
    p.options["Size"] = {OptionValue("Small", 0), OptionValue("Large", 250)};
    p.optionslots[2] = "Size";
    p.images[4].full = "/pictures/a.png";
    p.images[4].image = wxImage(2, 2);
    p.weight = FixedDecimal(1500, 3);
    p.flags = ProductRecord::kStarred | ProductRecord::kUploaded;
    p.edittitle = "before";

    ProductRecord copy;
    // The copy is built first and then assigned, so the assignment operator runs rather than the
    // copy constructor.
    copy = p;
    EXPECT_EQ(copy.id, 7);
    EXPECT_EQ(copy.options, p.options);
    EXPECT_EQ(copy.optionslots, p.optionslots);
    EXPECT_EQ(copy.images[4].full, "/pictures/a.png");
    EXPECT_TRUE(copy.images[4].image.IsSameAs(p.images[4].image)); // shared picture data
    EXPECT_EQ(copy.weight, p.weight);
    // The two flags set above combine to 3, which pins their joint value as well as the copy.
    EXPECT_EQ(copy.flags, 3);
    EXPECT_EQ(copy.edittitle, "before");

    ProductRecord &self = p;
    // Going through a reference makes a self-assignment that compilers do not warn about. An
    // operator that cleared the options before copying them would lose both values here.
    p = self;
    // Indexing with [] adds an empty list if Size was lost, so the size is checked before element
    // 1 is read.
    ASSERT_EQ(p.options["Size"].size(), 2u);
    EXPECT_EQ(p.options["Size"][1], OptionValue("Large", 250));
}

TEST(Records, CategoryDefaultsAreATopLevelExpandedUnlabelledPublishedCategory)
{
    const CategoryRecord c;
    EXPECT_EQ(c.parentid, -1);
    EXPECT_EQ(c.collapse, 1);
    EXPECT_EQ(c.labelisset, 0);
    EXPECT_EQ(c.name, "");
    EXPECT_TRUE(c.categoryupload);
    EXPECT_TRUE(c.categoryuploadlast);
    EXPECT_FALSE(c.categoryuploadforced || c.categoryselected || c.categoryhighlighted || c.catimage.isset);
    EXPECT_TRUE(c.sharedoptions.empty());
}

TEST(Records, PageConstructorLeavesTheHeaderTextEmpty)
{
    // The last five arguments are all texts, so each gets a different value; two swapped in the
    // constructor would show.
    const PageRecord page(4, "About", "about", "desc", "keys", "<p>body</p>");
    EXPECT_EQ(page.type, 4);
    EXPECT_EQ(page.name, "About");
    EXPECT_EQ(page.filename, "about");
    EXPECT_EQ(page.metadescription, "desc");
    EXPECT_EQ(page.metakeywords, "keys");
    EXPECT_EQ(page.content, "<p>body</p>");
    EXPECT_EQ(page.headertext, "");
}

TEST(Records, StyleDefaults)
{
    const StyleRecord s;
    EXPECT_EQ(s.thumbsize, wxSize(100, 100));
    for (const wxSize &size : {s.logosize, s.tilethumbsize, s.groupimagesize})
        EXPECT_EQ(size, wxSize(128, 128));
    for (const wxString &text : {s.stylename, s.stylepath, s.group, s.previewzip, s.logoimage, s.info.name,
                                 s.info.version, s.info.styler, s.info.layoutstyleformatversion})
        EXPECT_EQ(text, "");
    EXPECT_TRUE(s.info.librarybasetemplate.empty());
    EXPECT_FALSE(s.imagepreviewbitmap.IsOk());
}
