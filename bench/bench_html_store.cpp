// The HTML store of a generated large store with Tessaly: every group and product page written by
// WriteHtmlStore (batches of pages a transformation, on several threads) and its home, category,
// cart, payment and static pages, against xsltproc writing the same pages from the same files and
// generators in one run per generator (for groups and products a driver stylesheet that imports
// the generator and writes each page with exsl:document). Each side runs three times
// in turn; prints median and spread of wall and CPU time (ours: the whole process, threads
// included; xsltproc's: its own) and the ratios of the medians (judge by CPU time on a shared
// machine), and whether sampled pages of both are the same (xmllint --c14n).
// Usage: bench_html_store [products] (default 10,000; 100 categories).
#include "foundation/DataArchive.h"
#include "foundation/SharedHeaps.h"
#include "themes/HtmlPages.h"
#include "themes/StyleManager.h"
#include "themes/ThemeFiles.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "WallAndCpu.h"
#include "XsltprocPages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int Groups = 100;

constexpr int Rounds = 3;


void WriteStore(const std::string &xml, int products)
{
    std::ofstream(xml + "/shop.xml") << "<root><shop><name>Bench &amp;amp; Co</name><currencysymbol>$</currencysymbol>"
                                        "<showaddcart>1</showaddcart></shop></root>";
    std::ofstream groups(xml + "/groups.xml");
    groups << "<root>";
    for (int g = 0; g < Groups; ++g)
        groups << "<group><name>Group " << g << "</name><id>" << g << "</id><parentid>-1</parentid></group>";
    groups << "</root>";
    std::ofstream(xml + "/pages.xml")
        << "<root><pages><page><type>shophome</type><id>1</id><name>Home</name><filename>index</filename>"
           "<pagehref>index.html</pagehref></page><page><type>staticpage</type><id>4</id><name>About</name>"
           "<filename>about</filename><pagehref>about.html</pagehref></page></pages></root>";
    std::ofstream list(xml + "/products.xml");
    list << "<root>";
    for (int p = 0; p < products; ++p)
        list << "<product><information><title>Chair &amp;quot;Oslo&amp;quot; " << p << "</title><isstarred>" << (p % 50 == 0)
             << "</isstarred><showincategory>1</showincategory><description><![CDATA[<p>Solid oak.</p>]]>"
                "</description></information><pricing><yourprice>"
             << 1000 + p % 900 << "</yourprice></pricing><internal><id>" << p << "</id><groupid>" << p % Groups
             << "</groupid></internal></product>";
    list << "</root>";
}

// The pages WriteHtmlStore writes one by one: file, generator, source and parameters.
struct SinglePage
{
    const char *file, *generator, *source;
    std::vector<std::pair<std::string, std::string>> params;
};
const SinglePage SinglePages[] = {
    {"index.html", "index.xslt", "products.xml", {{"pageID", "1"}}},
    {"category.html", "catpage.xslt", "products.xml", {{"pageID", "2"}}},
    {"cart.html", "cart.xslt", "products.xml", {{"pageID", "3"}, {"checkout_step1", "1"}}},
    {"ppdetail.html", "ppdetail.xslt", "products.xml", {}},
    {"ppfinal.html", "ppfinal.xslt", "products.xml", {}},
    {"about.html", "staticpage.xslt", "pages.xml", {{"pageID", "4"}}},
};

}

int main(int argc, char **argv)
{
    wxInitializer toolkit;
    // As the program's core does at its start.
    ShareHeaps();
    const int products = argc > 1 ? std::atoi(argv[1]) : 10000;
    char pattern[] = "/tmp/wareloom-html-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    wxSetEnv("XDG_CONFIG_HOME", root + "/config");
    wxSetEnv("XDG_DATA_HOME", root + "/data");
    const std::string xml = root + "/tempXML", ours = root + "/ours", theirs = root + "/xsltproc";
    for (const std::string &f : {xml, ours, theirs, root + "/vtdata/template"})
        wxFileName::Mkdir(wxString::FromUTF8(f), 0700, wxPATH_MKDIR_FULL);

    StyleManager *themes = StyleManager::GetInstance();
    StyleRecord style;
    wxString error;
    const HtmlRunFolders folders{xml, root + "/vtdata", root + "/vtdata/template"};
    HtmlGeneratorSet generators;
    if (themes->Init() != 0 || themes->GetStyle("Tessaly", "Pro Themes - 1024px", "", style) != 0
        || SaveThemeFiles(style, folders.templates, ours, error) != 0
        || PrepareHtmlGenerators(style, false, "Preview only", folders, generators, error) != 0) {
        std::fprintf(stderr, "cannot prepare Tessaly's generators: %s\n", error.utf8_string().c_str());
        return 1;
    }
    WriteStore(xml, products);
    XsltprocPages::WriteDrivers(xml, theirs);
    const int pages = products + Groups + int(std::size(SinglePages));

    HtmlPagesRun run;
    run.xml = xml;
    run.output = ours;
    Side ourSide, theirSide;
    for (int round = 0; round < Rounds; ++round) {
        bool done = false;
        ourSide.Add(Measure(RUSAGE_SELF, [&] { done = WriteHtmlStore(generators, run, error) == 0; }));
        if (!done) {
            std::fprintf(stderr, "WriteHtmlStore failed: %s\n", error.utf8_string().c_str());
            return 1;
        }
        theirSide.Add(Measure(RUSAGE_CHILDREN, [&] {
            done = XsltprocPages::WriteAll(xml, "Preview only");
            for (const SinglePage &page : SinglePages)
                done = done && XsltprocPages::Run(xml + "/" + page.generator, xml + "/" + page.source,
                                                  theirs + "/" + page.file, "Preview only", page.params) == 0;
        }));
        if (!done) {
            std::fprintf(stderr, "xsltproc failed\n");
            return 1;
        }
    }

    int compared = 0, different = 0;
    for (int p = 0; p < products; p += std::max(1, products / 20), ++compared)
        different += XsltprocPages::Canonical(ours + "/product" + std::to_string(p) + ".html")
                     != XsltprocPages::Canonical(theirs + "/product" + std::to_string(p) + ".html");
    for (int g = 0; g < Groups; g += 25, ++compared)
        different += XsltprocPages::Canonical(ours + "/group" + std::to_string(g) + ".html")
                     != XsltprocPages::Canonical(theirs + "/group" + std::to_string(g) + ".html");

    for (const SinglePage &page : SinglePages) {
        different += XsltprocPages::Canonical(ours + "/" + page.file) != XsltprocPages::Canonical(theirs + "/" + page.file);
        ++compared;
    }

    std::printf("%d pages (%d products, %d categories)\n", pages, products, Groups);
    Side::Compare("ratio (ours / xsltproc; goals 1.0 CPU, 0.7 wall)", "WriteHtmlStore", ourSide,
                  "xsltproc, one run per generator", theirSide);
    std::printf("sampled pages compared: %d, different: %d\n", compared, different);
    delete themes;
    wxFileName::Rmdir(wxString::FromUTF8(root), wxPATH_RMDIR_RECURSIVE);
    return different == 0 ? 0 : 2;
}
