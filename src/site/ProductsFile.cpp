// "products.xml": the products to publish, each a "product" element of seven sections, their
// texts prepared for the mode's pages, amounts in hundredths and the featured and category-page
// decisions already taken from the shop settings.
#include "site/WebManager.h"

#include "catalogue/CategoriesManager.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"
#include "site/StoreXml.h"

#include <wx/intl.h>

#include <utility>
#include <vector>

using namespace StoreXml;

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

    KryptoXmlDoc doc;
    KryptoXmlNode *root = NewRoot(doc);
    if (categoryId != -1 || productId != -1) {
        ProductRecord product;
        if (products->GetProduct(categoryId, productId, product) != WL_OK)
            WL_RETURN(WL_FAILED, "Couldn't get the prodcut from the idCat and idProd ");
        const bool publish = (product.flags & ProductRecord::kUploaded) && !IsIncomplete(product.status) &&
                             !(product.status == kActive && IsIncomplete(product.prevstatus));
        if (publish) {
            m_progress.Step(_("Generating Product: ") + product.title);
            auto *node = new KryptoXmlNode(wxXML_ELEMENT_NODE, "product");
            SaveProductToNode(product, categoryId, node, facts);
            root->AddChild(node);
        }
    } else {
        std::map<int, std::list<int>> order;
        products->GetProductsOrder(order);
        std::list<int> categories;
        CCategoriesManager *categoryManager = CCategoriesManager::GetInstance();
        categoryManager->GetCategoriesOrder(categories);
        // The products to publish first, so that their pictures can be made side by side.
        std::vector<std::pair<int, ProductRecord>> chosen;
        for (int category : categories) {
            bool upload = false;
            const auto ids = order.find(category);
            if (category < 0 || ids == order.end() || categoryManager->GetUpload(category, upload) != WL_OK || !upload)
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
        XmlChildAppender appender(root);
        for (const auto &[category, product] : chosen) {
            m_progress.Step(_("Generating Product: ") + product.title);
            auto *node = new KryptoXmlNode(wxXML_ELEMENT_NODE, "product");
            SaveProductToNode(product, category, node, facts);
            appender.Append(node);
        }
    }
    if (!Save(doc, m_paths.xml, "products.xml"))
        WL_RETURN(WL_FAILED, "");
    WL_RETURN(WL_OK, "");
}

int WebManager::SaveProductToNode(const ProductRecord &product, int categoryId, KryptoXmlNode *node,
                                  const RunFacts &facts)
{
    ElementWriter sections(node);
    SaveProductInformation(product, categoryId, sections.Group("information"), facts);
    SaveProductPricing(product, sections.Group("pricing"));
    SaveProductCharging(product, sections.Group("charging"));
    SaveProductExtraOptions(product, sections.Group("extraoptions"));
    SaveInternalInformation(product, categoryId, sections.Group("internal"));
    SaveProductQuantity(product, sections.Group("quantity"));
    SaveImagesInformation(product, categoryId, sections.Group("images"));
    return WL_OK;
}

void WebManager::SaveProductInformation(const ProductRecord &p, int categoryId, KryptoXmlNode *section,
                                        const RunFacts &facts)
{
    ElementWriter info(section);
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

void WebManager::SaveProductPricing(const ProductRecord &p, KryptoXmlNode *section)
{
    ElementWriter pricing(section);
    pricing.Amount("yourprice", p.yourprice);
    pricing.Amount("retailprice", p.retailprice);
    pricing.Amount("discount", p.discount);
    if (p.applypercent || m_nMode != HtmlPages)
        pricing.Text("applypercent", BoolToOneZero(p.applypercent));
}

void WebManager::SaveProductCharging(const ProductRecord &p, KryptoXmlNode *section)
{
    ElementWriter charging(section);
    charging.CData("tax", Escaped(p.tax));
    charging.Amount("shipping", p.shipping);
    charging.Amount("handling", p.handling);
}

void WebManager::SaveProductExtraOptions(const ProductRecord &p, KryptoXmlNode *section)
{
    ElementWriter options(section);
    for (const wxString &name : p.optionslots) {
        const auto list = name.empty() ? p.options.end() : p.options.find(name);
        if (list == p.options.end())
            continue;
        ElementWriter option(options.Group("option"));
        option.CData("label", Escaped(name));
        ElementWriter items(option.Group("items"));
        long position = 0;
        for (const OptionValue &value : list->second) {
            ElementWriter item(items.Group("item"));
            item.CData("label", Escaped(value.label));
            item.Amount("price", value.price);
            item.Integer("id", position++);
        }
    }
    FlagIfSet(options, "forceoptions", p.forceoptions);
}

void WebManager::SaveInternalInformation(const ProductRecord &p, int categoryId, KryptoXmlNode *section)
{
    ElementWriter internal(section);
    internal.Integer("id", p.id);
    internal.Integer("groupid", categoryId);
    int parent = -1;
    CCategoriesManager::GetInstance()->GetCategoryParent(categoryId, parent);
    if (parent != -1)
        internal.Integer("parentid", parent);
    internal.Text("productdetailhref", "product");
}

void WebManager::SaveProductQuantity(const ProductRecord &p, KryptoXmlNode *section)
{
    ElementWriter quantity(section);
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
