#pragma once
// A server store run on a data archive made at test time: every entry that the server steps copy
// holds its own name, the stylesheets are small ones that write their parameters, and the theme's
// templates lie in the run's template folder.
#include "SiteFixture.h"

#include "foundation/LanguageManager.h"
#include "support/TestZip.h"

#include <wx/dir.h>

#include <fstream>
#include <set>

// Every entry the server steps copy, with its name as content.
inline std::vector<TestZipEntry> ServerArchiveEntries()
{
    std::vector<TestZipEntry> entries;
    for (const char *name :
         {"phphosted/backend.inc.php", "phppro/backend.inc.php", "php/store.inc.php", "js/shop.js", "images/cart.png",
          "root/searchproducts.php", "root/index.php", "root/controller.php", "root/cart.php", "root/viewcategory.php",
          "root/viewitem.php", "root/relayauthnet.php", "root/category.php", "data/cart.json.php",
          "root/stocklogwlm.php", "root/transactionlog.php", "root/serviceans.php", "root/pageincluder.php", "root/router.php",
          "config_hosted/config.inc.php", "config_pro/config.inc.php", "root/checkoutpp.php", "root/servicepp.php",
          "root/checkoutpps.php", "data/goppwps.inc.php", "data/resultppwps.inc.php", "datahosted/resultppwps.inc.php",
          "root/checkoutans.php", "data/goauthnet.inc.php", "data/resultauthnet.inc.php",
          "datahosted/resultauthnet.inc.php", "root/checkoutgc.php", "root/servicegc.php", "root/relaygc.php",
          "data/resultgc.inc.php", "datapro/resultgc.inc.php", "datahosted/resultgc.inc.php", "root/checkout2co.php",
          "root/relay2co.php", "root/service2co.php", "datapro/go2co.inc.php", "datapro/result2co.inc.php",
          "datahosted/result2co.inc.php", "root/checkoutwpay.php", "root/relaywpay.php", "root/servicewpay.php",
          "datapro/gowpay.inc.php", "datapro/resultwpay.inc.php", "datahosted/resultwpay.inc.php",
          "server_lang/de/language.dat.php", "server_lang/es/language.dat.php", "datapro/outofstocknotice.inc.php",
          "datapro/login.inc.php", "datapro/transactionlogdetail.inc.php", "datapro/transactionlog.inc.php",
          "datapro/transactionlog.cvs.php", "datapro/user.config.php", "csstransactions/log.css",
          "apachesecurity/vtdata/.htaccess", "apachesecurity/internal/.htaccess"})
        entries.push_back({name, name});
    // Stylesheets that write their parameters: enough to see which file got which.
    const std::string echo = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                             "<xsl:output method=\"text\"/><xsl:param name=\"pageID\" select=\"'none'\"/>"
                             "<xsl:param name=\"proversion\" select=\"0\"/><xsl:param name=\"checkout_step1\"/>"
                             "<xsl:param name=\"checkout_step2\"/><xsl:param name=\"checkout_step3\"/>"
                             "<xsl:param name=\"paymentdiv\"/><xsl:template match=\"/\">"
                             "<xsl:value-of select=\"concat(name(*), ' page=', $pageID, ' pro=', $proversion, ' steps=', "
                             "$checkout_step1, $checkout_step2, $checkout_step3, $paymentdiv)\"/>"
                             "</xsl:template></xsl:stylesheet>";
    for (const char *name : {"TemplateGen/phpReader.xslt", "TemplateGen/phpStaticPage.xslt"})
        entries.push_back({name, echo});
    return entries;
}

class ServerStoreTest : public SiteTest
{
protected:
    // The archive without the entries named (a whole folder when the name ends in "/").
    void MakeArchive(const std::set<std::string> &without = {})
    {
        std::vector<TestZipEntry> entries;
        for (const TestZipEntry &e : ServerArchiveEntries()) {
            bool dropped = without.count(e.name) != 0;
            for (const std::string &w : without)
                dropped = dropped || (w.back() == '/' && e.name.compare(0, w.size(), w) == 0);
            if (!dropped)
                entries.push_back(e);
        }
        web->SetDataArchive(archive.Write("Wareloom.dat", MakeTestZip(entries)));
    }

    // The run's folders and XML files, and a theme whose templates are tiny documents named by
    // their kind (without a category or static page template when told so).
    void Prepare(WebManager::GenerationMode mode, bool categoryPage = true, bool staticPage = true)
    {
        Refresh(mode);
        Paths();
        ASSERT_EQ(web->SaveShopFile(), 0);
        ASSERT_EQ(web->SaveProducts(-1, -1), 0);
        ASSERT_EQ(web->SaveCategories(), 0);
        ASSERT_EQ(web->SavePages(), 0);
        StyleRecord style;
        const std::pair<wxString *, const char *> kinds[] = {
            {&style.group, "group"},   {&style.detail, "detail"},    {&style.home, "home"},
            {&style.cart, "cart"},     {&style.ppdetail, "ppdetail"}, {&style.ppfinal, "ppfinal"},
            {&style.categorypage, "categorypage"}, {&style.staticpage, "staticpage"}};
        for (const auto &[field, kind] : kinds) {
            if ((!categoryPage && field == &style.categorypage) || (!staticPage && field == &style.staticpage))
                continue;
            *field = wxString("templates\\") + kind + ".xhtml";
            std::ofstream(wxString(web->GetPaths().templates + "/" + kind + ".xhtml").utf8_string())
                << "<" << kind << "/>";
        }
        web->SetStyle(style);
        window.calls.clear();
    }

    // The files below the output folder (no XML folder or pictures), by path from it.
    std::set<wxString> Written() const
    {
        const wxString out = web->GetPaths().files + "/";
        wxArrayString found;
        wxDir::GetAllFiles(out, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        std::set<wxString> files;
        for (wxString f : found) {
            f = f.Mid(out.size());
            if (!f.StartsWith("tempXML/") && !f.StartsWith("vtdata/template/"))
                files.insert(f);
        }
        return files;
    }
    wxString Content(const wxString &relative) const
    {
        return wxString::FromUTF8(TempDir::Read(web->GetPaths().files + "/" + relative));
    }
    std::vector<wxString> Progress() const
    {
        std::vector<wxString> steps;
        for (const wxString &call : window.calls)
            if (call.StartsWith("StepGauge "))
                steps.push_back(call.Mid(10));
        return steps;
    }

    TempDir archive;
};
