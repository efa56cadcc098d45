#pragma once
// What the shop owner writes for the store's pages, added to the fixture store, and what every page
// of the generated store shows its visitors: checked alike on the HTML and the PHP store.
#include "catalogue/PagesManager.h"
#include "catalogue/ProductManager.h"
#include "foundation/ProductRecord.h"
#include "support/FixtureStore.h"
#include "support/HeadlessChromium.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace StorePageChecks {

const char *const kPageName = "Our Workshop";
const char *const kContent = "<p>Thrown by hand in <em>our</em> workshop.</p>";
// Typed as plain text; the pages hold them escaped.
const char *const kPageDescription = "Where \"our\" cups are made & fired";
const char *const kPageDescriptionShown = "Where &quot;our&quot; cups are made &amp; fired";
const char *const kCupDescription = "A <thin> cup for 'tea' & \"friends\"";
const char *const kCupDescriptionShown = "A &lt;thin&gt; cup for &#39;tea&#39; &amp; &quot;friends&quot;";

// Adds the static page with its content, description and keywords, and the tea cup's description.
inline void AddOwnersTexts()
{
    CPagesManager *pages = CPagesManager::GetInstance();
    int id = -1;
    ASSERT_EQ(pages->AddStaticPage(kPageName, id), 0);
    ASSERT_EQ(pages->SetContentById(id, kContent), 0);
    ASSERT_EQ(pages->SetMetaDescriptionById(id, kPageDescription), 0);
    ASSERT_EQ(pages->SetMetaKeywordById(id, "workshop, kiln"), 0);
    CProductManager *products = CProductManager::GetInstance();
    ProductRecord cup;
    ASSERT_EQ(products->GetProduct(FixtureStore::kCups, FixtureStore::kTeaCup, cup), 0);
    cup.metadescription = kCupDescription;
    ASSERT_EQ(products->SetProduct(FixtureStore::kCups, FixtureStore::kTeaCup, cup), 0);
}

inline size_t Count(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// What every page shows whatever its type: one copy of the store's script, a phone's viewport, a
// description, an icon, a language, its main content marked; every picture sized, every link
// named, every field labelled; and tidy finds no error. file: where tidy reads the page from.
inline void ExpectSoundPage(const std::string &name, const std::string &html, const wxString &file)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(Count(html, "vtdata/js/shop.js\""), 1u);
    EXPECT_EQ(Count(html, "<main"), 1u);
    EXPECT_TRUE(std::regex_search(html, std::regex("<html[^>]* lang=\"[a-z]{2}\"")));
    // Each once, in whatever order the processor wrote the attributes.
    const struct
    {
        const char *tag, *marks, *value;
    } heads[] = {{"meta", " name=\"viewport\"", " content=\"width=device-width"},
                 {"meta", " name=\"description\"", " content=\"[^\"]"},
                 {"link", " rel=\"icon\"", " href=\"[^\"]"}};
    for (const auto &head : heads) {
        const std::regex tag(std::string("<") + head.tag + "\\b[^>]*>");
        size_t found = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it)
            if (it->str().find(head.marks) != std::string::npos) {
                ++found;
                EXPECT_TRUE(std::regex_search(it->str(), std::regex(head.value))) << it->str();
            }
        EXPECT_EQ(found, 1u) << head.marks;
    }
    const std::regex img("<img\\b[^>]*>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), img); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        EXPECT_TRUE(std::regex_search(tag, std::regex(" width=\"[1-9][0-9]*\""))
                    && std::regex_search(tag, std::regex(" height=\"[1-9][0-9]*\"")))
            << tag;
    }
    // A link's name: its text, or the description of a picture in it.
    const std::regex link("<a\\b[^>]*>([\\s\\S]*?)</a>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it) {
        const std::string inner = (*it)[1];
        const std::string text = std::regex_replace(inner, std::regex("<[^>]*>|\\s"), "");
        EXPECT_TRUE(!text.empty() || std::regex_search(inner, std::regex("alt=\"[^\"]+\""))) << it->str();
    }
    // A field the visitor types in lies in its label, names its label or has a name of its own.
    const std::regex field("<input\\b[^>]*type=\"(?:number|search|text)\"[^>]*>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), field); it != std::sregex_iterator(); ++it) {
        const std::string before = html.substr(0, size_t(it->position()));
        const size_t opened = before.rfind("<label");
        const bool inLabel = opened != std::string::npos
                             && (before.rfind("</label>") == std::string::npos || before.rfind("</label>") < opened);
        std::smatch id;
        const std::string tag = it->str();
        const bool named = tag.find(" aria-label=\"") != std::string::npos
                           || (std::regex_search(tag, id, std::regex(" id=\"([^\"]+)\""))
                               && html.find("for=\"" + id[1].str() + "\"") != std::string::npos);
        EXPECT_TRUE(inLabel || named) << tag;
    }
    std::ofstream(file.utf8_string(), std::ios::binary | std::ios::trunc) << html;
    const std::string path = file.utf8_string();
    const char *const argv[] = {"tidy", "-e", "-q", path.c_str(), nullptr};
    EXPECT_LT(wxExecute(argv, wxEXEC_SYNC), 2) << "tidy finds errors (it is needed)"; // 1: warnings only
}

// On a phone 390 pixels wide the page is no wider than the screen and shows each of the selected
// parts whole within its width. folder: where the page's links lead.
inline void ExpectFitsPhone(const std::string &name, const wxString &folder, const std::string &html,
                            const std::vector<std::string> &shown)
{
    SCOPED_TRACE(name);
    PageFit fit;
    ASSERT_TRUE(FitOfPage(folder, html, 390, shown, fit)) << "chromium is needed";
    EXPECT_EQ(fit.window, 390);
    EXPECT_LE(fit.document, fit.window);
    for (const std::string &part : shown)
        EXPECT_TRUE(fit.inside[part]) << part;
}

// With WL_KEEP_PAGES set, a copy of the store's folder goes into that folder under name, for the
// page audit of bench/page_audit.sh.
inline void KeepForAudit(const wxString &folder, const wxString &name)
{
    const char *keep = std::getenv("WL_KEEP_PAGES");
    if (!keep || !*keep)
        return;
    const wxString target = wxString::FromUTF8(keep) + "/" + name;
    const std::string from = (folder + "/.").utf8_string(), to = target.utf8_string();
    const char *const mkdir[] = {"mkdir", "-p", to.c_str(), nullptr};
    const char *const copy[] = {"cp", "-a", from.c_str(), to.c_str(), nullptr};
    EXPECT_EQ(wxExecute(mkdir, wxEXEC_SYNC), 0);
    EXPECT_EQ(wxExecute(copy, wxEXEC_SYNC), 0) << target;
}

} // namespace StorePageChecks
