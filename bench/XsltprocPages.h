#pragma once
// xsltproc writing a store's category and product pages from the run's XML folder with the
// program's own generators ("group.xslt", "product.xslt" beside the XML files), one run per
// generator: a driver stylesheet imports the generator and writes each page with exsl:document.
// And xmllint's canonical form of a page, to hold both sides' pages against each other.
#include <wx/string.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

extern char **environ;

namespace XsltprocPages {

// Writes "drive-product.xslt" and "drive-group.xslt" into the XML folder; their pages go to out.
inline void WriteDrivers(const std::string &xml, const std::string &out)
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

// One xsltproc run: the stylesheet over the source into the output, with the preview message the
// generators were made with and the XPath parameters; its exit status. Given a peak log, the run's
// peak of resident memory is added to it as a line of kilobytes, by /usr/bin/time: a child's own
// figure from the kernel starts from its parent's when that forked it.
inline int Run(const std::string &stylesheet, const std::string &source, const std::string &output,
               const wxString &previewMessage, const std::vector<std::pair<std::string, std::string>> &params = {},
               const std::string &peakLog = {})
{
    std::vector<wxString> args;
    if (!peakLog.empty())
        args = {"/usr/bin/time", "-a", "-o", wxString::FromUTF8(peakLog), "-f", "%M"};
    args.insert(args.end(),
                {"xsltproc", "-o", wxString::FromUTF8(output), "--stringparam", "preview_msg", previewMessage});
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

// Both drivers in turn, every category and product page; true when both runs succeed.
inline bool WriteAll(const std::string &xml, const wxString &previewMessage, const std::string &peakLog = {})
{
    return Run(xml + "/drive-group.xslt", xml + "/products.xml", "/dev/null", previewMessage, {}, peakLog) == 0
           && Run(xml + "/drive-product.xslt", xml + "/products.xml", "/dev/null", previewMessage, {}, peakLog) == 0;
}

// The highest of the peaks in the log, in megabytes; -1 without any.
inline double PeakMegabytes(const std::string &peakLog)
{
    std::ifstream in(peakLog);
    double highest = -1;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            highest = std::max(highest, std::stod(line) / 1024.0);
    return highest;
}

// xmllint's canonical form of the page (it writes it to its standard output only).
inline std::string Canonical(const std::string &page)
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

} // namespace XsltprocPages
