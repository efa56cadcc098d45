#include "themes/HtmlPages.h"

#include "foundation/CXSLTTransform.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/KryptoXmlNode.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"

#include <wx/filename.h>

#include <map>
#include <set>

namespace {
struct StorePage
{
    long id = -1;
    wxString type;
    wxString fileName;
    wxString name; // as the pages file writes it, escaped for HTML
};

struct StoreContent
{
    std::map<long, wxString> groups;                      // id -> name
    std::map<long, std::map<long, wxString>> products;    // group id -> product id -> title
    std::vector<StorePage> pages;                         // in menu order
};

const KryptoXmlNode *Child(const KryptoXmlNode *node, const char *name)
{
    for (const KryptoXmlNode *c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c;
    return nullptr;
}

wxString Text(const KryptoXmlNode *node)
{
    wxString text;
    if (node)
        node->GetAllText(text);
    return text;
}

long Number(wxString text)
{
    long value = -1;
    return text.Trim().Trim(false).ToLong(&value) ? value : -1;
}

// Calls the visitor with every element of that name below the root of the file.
template <typename Visit>
bool EachElement(const wxString &path, const char *name, Visit visit)
{
    KryptoXmlDoc doc;
    if (!doc.Load(path) || !doc.GetRoot())
        return false;
    for (const KryptoXmlNode *c = doc.GetRoot()->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            visit(c);
    return true;
}

// Read through the XSLT processor, which keeps the parsed file for the pages it then writes from it:
// a large store's products are parsed once a run.
bool ReadProducts(const wxString &xml, StoreContent &content)
{
    CXSLTTransform *xslt = CXSLTTransform::GetInstance();
    return (xslt->IsInitialized() || xslt->Init())
           && xslt->ReadRecords(xml + "products.xml", "product", {"internal/groupid", "internal/id", "information/title"},
                                [&](const std::vector<wxString> &fields) {
                                    content.products[Number(fields[0])][Number(fields[1])] = fields[2];
                                }) == 0;
}

bool ReadStore(const wxString &xml, StoreContent &content, wxString &error)
{
    const bool read = ReadProducts(xml, content)
                      && EachElement(xml + "groups.xml", "group", [&](const KryptoXmlNode *g) {
                             content.groups[Number(Text(Child(g, "id")))] = Text(Child(g, "name"));
                         })
                      && EachElement(xml + "pages.xml", "pages", [&](const KryptoXmlNode *pages) {
                             for (const KryptoXmlNode *p = pages->GetChildren(); p; p = p->GetNext())
                                 if (p->GetType() == wxXML_ELEMENT_NODE && p->GetName() == "page")
                                     content.pages.push_back({Number(Text(Child(p, "id"))), Text(Child(p, "type")),
                                                              RemoveInvalidXmlChars(Text(Child(p, "filename")), false),
                                                              Text(Child(p, "name"))});
                         });
    if (!read)
        error = "The store's XML files cannot be read from " + xml;
    return read;
}

// The page names a run writes itself, which no store page may take.
bool RunWritesName(const wxString &name, const StoreContent &content)
{
    static const std::set<wxString> fixed{"index", "home", "cart", "category", "ppdetail", "ppfinal"};
    if (fixed.count(name))
        return true;
    long id = 0;
    if (name.StartsWith("group") && name.Mid(5).ToLong(&id))
        return content.groups.count(id) != 0;
    if (name.StartsWith("product") && name.Mid(7).ToLong(&id)) {
        for (const auto &[group, products] : content.products)
            if (products.count(id))
                return true;
    }
    return false;
}

class PageWriter
{
public:
    PageWriter(const HtmlGeneratorSet &generators, const HtmlPagesRun &run)
        : m_generators(generators), m_run(run), m_xml(wxFileName::DirName(run.xml).GetPathWithSep()),
          m_output(wxFileName::DirName(run.output).GetPathWithSep())
    {
    }

    const wxString &Xml() const { return m_xml; }

    bool Write(HtmlGenerator generator, const wxString &source, const wxString &file,
               const std::vector<StringPair> &ids, wxString &error)
    {
        CXSLTTransform *xslt = Processor(generator, file, error);
        if (!xslt)
            return false;
        if (xslt->Transform(ids, m_xml + source, m_generators[generator], m_output + file) != 0) {
            error = xslt->GetLastError();
            return false;
        }
        return true;
    }

    // The pages of one generator from "products.xml", written side by side; each page's name is
    // reported in order once it is written.
    bool WriteAll(HtmlGenerator generator, const std::vector<CXSLTTransform::Output> &pages,
                  const std::vector<wxString> &names, wxString &error)
    {
        if (pages.empty())
            return true;
        CXSLTTransform *xslt = Processor(generator, pages.front().path, error);
        if (!xslt)
            return false;
        std::vector<CXSLTTransform::Output> outputs = pages;
        for (CXSLTTransform::Output &output : outputs)
            output.path = m_output + output.path;
        if (xslt->TransformAll(m_xml + "products.xml", m_generators[generator], "wl-page", outputs,
                               [&](size_t page) { Report(names[page]); }) != 0) {
            error = xslt->GetLastError();
            return false;
        }
        return true;
    }

    void Report(const wxString &what)
    {
        if (m_run.progress)
            m_run.progress(what);
    }

private:
    CXSLTTransform *Processor(HtmlGenerator generator, const wxString &file, wxString &error) const
    {
        CXSLTTransform *xslt = CXSLTTransform::GetInstance();
        if (!xslt->IsInitialized() && !xslt->Init()) {
            error = xslt->GetLastError();
            return nullptr;
        }
        if (m_generators[generator].empty()) {
            error = "The theme has no template for " + file;
            return nullptr;
        }
        return xslt;
    }

    const HtmlGeneratorSet &m_generators;
    const HtmlPagesRun &m_run;
    wxString m_xml;
    wxString m_output;
};

wxString Id(long id)
{
    return wxString::Format("%ld", id);
}
}

int WriteHtmlStore(const HtmlGeneratorSet &generators, const HtmlPagesRun &run, wxString &error)
{
    StoreContent content;
    if (!ReadStore(wxFileName::DirName(run.xml).GetPathWithSep(), content, error))
        return WL_FAILED;
    for (const StorePage &page : content.pages) {
        if (page.type != "staticpage")
            continue;
        if (page.fileName.empty() || page.fileName == "." || page.fileName == ".." || RunWritesName(page.fileName, content)) {
            error = "The page \"" + page.name + "\" has the file name \"" + page.fileName
                    + "\", which the store uses itself";
            return WL_FAILED;
        }
    }

    PageWriter writer(generators, run);
    const wxString ext = run.extension;
    std::vector<CXSLTTransform::Output> pages;
    std::vector<wxString> names;
    for (const auto &[groupId, name] : content.groups) {
        pages.push_back({{{"groupID", Id(groupId)}}, "group" + Id(groupId) + ext});
        names.push_back(name);
    }
    if (!writer.WriteAll(GroupGenerator, pages, names, error))
        return WL_FAILED;
    pages.clear();
    names.clear();
    std::set<long> written;
    for (const auto &[groupId, products] : content.products) {
        for (const auto &[productId, title] : products) {
            if (!written.insert(productId).second)
                continue;
            pages.push_back({{{"groupID", Id(groupId)}, {"productID", Id(productId)}}, "product" + Id(productId) + ext});
            names.push_back(title);
        }
    }
    if (!writer.WriteAll(ProductGenerator, pages, names, error))
        return WL_FAILED;
    if (run.homeUsesPage) {
        for (const StorePage &page : content.pages)
            if (page.id == 0 && !page.fileName.empty()
                && !writer.Write(StaticPageGenerator, "products.xml", page.fileName + ".html", {{"pageID", "0"}}, error))
                return WL_FAILED;
    }
    if (!writer.Write(IndexGenerator, "products.xml", "index" + ext, {{"pageID", "1"}}, error))
        return WL_FAILED;
    if (!generators[CategoryPageGenerator].empty()
        && !writer.Write(CategoryPageGenerator, "products.xml", "category" + ext, {{"pageID", "2"}}, error))
        return WL_FAILED;
    if (!run.catalogue
        && (!writer.Write(CartGenerator, "products.xml", "cart" + ext, {{"pageID", "3"}, {"checkout_step1", "1"}}, error)
            || !writer.Write(PaymentDetailGenerator, "products.xml", "ppdetail" + ext, {}, error)
            || !writer.Write(PaymentFinalGenerator, "products.xml", "ppfinal" + ext, {}, error)))
        return WL_FAILED;
    for (const StorePage &page : content.pages) {
        if (page.type == "staticpage"
            && !writer.Write(StaticPageGenerator, "pages.xml", page.fileName + ext, {{"pageID", Id(page.id)}}, error))
            return WL_FAILED;
    }
    return WL_OK;
}

int WriteHtmlProductPage(const HtmlGeneratorSet &generators, const HtmlPagesRun &run, int categoryId, int productId,
                         wxString &error)
{
    StoreContent content;
    if (!ReadProducts(wxFileName::DirName(run.xml).GetPathWithSep(), content)) {
        error = "The store's products cannot be read from " + run.xml;
        return WL_FAILED;
    }
    const auto group = content.products.find(categoryId);
    if (group == content.products.end() || !group->second.count(productId)) {
        error = "Couldn't find product for preview";
        return WL_BAD_PARAMS;
    }
    PageWriter writer(generators, run);
    return writer.Write(ProductGenerator, "products.xml", "product" + Id(productId) + run.extension,
                        {{"groupID", Id(categoryId)}, {"productID", Id(productId)}}, error)
               ? WL_OK
               : WL_FAILED;
}
