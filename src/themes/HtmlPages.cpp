#include "themes/HtmlPages.h"

#include "foundation/CXSLTTransform.h"
#include "foundation/KryptoXmlDoc.h"
#include "foundation/KryptoXmlNode.h"
#include "foundation/Md5Digest.h"
#include "foundation/RegularFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/StoreFileNames.h"
#include "foundation/TextConversions.h"
#include "themes/PageLedger.h"

#include <wx/filename.h>

#include <map>
#include <set>
#include <string>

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
    // The digests of the product trees that a page of "products.xml" reads besides its own
    // parameters: by the product id and the category id it looks up, and the starred products,
    // each in the order of the file.
    std::map<long, std::string> byProduct, byGroup;
    std::string starred;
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

void AddProduct(const HtmlPagesProduct &product, StoreContent &content)
{
    content.products[product.group][product.id] = product.title;
    content.byProduct[product.id] += product.digest;
    content.byGroup[product.group] += product.digest;
    if (product.starred)
        content.starred += product.digest;
}

// Given by the run that wrote the file, or read through the XSLT processor, which keeps the parsed
// file for the pages it then writes from it: a large store's products are parsed at most once a run.
// The generators look products up as docs/ThemeTemplates.md says: the page's product by
// "internal/id", its category's products by "internal/groupid", and the starred products by
// "information/isstarred" being "1", each a plain text as the products file writes it. A data
// place that reads other products needs its own digest here.
bool ReadProducts(const HtmlPagesRun &run, const wxString &xml, StoreContent &content)
{
    bool read = true;
    if (run.products) {
        for (const HtmlPagesProduct &product : *run.products)
            AddProduct(product, content);
    } else {
        CXSLTTransform *xslt = CXSLTTransform::GetInstance();
        read = (xslt->IsInitialized() || xslt->Init())
               && xslt->ReadRecords(
                      xml + "products.xml", "product",
                      {"internal/groupid", "internal/id", "information/title", "information/isstarred"},
                      [&](const std::vector<wxString> &fields, const std::string &digest) {
                          AddProduct({Number(fields[0]), Number(fields[1]), fields[2], fields[3] == "1", digest}, content);
                      })
                      == 0;
    }
    // Each page reads a few of these: one digest each rather than their lists.
    for (auto *parts : {&content.byProduct, &content.byGroup})
        for (auto &entry : *parts)
            entry.second = Md5HexText(entry.second);
    content.starred = Md5HexText(content.starred);
    return read;
}

bool ReadStore(const HtmlPagesRun &run, const wxString &xml, StoreContent &content, wxString &error)
{
    const bool read = ReadProducts(run, xml, content)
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

// Writes the pages, keeping those of the kept output whose inputs are what they were written from.
class PageWriter
{
public:
    PageWriter(const HtmlGeneratorSet &generators, const HtmlPagesRun &run, const StoreContent &content)
        : m_generators(generators), m_run(run), m_content(content),
          m_xml(wxFileName::DirName(run.xml).GetPathWithSep()),
          m_output(wxFileName::DirName(run.output).GetPathWithSep())
    {
        m_ledger.Load(run.ledger, run.output);
        if (!run.ledger.empty())
            m_shared = ShopDigest() + FileDigest("groups.xml") + FileDigest("pages.xml");
    }

    bool Write(HtmlGenerator generator, const wxString &source, const wxString &file,
               const std::vector<StringPair> &ids, wxString &error)
    {
        CXSLTTransform *xslt = Processor(generator, file, error);
        if (!xslt)
            return false;
        const std::string digest = Digest(generator, source, ids);
        if (m_ledger.Keeps(file, digest))
            return true;
        if (xslt->Transform(ids, m_xml + source, m_generators[generator], m_output + file) != 0) {
            error = xslt->GetLastError();
            return false;
        }
        m_ledger.Note(file, digest);
        ++m_transformed;
        return true;
    }

    // The pages of some generators from "products.xml", each generator's written side by side and
    // the generators too; each page's name is reported once it is kept or written, the kept ones first.
    struct GeneratorPages
    {
        HtmlGenerator generator;
        std::vector<CXSLTTransform::Output> pages;
        std::vector<wxString> names;
    };
    bool WriteAll(const std::vector<GeneratorPages> &generators, wxString &error)
    {
        struct Written
        {
            const GeneratorPages *generator;
            std::vector<CXSLTTransform::Output> outputs;
            std::vector<size_t> pages;
            std::vector<std::string> digests;
        };
        std::vector<Written> sets;
        for (const GeneratorPages &set : generators) {
            if (set.pages.empty())
                continue;
            if (!Processor(set.generator, set.pages.front().path, error))
                return false;
            Written &written = sets.emplace_back(Written{&set, {}, {}, {}});
            for (size_t page = 0; page < set.pages.size(); ++page) {
                std::string digest = Digest(set.generator, "products.xml", set.pages[page].expressions);
                if (m_ledger.Keeps(set.pages[page].path, digest)) {
                    Report(set.names[page]);
                    continue;
                }
                written.outputs.push_back({set.pages[page].expressions, m_output + set.pages[page].path});
                written.pages.push_back(page);
                written.digests.push_back(std::move(digest));
            }
        }
        std::vector<CXSLTTransform::PageSet> transforms;
        for (const Written &set : sets) {
            if (set.outputs.empty())
                continue;
            transforms.push_back({m_generators[set.generator->generator], set.outputs, [&](size_t output) {
                                      const size_t page = set.pages[output];
                                      m_ledger.Note(set.generator->pages[page].path, set.digests[output]);
                                      ++m_transformed;
                                      Report(set.generator->names[page]);
                                  }});
        }
        if (transforms.empty())
            return true;
        CXSLTTransform *xslt = CXSLTTransform::GetInstance();
        if (xslt->TransformAll(m_xml + "products.xml", "wl-page", transforms) != 0) {
            error = xslt->GetLastError();
            return false;
        }
        return true;
    }

    // Keeps the record of the run's pages for the next run.
    void Finish()
    {
        m_ledger.Save();
        if (m_run.transformed)
            *m_run.transformed = m_transformed;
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

    // The shop's settings as the pages read them: without the run's time and the salted password
    // hash, which no data place shows and which differ on every run.
    std::string ShopDigest() const
    {
        std::string digest;
        CXSLTTransform::GetInstance()->ReadRecords(
            m_xml + "shop.xml", "shop", {}, [&](const std::vector<wxString> &, const std::string &shop) { digest += shop; },
            {"timestamp", "datesync", "serverloginpassword"});
        return digest;
    }

    std::string FileDigest(const wxString &name) const
    {
        std::string bytes;
        wxString error;
        return ReadRegularFile(m_xml + name, bytes, error, kMaxDocumentBytes)
                   ? Md5HexText(bytes)
                   : std::string();
    }

    // The digest of what the page is written from: its generator, source and parameters, the
    // store's small files, and from "products.xml" the parts it reads (see ReadProducts); empty
    // without a ledger, or when the parameters name no plain ids.
    std::string Digest(HtmlGenerator generator, const wxString &source, const std::vector<StringPair> &ids)
    {
        if (m_run.ledger.empty())
            return std::string();
        const GeneratorReads &reads = Reads(generator);
        std::string inputs = "pages 1\t" + reads.digest + m_shared + source.utf8_string();
        long group = -1, product = -1;
        for (const auto &[name, value] : ids) {
            long *id = name == "groupID" ? &group : name == "productID" ? &product : nullptr;
            if (id && !value.ToLong(id))
                return std::string();
            inputs += "\t" + name.utf8_string() + "=" + value.utf8_string();
        }
        if (source == "products.xml") {
            const auto part = [](const std::map<long, std::string> &parts, long id) {
                const auto found = parts.find(id);
                return found == parts.end() ? std::string(32, '-') : found->second;
            };
            inputs += part(m_content.byProduct, product);
            if (reads.categoryProducts)
                inputs += "\tcategory" + part(m_content.byGroup, group);
            if (reads.starred)
                inputs += "\tstarred" + m_content.starred;
        }
        return Md5HexText(inputs);
    }

    // What a generator reads besides its page's own product, told by its text: a category's
    // products only through the key "wl-group-products" (declared in every generator, used where a
    // data place lists them) and the starred products only by "isstarred". Any doubt reads as a use.
    struct GeneratorReads
    {
        std::string digest;
        bool categoryProducts = true;
        bool starred = true;
    };
    const GeneratorReads &Reads(HtmlGenerator generator)
    {
        const auto known = m_reads.find(generator);
        if (known != m_reads.end())
            return known->second;
        GeneratorReads &reads = m_reads[generator];
        std::string text;
        wxString error;
        if (!ReadRegularFile(m_generators[generator], text, error, kMaxDocumentBytes))
            return reads;
        reads.digest = Md5HexText(text);
        const auto count = [&](const std::string &what) {
            size_t found = 0;
            for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
                ++found;
            return found;
        };
        reads.categoryProducts = count("wl-group-products") != count("name=\"wl-group-products\"");
        reads.starred = count("isstarred") != 0;
        return reads;
    }

    const HtmlGeneratorSet &m_generators;
    const HtmlPagesRun &m_run;
    const StoreContent &m_content;
    wxString m_xml;
    wxString m_output;
    PageLedger m_ledger;
    std::string m_shared;
    std::map<HtmlGenerator, GeneratorReads> m_reads;
    size_t m_transformed = 0;
};

// Joined rather than formatted: a run names tens of thousands of pages.
wxString Id(long id)
{
    return wxString(std::to_wstring(id));
}
}

int WriteHtmlStore(const HtmlGeneratorSet &generators, const HtmlPagesRun &run, wxString &error)
{
    StoreContent content;
    if (!ReadStore(run, wxFileName::DirName(run.xml).GetPathWithSep(), content, error))
        return WL_FAILED;
    for (const StorePage &page : content.pages) {
        if (page.type != "staticpage")
            continue;
        if (StoreWritesFileName(page.fileName)) {
            error = "The page \"" + page.name + "\" has the file name \"" + page.fileName
                    + "\", which the store uses itself";
            return WL_FAILED;
        }
    }

    PageWriter writer(generators, run, content);
    const wxString ext = run.extension;
    std::vector<PageWriter::GeneratorPages> sets{{GroupGenerator, {}, {}}, {ProductGenerator, {}, {}}};
    for (const auto &[groupId, name] : content.groups) {
        sets[0].pages.push_back({{{"groupID", Id(groupId)}}, "group" + Id(groupId) + ext});
        sets[0].names.push_back(name);
    }
    std::set<long> written;
    for (const auto &[groupId, products] : content.products) {
        for (const auto &[productId, title] : products) {
            if (!written.insert(productId).second)
                continue;
            sets[1].pages.push_back(
                {{{"groupID", Id(groupId)}, {"productID", Id(productId)}}, "product" + Id(productId) + ext});
            sets[1].names.push_back(title);
        }
    }
    if (!writer.WriteAll(sets, error))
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
    writer.Finish();
    return WL_OK;
}

int WriteHtmlProductPage(const HtmlGeneratorSet &generators, const HtmlPagesRun &run, int categoryId, int productId,
                         wxString &error)
{
    StoreContent content;
    if (!ReadProducts(run, wxFileName::DirName(run.xml).GetPathWithSep(), content)) {
        error = "The store's products cannot be read from " + run.xml;
        return WL_FAILED;
    }
    const auto group = content.products.find(categoryId);
    if (group == content.products.end() || !group->second.count(productId)) {
        error = "Couldn't find product for preview";
        return WL_BAD_PARAMS;
    }
    PageWriter writer(generators, run, content);
    return writer.Write(ProductGenerator, "products.xml", "product" + Id(productId) + run.extension,
                        {{"groupID", Id(categoryId)}, {"productID", Id(productId)}}, error)
               ? WL_OK
               : WL_FAILED;
}
