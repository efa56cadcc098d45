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
#include "themes/HtmlPages.h"
#include "themes/StyleManager.h"
#include "themes/ThemeFiles.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "WallAndCpu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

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
        list << "<product><information><title>Chair &quot;Oslo&quot; " << p << "</title><isstarred>" << (p % 50 == 0)
             << "</isstarred><showincategory>1</showincategory><description><![CDATA[<p>Solid oak.</p>]]>"
                "</description></information><pricing><yourprice>"
             << 1000 + p % 900 << "</yourprice></pricing><internal><id>" << p << "</id><groupid>" << p % Groups
             << "</groupid></internal></product>";
    list << "</root>";
}

// A driver that writes every page of one generator into the folder in one run.
void WriteDrivers(const std::string &xml, const std::string &out)
{
    const std::string head = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                             "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">";
    const std::string doc = "method=\"xml\" encoding=\"UTF-8\" omit-xml-declaration=\"yes\" indent=\"no\" "
                            "doctype-system=\"about:legacy-compat\"";
    std::ofstream(xml + "/drive-product.xslt")
        << head << "<xsl:import href=\"product.xslt\"/><xsl:template match=\"/\"><xsl:for-each select=\"/root/product\">"
        << "<exsl:document href=\"" << out << "/product{internal/id}.html\" " << doc << ">"
        << "<xsl:call-template name=\"wl-page\"><xsl:with-param name=\"groupID\" select=\"internal/groupid\"/>"
           "<xsl:with-param name=\"productID\" select=\"internal/id\"/></xsl:call-template></exsl:document>"
           "</xsl:for-each></xsl:template></xsl:stylesheet>";
    // The groups come from another document; the recursion keeps products.xml the context.
    std::ofstream(xml + "/drive-group.xslt")
        << head << "<xsl:import href=\"group.xslt\"/><xsl:variable name=\"ids\" select=\"document('groups.xml')/root/group/id\"/>"
           "<xsl:template match=\"/\"><xsl:call-template name=\"each\"><xsl:with-param name=\"i\" select=\"1\"/>"
           "</xsl:call-template></xsl:template><xsl:template name=\"each\"><xsl:param name=\"i\"/>"
           "<xsl:if test=\"$ids[$i]\"><exsl:document href=\""
        << out << "/group{$ids[$i]}.html\" " << doc
        << "><xsl:call-template name=\"wl-page\"><xsl:with-param name=\"groupID\" select=\"number($ids[$i])\"/>"
           "</xsl:call-template></exsl:document><xsl:call-template name=\"each\"><xsl:with-param name=\"i\" "
           "select=\"$i + 1\"/></xsl:call-template></xsl:if></xsl:template></xsl:stylesheet>";
}

// One xsltproc run: the stylesheet over the source into the output, with the XPath parameters.
int Xsltproc(const std::string &stylesheet, const std::string &source, const std::string &output,
             const std::vector<std::pair<std::string, std::string>> &params = {})
{
    std::vector<wxString> args{"xsltproc", "-o", wxString::FromUTF8(output), "--stringparam", "preview_msg", "Preview only"};
    for (const auto &[name, value] : params)
        args.insert(args.end(), {"--param", wxString::FromUTF8(name), wxString::FromUTF8(value)});
    args.push_back(wxString::FromUTF8(stylesheet));
    args.push_back(wxString::FromUTF8(source));
    std::vector<const wchar_t *> argv;
    for (const wxString &arg : args)
        argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    return wxExecute(const_cast<wchar_t **>(argv.data()), wxEXEC_SYNC | wxEXEC_NODISABLE);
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

// xmllint's canonical form of the page (it writes it to its standard output only).
std::string Canonical(const std::string &page)
{
    const std::string canonical = page + ".c14n";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, canonical.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // the doctype warning
    const char *argv[] = {"xmllint", "--c14n", page.c_str(), nullptr};
    pid_t child = 0;
    int status = -1;
    if (posix_spawnp(&child, "xmllint", &actions, nullptr, const_cast<char **>(argv), environ) == 0)
        waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(canonical, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return status == 0 && !text.empty() ? text : "unreadable: " + page;
}
}

int main(int argc, char **argv)
{
    wxInitializer toolkit;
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
    WriteDrivers(xml, theirs);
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
            for (const char *driver : {"drive-product.xslt", "drive-group.xslt"})
                done = done && Xsltproc(xml + "/" + driver, xml + "/products.xml", "/dev/null") == 0;
            for (const SinglePage &page : SinglePages)
                done = done && Xsltproc(xml + "/" + page.generator, xml + "/" + page.source, theirs + "/" + page.file,
                                        page.params) == 0;
        }));
        if (!done) {
            std::fprintf(stderr, "xsltproc failed\n");
            return 1;
        }
    }

    int compared = 0, different = 0;
    for (int p = 0; p < products; p += std::max(1, products / 20), ++compared)
        different += Canonical(ours + "/product" + std::to_string(p) + ".html")
                     != Canonical(theirs + "/product" + std::to_string(p) + ".html");
    for (int g = 0; g < Groups; g += 25, ++compared)
        different += Canonical(ours + "/group" + std::to_string(g) + ".html")
                     != Canonical(theirs + "/group" + std::to_string(g) + ".html");

    for (const SinglePage &page : SinglePages)
        different += Canonical(ours + "/" + page.file) != Canonical(theirs + "/" + page.file), ++compared;

    std::printf("%d pages (%d products, %d categories)\n", pages, products, Groups);
    Side::Compare("ratio (ours / xsltproc; goals 1.1 CPU, 0.7 wall)", "WriteHtmlStore", ourSide,
                  "xsltproc, one run per generator", theirSide);
    std::printf("sampled pages compared: %d, different: %d\n", compared, different);
    delete themes;
    wxFileName::Rmdir(wxString::FromUTF8(root), wxPATH_RMDIR_RECURSIVE);
    return different == 0 ? 0 : 2;
}
