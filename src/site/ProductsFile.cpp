// "products.xml": the products to publish, each a "product" element of seven sections, their
// texts prepared for the mode's pages, amounts in hundredths and the featured and category-page
// decisions already taken from the shop settings.
#include "site/WebManager.h"

#include "catalogue/CategoriesManager.h"
#include "foundation/CXSLTTransform.h"
#include "foundation/Md5Digest.h"
#include "foundation/ParallelFor.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"
#include "site/StoreXml.h"

#include <wx/intl.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <mutex>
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
    if (m_nMode == HtmlPages)
        facts.decimal = InterfaceDecimalCharacter();

    const bool wholeStore = categoryId == -1 && productId == -1;
    // Written as a stream: a store of ten thousand products would otherwise be built as a tree
    // of a million nodes first, only to be written out once.
    std::string bytes;
    XmlStreamWriter xml(bytes, 1);
    ElementStream out(xml);
    m_writtenProducts.clear();
    m_productPlaces = PhpDataFile::Products();
    {
        const auto root = out.Group("root");
        // The products to publish first, so that their pictures can be made side by side. They are
        // read in place: the main window is disabled while the run shows its progress, so nothing
        // changes the catalogue meanwhile. A record whose title or short description the owner
        // never typed is copied, to publish them as their placeholders.
        std::vector<std::pair<int, const ProductRecord *>> chosen;
        std::deque<ProductRecord> copies;
        const auto take = [&](int category, int id) -> const ProductRecord * {
            const ProductRecord *stored = products->PeekProduct(category, id);
            if (!stored || (stored->mainheaderisset && stored->secondaryheaderisset))
                return stored;
            copies.emplace_back();
            products->GetProduct(category, id, copies.back());
            return &copies.back();
        };
        if (!wholeStore) {
            const ProductRecord *product = take(categoryId, productId);
            if (!product)
                WL_RETURN(WL_FAILED, "Couldn't get the prodcut from the idCat and idProd ");
            const bool publish = (product->flags & ProductRecord::kUploaded) && !IsIncomplete(product->status) &&
                                 !(product->status == kActive && IsIncomplete(product->prevstatus));
            if (publish)
                chosen.emplace_back(categoryId, product);
        } else {
            std::map<int, std::list<int>> order;
            products->GetProductsOrder(order);
            std::list<int> categories;
            CCategoriesManager *categoryManager = CCategoriesManager::GetInstance();
            categoryManager->GetCategoriesOrder(categories);
            chosen.reserve(size_t(std::max(0, facts.totalProducts)));
            for (int category : categories) {
                bool upload = false;
                const auto ids = order.find(category);
                if (category < 0 || ids == order.end() || categoryManager->GetUpload(category, upload) != WL_OK ||
                    !upload)
                    continue;
                for (int id : ids->second)
                    if (const ProductRecord *product = take(category, id);
                        product && ProductPasses(*product, facts.totalProducts))
                        chosen.emplace_back(category, product);
            }
            m_pictures.Prepare(chosen, [this] { m_progress.KeepAlive(); });
        }
        SaveProductEntries(chosen, facts, wholeStore, xml, bytes);
    }
    if (!Save(bytes, m_paths.xml, "products.xml"))
        WL_RETURN(WL_FAILED, "");
    // The whole store's elements are kept for the next run, which takes the unchanged ones.
    if (wholeStore)
        m_pieces.Keep(std::move(bytes), m_pieceKeys, m_productPlaces.places);
    // The pages are transformed from it after the other XML files are written and the pages to
    // write again are chosen: it is parsed meanwhile.
    CXSLTTransform *xslt = CXSLTTransform::GetInstance();
    if (m_nMode == HtmlPages && (xslt->IsInitialized() || xslt->Init()))
        xslt->Prefetch(m_paths.xml + "/products.xml");
    // Only data.php reads them again; the pages are written from the file.
    if (m_nMode == HtmlPages) {
        m_productPlaces = PhpDataFile::Products();
    } else if (wholeStore) {
        m_productPlaces.xml = &m_pieces.Bytes();
    } else {
        m_productsXml = std::move(bytes);
        m_productPlaces.xml = &m_productsXml;
    }
    WL_RETURN(WL_OK, "");
}

void WebManager::SaveProductEntries(const std::vector<std::pair<int, const ProductRecord *>> &products,
                                    const RunFacts &facts, bool keep, XmlStreamWriter &xml, std::string &bytes)
{
    // Looked up here, in the products' order: making a picture notes the ledger and may trace, and
    // the catalogue is read by this thread only.
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    std::vector<ProductEntry> entries(products.size());
    for (size_t i = 0; i < products.size(); ++i) {
        m_progress.KeepAlive();
        ProductEntry &entry = entries[i];
        entry.categoryId = products[i].first;
        entry.product = products[i].second;
        categories->GetCategoryParent(entry.categoryId, entry.parentId);
        SaveImagesInformation(*entry.product, entry.categoryId, entry.pictures);
    }
    // Each thread writes its products into a piece of its own, with each product's place in the
    // piece and the digest of its bytes, so that the pages need not parse the file to learn what
    // changed. This thread runs no events meanwhile: nothing that the threads read changes.
    m_productPlaces.places.resize(entries.size());
    // Only the pages read them.
    m_writtenProducts.resize(m_nMode == HtmlPages ? entries.size() : 0);
    m_pieceKeys.assign(keep ? entries.size() : 0, std::string());
    const std::string &kept = m_pieces.Bytes();
    std::map<size_t, std::string> pieces;
    std::mutex piecesLock;
    constexpr size_t kProductsPerThread = 64;
    ParallelFor(entries.size(), kProductsPerThread, [&](size_t begin, size_t end) {
        std::string piece;
        XmlStreamWriter pieceXml = xml.Piece(piece, begin == 0);
        ElementStream out(pieceXml);
        Md5Digest md5;
        ProductPieces::Inputs inputs;
        for (size_t i = begin; i < end; ++i) {
            const ProductEntry &entry = entries[i];
            const bool starred = IsStarred(*entry.product, entry.categoryId, facts);
            const size_t start = piece.size();
            PhpDataFile::Products::Place &place = m_productPlaces.places[i];
            const ProductPieces::Place *same = nullptr;
            if (keep) {
                PieceKey(entry, facts, starred, i == 0, inputs);
                md5.Update(inputs.Bytes().data(), inputs.Bytes().size());
                const std::array<unsigned char, 16> key = md5.Finish();
                m_pieceKeys[i].assign(key.begin(), key.end());
                same = m_pieces.Find(m_pieceKeys[i]);
            }
            if (same) {
                pieceXml.Adopt(kept.data() + same->start, same->end - same->start);
                place = {start, piece.size(), same->digest};
            } else {
                out.Group("product", [&] { SaveProduct(entry, out, facts); });
                md5.Update(piece.data() + start, piece.size() - start);
                const std::array<unsigned char, 16> digest = md5.Finish();
                place = {start, piece.size(), std::string(digest.begin(), digest.end())};
            }
            if (m_nMode == HtmlPages)
                m_writtenProducts[i] = {entry.categoryId, entry.product->id, Escaped(entry.product->title), starred,
                                        place.digest};
        }
        const std::lock_guard<std::mutex> hold(piecesLock);
        pieces.emplace(begin, std::move(piece));
    });
    // The products follow each other from where the first began.
    size_t at = bytes.size();
    size_t length = 0;
    for (const auto &piece : pieces)
        length += piece.second.size();
    // The file in one allocation: the pieces and the root's end tag after them.
    bytes.reserve(at + length + sizeof "\n</root>\n");
    for (const auto &piece : pieces)
        xml.Adopt(piece.second);
    for (PhpDataFile::Products::Place &place : m_productPlaces.places) {
        place.end = at + place.end - place.start;
        place.start = at;
        at = place.end;
    }
    // The progress window shows only the last of the steps taken since it last looked.
    if (!products.empty())
        m_progress.Step(_("Generating Product: ") + products.back().second->title, int(products.size()));
}

void WebManager::PieceKey(const ProductEntry &entry, const RunFacts &facts, bool starred, bool first,
                          ProductPieces::Inputs &in) const
{
    // Every field that SaveProduct and its sections read, with what they take from the run: the
    // mode, the weight's decimal character, the category and parent, the featured and
    // category-page decisions, the pictures' paths, and whether the element opens the file.
    const ProductRecord &p = *entry.product;
    in.Clear();
    in << int64_t(m_nMode) << int64_t(facts.decimal.GetValue()) << int64_t(first) << int64_t(entry.categoryId)
       << int64_t(entry.parentId) << int64_t(starred) << int64_t(IsShownInCategory(p, facts));
    in << int64_t(p.id) << p.title << p.shortdescription << p.longdescription << p.weight.GetValue()
       << int64_t(p.weight.GetDecimals()) << int64_t(p.weightunits) << int64_t(p.showweight) << p.metakeywords
       << p.metadescription << p.sku << int64_t(p.showstock) << int64_t(p.stockunits) << int64_t(p.storeunits);
    in << p.yourprice << p.retailprice << p.discount << int64_t(p.applypercent) << p.tax << p.shipping << p.handling;
    for (const wxString &name : p.optionslots) {
        const auto list = name.empty() ? p.options.end() : p.options.find(name);
        in << name << int64_t(list == p.options.end() ? -1 : int64_t(list->second.size()));
        if (list != p.options.end())
            for (const OptionValue &value : list->second)
                in << value.label << value.price;
    }
    in << int64_t(p.forceoptions) << int64_t(p.typequantity) << int64_t(p.defaultquantity)
       << int64_t(p.minrangequantity) << int64_t(p.maxrangequantity);
    in << int64_t(entry.pictures.size());
    for (const StorePictures::Shown &shown : entry.pictures)
        in << shown.full << shown.thumb;
}

void WebManager::SaveProduct(const ProductEntry &entry, ElementStream &out, const RunFacts &facts) const
{
    const ProductRecord &product = *entry.product;
    out.Group("information", [&] { SaveProductInformation(product, entry.categoryId, out, facts); });
    out.Group("pricing", [&] { SaveProductPricing(product, out); });
    out.Group("charging", [&] { SaveProductCharging(product, out); });
    out.Group("extraoptions", [&] { SaveProductExtraOptions(product, out); });
    out.Group("internal", [&] { SaveInternalInformation(product, entry.categoryId, entry.parentId, out); });
    out.Group("quantity", [&] { SaveProductQuantity(product, out); });
    out.Group("images", [&] { StorePictures::SaveProductPictures(entry.pictures, out); });
}

void WebManager::SaveProductInformation(const ProductRecord &p, int categoryId, ElementStream &info,
                                        const RunFacts &facts) const
{
    info.CData("title", Escaped(p.title));
    info.CData("shortdescription", Escaped(p.shortdescription));
    const wxString description = ContentText(m_nMode, p.longdescription);
    if (!description.empty())
        info.CData("longdescription", description);
    info.Text("weight", m_nMode == HtmlPages ? p.weight.ToText(facts.decimal) : Int64ToText(p.weight.GetValue()));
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

void WebManager::SaveProductPricing(const ProductRecord &p, ElementStream &pricing) const
{
    pricing.Amount("yourprice", p.yourprice);
    pricing.Amount("retailprice", p.retailprice);
    pricing.Amount("discount", p.discount);
    if (p.applypercent || m_nMode != HtmlPages)
        pricing.Text("applypercent", BoolToOneZero(p.applypercent));
}

void WebManager::SaveProductCharging(const ProductRecord &p, ElementStream &charging) const
{
    charging.CData("tax", Escaped(p.tax));
    charging.Amount("shipping", p.shipping);
    charging.Amount("handling", p.handling);
}

void WebManager::SaveProductExtraOptions(const ProductRecord &p, ElementStream &options) const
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

void WebManager::SaveInternalInformation(const ProductRecord &p, int categoryId, int parentId,
                                         ElementStream &internal) const
{
    internal.Integer("id", p.id);
    internal.Integer("groupid", categoryId);
    if (parentId != -1)
        internal.Integer("parentid", parentId);
    internal.Text("productdetailhref", "product");
}

void WebManager::SaveProductQuantity(const ProductRecord &p, ElementStream &quantity) const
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
