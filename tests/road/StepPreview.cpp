// The described product generated as a plain page and shown in the browser: the program hands the
// browser the product's page, which Chromium shows with the typed title and the words in bold.
#include "road/Preview.h"
#include "road/ProductWalk.h"
#include "road/RoadSteps.h"

#include "support/HeadlessChromium.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <regex>

void GenerateAndPreview(Road &road)
{
    ProductWalk::To(road, RoadStore::Described);
    const std::string launch = Preview::Launch(road, "Actions/Preview Product/Default Browser", false, 120000);
    road.Screenshot("05-preview");
    // The browser is asked to open the product's page of the generated store.
    static const std::regex opened(R"(^xdg-open (file://)?(/.*/product\d+\.html)$)");
    std::smatch page;
    ASSERT_TRUE(std::regex_match(launch, page, opened)) << launch;
    ASSERT_TRUE(wxFileExists(page[2].str())) << page[2];

    wxString shown;
    ASSERT_TRUE(ShownByChromium(page[2].str(), shown)) << "chromium is needed";
    const std::string dom = shown.utf8_string();
    EXPECT_NE(dom.find(RoadStore::Described), std::string::npos) << page[2] << ":\n" << dom;
    // The description editor writes its bold words as a span of bold weight.
    const std::regex bold("<(b|strong|span style=\"font-weight: ?bold;? ?\")>\\s*" + RoadStore::BoldWords +
                          "\\s*</(b|strong|span)>");
    EXPECT_TRUE(std::regex_search(dom, bold)) << page[2] << ":\n" << dom;
}
