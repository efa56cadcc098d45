// One page per call, as the site generator makes them: 1,000 transformations of a generated
// 10,000-product file, each with its own product id and a text parameter, through CXSLTTransform
// and through libxslt (xsltproc's library, bench/xslt_pages.c), each parsing both files once per
// round of 1,000 pages. Prints median and spread of CPU and wall time per round and the ratios.
#include "foundation/CXSLTTransform.h"

#include "RunProgram.h"
#include "ScriptRounds.h"
#include "SideReporter.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int Products = 10000;
constexpr int Pages = 1000;
constexpr int Rounds = 5;
const char *const ShopName = "Anna's Oak & Teak Shop"; // xsltproc refuses a text with both quote marks

const char *const Stylesheet = R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:param name="id" select="0"/>
<xsl:param name="shop" select="''"/>
<xsl:key name="product" match="product" use="@id"/>
<xsl:template match="/">
<html><head><title><xsl:value-of select="$shop"/></title></head><body>
<xsl:for-each select="key('product', $id)">
<h1><xsl:value-of select="name"/></h1><p class="price"><xsl:value-of select="price"/></p>
<div><xsl:value-of select="description" disable-output-escaping="yes"/></div>
<ul><xsl:for-each select="key('product', @id + 1) | key('product', @id + 2)"><li><xsl:value-of select="name"/></li></xsl:for-each></ul>
</xsl:for-each>
</body></html>
</xsl:template>
</xsl:stylesheet>
)xsl";

struct Files
{
    std::string folder, xml, xsl;
};

const Files &Generated()
{
    static const Files files = [] {
        const char *base = std::getenv("TMPDIR");
        std::string folder = std::string(base && *base ? base : "/tmp") + "/wareloom-bench-XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        Files made{folder, folder + "/products.xml", folder + "/page.xsl"};
        std::ofstream xml(made.xml, std::ios::binary);
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><products>\n";
        for (int i = 0; i < Products; ++i)
            xml << "<product id=\"" << i << "\"><name>Chair &quot;Oslo&quot; " << i << "</name><price>"
                << 100 + i % 900 << ".50</price><category>" << i % 40
                << "</category><description><![CDATA[<p>Solid oak, hand finished.</p><p>Ships flat.</p>"
                << std::string(i % 300, 'x') << "]]></description></product>\n";
        xml << "</products></root>\n";
        std::ofstream(made.xsl, std::ios::binary) << Stylesheet;
        return made;
    }();
    return files;
}

std::string OutputPath(int page)
{
    return Generated().folder + "/page" + std::to_string(page % 10) + ".html";
}

// A round: 1,000 pages from files the processor has not seen yet.
void CXSLTTransformPages(benchmark::State &state)
{
    const Files &files = Generated();
    CXSLTTransform xslt;
    if (!xslt.Init())
        state.SkipWithError("cannot start the XSLT processor");
    for (auto _ : state) {
        xslt.ForgetFiles();
        for (int page = 0; page < Pages; ++page)
            if (xslt.Transform({{"id", std::to_string(page * 7 % Products)}}, files.xml, files.xsl, OutputPath(page),
                               {{"shop", ShopName}}) != 0) {
                state.SkipWithError(xslt.GetLastError().utf8_string().c_str());
                return;
            }
    }
}
BENCHMARK(CXSLTTransformPages)->Iterations(1)->Repetitions(Rounds)->Unit(benchmark::kMillisecond);

// The same rounds in one libxslt process, timed by the program itself.
void LibxsltPages(benchmark::State &state)
{
    const Files &files = Generated();
    const std::string results = files.folder + "/rounds.txt";
    ReportRounds(state,
                 RunProgram({XSLT_PAGES_PROGRAM, files.xsl, files.xml, files.folder, std::to_string(Pages),
                             std::to_string(Products), ShopName, std::to_string(state.max_iterations), results}),
                 results, "xslt_pages failed");
}
BENCHMARK(LibxsltPages)->Iterations(1)->Repetitions(Rounds)->UseManualTime()->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    SideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.Compare("1,000 pages, both files parsed once", "CXSLTTransformPages", "LibxsltPages");
    if (!Generated().folder.empty())
        wxFileName::Rmdir(wxString::FromUTF8(Generated().folder), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
