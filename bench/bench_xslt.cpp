// One page per call, as the site generator makes them: 1,000 transformations of a generated
// 10,000-product file, each with its own product id and a text parameter, through CXSLTTransform
// and through xsltproc (one process per page, so it reads and parses both files every time).
// Prints the ratio of the two at the end.
#include "foundation/CXSLTTransform.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {
constexpr int Products = 10000;
constexpr int Pages = 1000;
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

void CXSLTTransformPages(benchmark::State &state)
{
    const Files &files = Generated();
    CXSLTTransform xslt;
    if (!xslt.Init())
        state.SkipWithError("cannot start the XSLT processor");
    int page = 0;
    for (auto _ : state) {
        const int id = page * 7 % Products;
        if (xslt.Transform({{"id", std::to_string(id)}}, files.xml, files.xsl, OutputPath(page++),
                           {{"shop", ShopName}}) != 0)
            state.SkipWithError(xslt.GetLastError().utf8_string().c_str());
    }
}
BENCHMARK(CXSLTTransformPages)->Iterations(Pages)->Unit(benchmark::kMillisecond);

void XsltprocPages(benchmark::State &state)
{
    const Files &files = Generated();
    int page = 0;
    for (auto _ : state) {
        const std::string id = std::to_string(page * 7 % Products), output = OutputPath(page++);
        std::vector<const char *> argv = {"xsltproc", "--param", "id", id.c_str(), "--stringparam", "shop", ShopName,
                                          "-o", output.c_str(), files.xsl.c_str(), files.xml.c_str(), nullptr};
        pid_t child;
        int status = -1;
        if (posix_spawnp(&child, "xsltproc", nullptr, nullptr, const_cast<char **>(argv.data()), environ) != 0 ||
            waitpid(child, &status, 0) != child || status != 0)
            state.SkipWithError("xsltproc failed (is it installed?)");
    }
}
BENCHMARK(XsltprocPages)->Iterations(Pages)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.times.find("CXSLTTransformPages/iterations:1000");
    const auto theirs = reporter.times.find("XsltprocPages/iterations:1000");
    if (ours != reporter.times.end() && theirs != reporter.times.end() && ours->second > 0)
        std::printf("xsltproc takes %.1f times as long as CXSLTTransform per page\n", theirs->second / ours->second);
    if (!Generated().folder.empty())
        wxFileName::Rmdir(wxString::FromUTF8(Generated().folder), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
