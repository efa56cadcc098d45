// "products.xml": the products to publish, each a "product" element of seven sections, their
// texts prepared for the mode's pages, amounts in hundredths and the featured and category-page
// decisions already taken from the shop settings.
#include "site/WebManager.h"

#include "catalogue/CategoriesManager.h"
#include "foundation/CXSLTTransform.h"
#include "foundation/Md5Digest.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"
#include "site/StoreXml.h"

#include <wx/intl.h>

#include <algorithm>
#include <array>
#include <string>

#include <utility>
#include <vector>

using namespace StoreXml;
using ProjectXml::ElementStream;

namespace {

constexpr int kActive = 0;
constexpr int kSemiPopulated = 2;
constexpr int kEmpty = 3;

bool IsIncomplete(int status)
{
    return status == kSemiPopulated || status == kEmpty;
}

// A position counted from 1 within the limit; compared unsigned, so an unknown position (-1)
// never qualifies.
bool WithinFirst(int position, int count)
{
    return unsigned(position) <= unsigned(count);
}

} // namespace

int WebManager::SaveProducts(int categoryId, int productId)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SaveProducts -> The Object is not initialized");
    CProductManager *products = CProductManager::GetInstance();
    RunFacts facts;
    facts.totalProducts = TotalProducts();
    products->GetPublishPositions(facts.positions);

    // Written as a stream: a store of ten thousand products would otherwise be built as a tree
    // of a million nodes first, only to be written out once.
    std::string bytes;
    XmlStreamWriter xml(bytes, 1);
    ElementStream out(xml);
    m_writtenProducts.clear();
    m_productPlaces = PhpDataFile::Products();
    Md5Digest md5;
    // Translated once: each product's step only joins its title.
    const wxString step = _("Generating Product: ");
    // Each product is noted with the digest of its bytes, so that the pages need not parse the
    // file to learn what changed.
    const auto write = [&](const ProductRecord &product, int category) {
        m_progress.Step(step + product.title);
        const size_t start = bytes.size();
        out.Group("product", [&] { SaveProduct(product, category, out, facts); });
        md5.Update(bytes.data() + start, bytes.size() - start);
        const std::array<unsigned char, 16> digest = md5.Finish();
        std::string digestBytes(digest.begin(), digest.end());
        m_productPlaces.places.push_back({start, bytes.size(), digestBytes});
        m_writtenProducts.push_back({category, product.id, Escaped(product.title), IsStarred(product, category, facts),
                                     std::move(digestBytes)});
    };
    {
        const auto root = out.Group("root");
        if (categoryId != -1 || productId != -1) {
            ProductRecord product;
            if (products->GetProduct(categoryId, productId, product) != WL_OK)
                WL_RETURN(WL_FAILED, "Couldn't get the prodcut from the idCat and idProd ");
            const bool publish = (product.flags & ProductRecord::kUploaded) && !IsIncomplete(product.status) &&
                                 !(product.status == kActive && IsIncomplete(product.prevstatus));
            if (publish)
                write(product, categoryId);
        } else {
            std::map<int, std::list<int>> order;
            products->GetProductsOrder(order);
            std::list<int> categories;
            CCategoriesManager *categoryManager = CCategoriesManager::GetInstance();
            categoryManager->GetCategoriesOrder(categories);
            // The products to publish first, so that their pictures can be made side by side.
            std::vector<std::pair<int, ProductRecord>> chosen;
            // Records hold the toolkit's strings, which a growing vector copies.
            chosen.reserve(size_t(std::max(0, facts.totalProducts)));
            for (int category : categories) {
                bool upload = false;
                const auto ids = order.find(category);
                if (category < 0 || ids == order.end() || categoryManager->GetUpload(category, upload) != WL_OK ||
                    !upload)
                    continue;
                for (int id : ids->second) {
                    ProductRecord product;
                    products->GetProduct(category, id, product);
                    if (ProductPasses(product, facts.totalProducts))
                        chosen.emplace_back(category, std::move(product));
                }
            }
            std::vector<std::pair<int, const ProductRecord *>> pictures;
            for (const auto &[category, product] : chosen)
                pictures.emplace_back(category, &product);
            m_pictures.Prepare(pictures, [this] { m_progress.KeepAlive(); });
            for (const auto &[category, product] : chosen)
                write(product, category);
        }
    }
    if (!Save(bytes, m_paths.xml, "products.xml"))
        WL_RETURN(WL_FAILED, "");
    // The pages are transformed from it after the other XML files are written and the pages to
    // write again are chosen: it is parsed meanwhile.
    CXSLTTransform *xslt = CXSLTTransform::GetInstance();
    if (m_nMode == HtmlPages && (xslt->IsInitialized() || xslt->Init()))
        xslt->Prefetch(m_paths.xml + "/products.xml");
    m_productsXml = std::move(bytes);
    m_productPlaces.xml = &m_productsXml;
    WL_RETURN(WL_OK, "");
}

void WebManager::SaveProduct(const ProductRecord &product, int categoryId, ElementStream &out, const RunFacts &facts)
{
    out.Group("information", [&] { SaveProductInformation(product, categoryId, out, facts); });
    out.Group("pricing", [&] { SaveProductPricing(product, out); });
    out.Group("charging", [&] { SaveProductCharging(product, out); });
    out.Group("extraoptions", [&] { SaveProductExtraOptions(product, out); });
    out.Group("internal", [&] { SaveInternalInformation(product, categoryId, out); });
    out.Group("quantity", [&] { SaveProductQuantity(product, out); });
    out.Group("images", [&] { SaveImagesInformation(product, categoryId, out); });
}

void WebManager::SaveProductInformation(const ProductRecord &p, int categoryId, ElementStream &info,
                                        const RunFacts &facts)
{
    info.CData("title", Escaped(p.title));
    info.CData("shortdescription", Escaped(p.shortdescription));
    const wxString description = ContentText(m_nMode, p.longdescription);
    if (!description.empty())
        info.CData("longdescription", description);
    info.Text("weight", m_nMode == HtmlPages ? p.weight.ToText() : Int64ToText(p.weight.GetValue()));
    info.Integer("weightdecimals", p.weight.GetDecimals());
    info.Text("weightunits", WeightUnitText(p.weightunits));
    FlagIfSet(info, "showweight", p.showweight);
    FlagIfSet(info, "isstarred", IsStarred(p, categoryId, facts));
    FlagIfSet(info, "showincategory", IsShownInCategory(p, facts));
    info.CData("metakeywords", Escaped(p.metakeywords));
    info.CData("metadescription", Escaped(p.metadescription));
    // Not trimmed or made one line: the SKU is the store's key of the product.
    info.CData("sku", EscapeHtmlEntities(p.sku));
    FlagIfSet(info, "showstock", p.showstock);
    info.Integer("stocksunit", p.stockunits == -1 ? p.storeunits : p.stockunits);
    info.Integer("syncunit", p.storeunits);
}

void WebManager::SaveProductPricing(const ProductRecord &p, ElementStream &pricing)
{
    pricing.Amount("yourprice", p.yourprice);
    pricing.Amount("retailprice", p.retailprice);
    pricing.Amount("discount", p.discount);
    if (p.applypercent || m_nMode != HtmlPages)
        pricing.Text("applypercent", BoolToOneZero(p.applypercent));
}

void WebManager::SaveProductCharging(const ProductRecord &p, ElementStream &charging)
{
    charging.CData("tax", Escaped(p.tax));
    charging.Amount("shipping", p.shipping);
    charging.Amount("handling", p.handling);
}

void WebManager::SaveProductExtraOptions(const ProductRecord &p, ElementStream &options)
{
    for (const wxString &name : p.optionslots) {
        const auto list = name.empty() ? p.options.end() : p.options.find(name);
        if (list == p.options.end())
            continue;
        const auto option = options.Group("option");
        options.CData("label", Escaped(name));
        const auto items = options.Group("items");
        long position = 0;
        for (const OptionValue &value : list->second) {
            const auto item = options.Group("item");
            options.CData("label", Escaped(value.label));
            options.Amount("price", value.price);
            options.Integer("id", position++);
        }
    }
    FlagIfSet(options, "forceoptions", p.forceoptions);
}

void WebManager::SaveInternalInformation(const ProductRecord &p, int categoryId, ElementStream &internal)
{
    internal.Integer("id", p.id);
    internal.Integer("groupid", categoryId);
    int parent = -1;
    CCategoriesManager::GetInstance()->GetCategoryParent(categoryId, parent);
    if (parent != -1)
        internal.Integer("parentid", parent);
    internal.Text("productdetailhref", "product");
}

void WebManager::SaveProductQuantity(const ProductRecord &p, ElementStream &quantity)
{
    quantity.Text("typequantity", QuantityModeText(p.typequantity));
    quantity.Integer("defaultquantity", p.defaultquantity);
    quantity.Integer("minrangequantity", p.minrangequantity);
    quantity.Integer("maxrangequantity", p.maxrangequantity);
}

bool WebManager::IsStarred(const ProductRecord &p, int categoryId, const RunFacts &facts) const
{
    const ShopSettingsRecord &s = m_project;
    const bool featured = p.flags & ProductRecord::kStarred;
    const auto position = facts.positions.find(p.id);
    const int global = position == facts.positions.end() ? -1 : position->second.global;
    const int inCategory = position == facts.positions.end() ? -1 : position->second.inCategory;
    if (s.shoppageoption == 0) {
        switch (s.shoppagelistitems) {
        case 0: return featured;
        case 1: return WithinFirst(global, s.shophomeonlyprodnumberlist);
        case 2: return true;
        case 3: return categoryId == s.idcategoryitemlist;
        default: return false;
        }
    }
    if (s.shoppageoption == 1) {
        switch (s.showhomeproductlist) {
        case 0: return featured;
        case 1: return WithinFirst(inCategory, s.showhomenumberproductlist);
        case 2: return true;
        default: return false;
        }
    }
    return false;
}

bool WebManager::IsShownInCategory(const ProductRecord &p, const RunFacts &facts) const
{
    const ShopSettingsRecord &s = m_project;
    const auto position = facts.positions.find(p.id);
    switch (s.showcategoryproductlist) {
    case 0: return p.flags & ProductRecord::kStarred;
    case 1: return WithinFirst(position == facts.positions.end() ? -1 : position->second.inCategory,
                               s.showcategorynumberproductlist);
    case 2: return true;
    default: return false;
    }
}
