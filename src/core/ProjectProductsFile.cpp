// "products.xml": every product of the store, each a "product" element of seven sections, in
// category display order and, within a category, in its product order.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "core/ProjectXml.h"
#include "core/StoredFileResolver.h"
#include "foundation/ResultCodes.h"
#include "foundation/MessageText.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <set>

namespace {

using namespace ProjectXml;

// Option prices are written with "." whatever the interface's decimal character, and read with
// "." or ",": the file does not say which language wrote it.
wxString OptionPriceText(int64_t amount)
{
    // FormatMoney uses the interface's decimal character, so where that is "," a price shown as
    // "12,50" is stored as "12.50".
    wxString text = FormatMoney(amount);
    text.Replace(wxString(InterfaceDecimalCharacter()), ".");
    return text;
}

int64_t OptionPriceFromText(wxString text)
{
    // Both marks become the interface's decimal character before ParseMoneyText reads the text:
    // where that is ",", a stored "12.50" is parsed as "12,50". Either mark counts as a decimal
    // one, so the text must hold no thousands separators.
    const wxString decimal(InterfaceDecimalCharacter());
    text.Replace(".", decimal);
    text.Replace(",", decimal);
    return ParseMoneyText(text);
}

// "isstarred" and "isuploaded" set their bit only for the exact text "1".
auto AsFlagBit(uint16_t &flags, uint16_t bit)
{
    // The returned function keeps a reference to flags, so the record must outlive the Walk it is
    // handed to. A node without text leaves the bit as it was, while a text such as "true" clears
    // it. The casts are there because | and & on 16-bit values give an int.
    return [&flags, bit](const XmlReadNode *node) {
        wxString text;
        if (node->GetAllText(text))
            flags = text == "1" ? uint16_t(flags | bit) : uint16_t(flags & ~bit);
    };
}

// Why a product read from the file cannot join the catalogue; empty when it can. Ids are the
// store's own, unique across categories.
wxString RefusedProduct(const ProductRecord &record, int productId, int categoryId, const std::set<int> &loadedIds)
{
    const wxString title = ShortForMessage(record.title);
    // LoadProducts starts both ids at -1, so a negative one means that the file gave none. This
    // comes first because the duplicate test and the later messages need a real id.
    if (productId < 0)
        return wxString::Format(_("its product \"%s\" has no \"id\""), title);
    if (loadedIds.count(productId))
        return wxString::Format(_("its product \"%s\" has the id %d, which an earlier product already has"), title,
                                productId);
    int parent = 0;
    if (categoryId < 0)
        return wxString::Format(_("its product \"%s\" (id %d) names no category"), title, productId);
    // The parent is not used. The call only tells whether the category exists, so the categories
    // must be loaded before the products.
    if (CCategoriesManager::GetInstance()->GetCategoryParent(categoryId, parent) != WL_OK)
        return wxString::Format(_("its product \"%s\" (id %d) names the category %d, which does not exist"), title,
                                productId, categoryId);
    return {};
}

} // namespace

// Writes the products through a memory buffer that is passed on in pieces of about 1 MiB. A failed
// write does not end the loop: written stays false, no further piece is appended, and the failure
// is returned once the file has been closed.
int ProjectManager::SaveProducts(const wxString &projectFolder, bool keepImagePaths)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::SaveProducts -> The Object is not initialized");
    CProductManager *products = CProductManager::GetInstance();
    std::map<int, std::list<int>> order;
    products->GetProductsOrder(order);
    std::list<int> categories;
    CCategoriesManager::GetInstance()->GetCategoriesOrder(categories);

    // Written as it goes, in pieces: the file never exists as a tree of nodes, nor whole in memory.
    constexpr size_t kPiece = 1 << 20;
    bool written = OpenPieces(wxFileName(projectFolder, "products.xml").GetFullPath());
    std::string bytes;
    // The size is tested only after a whole product, so the buffer runs past the piece size by
    // part of the last one. The extra quarter (1048576 + 262144 = 1310720 bytes) leaves room for
    // that without a new allocation in the usual case.
    bytes.reserve(kPiece + kPiece / 4);
    XmlStreamWriter xml(bytes);
    ElementStream out(xml);
    const wxString saving = _("Saving Product: ");
    StartCatalogueProgress();
    {
        // The objects returned by Group keep their element open for as long as they live. This
        // block must therefore end before the last AppendPieces, or the end of "root" would be
        // missing from the file.
        const auto root = out.Group("root");
        for (int categoryId : categories) {
            // The category list sets the outer order and the map gives the product ids within each
            // category. A category with a negative id or without an entry in the map adds nothing.
            const auto ids = order.find(categoryId);
            if (categoryId < 0 || ids == order.end())
                continue;
            for (int productId : ids->second) {
                const ProductRecord *record = products->PeekProduct(categoryId, productId);
                // An id without a record and a placeholder record are both left out, so the file
                // can hold fewer products than the order lists.
                if (!record || CProductManager::IsPlaceholder(*record))
                    continue;
                ShowCatalogueProgress(saving + (record->mainheaderisset ? record->title : _("Title")), false);
                {
                    const auto product = out.Group("product");
                    SaveProduct(*record, productId, categoryId, projectFolder, keepImagePaths, out);
                }
                if (written && bytes.size() >= kPiece)
                    written = AppendPieces(bytes);
            }
        }
    }
    FinishCatalogueProgress();
    written = written && AppendPieces(bytes);
    // Called after a failed write too, and told of it. A failure in closing also makes the save
    // fail, even when every piece was written.
    if (!ClosePieces(written))
        WL_RETURN(WL_FAILED, "ProjectManager::SaveProducts() --> Failed when saving the products file");
    WL_RETURN(WL_OK, "");
}

// Each section has a block of its own so that it is closed before the next one opens; without the
// blocks the sections would nest in each other. The last section closes when the method returns.
void ProjectManager::SaveProduct(const ProductRecord &record, int productId, int categoryId,
                                 const wxString &projectFolder, bool keepImagePaths, ElementStream &out)
{
    {
        const auto section = out.Group("information");
        SaveProductInformation(out, record);
    }
    {
        const auto section = out.Group("pricing");
        SaveProductPricing(out, record);
    }
    {
        const auto section = out.Group("charging");
        SaveProductCharging(out, record);
    }
    {
        const auto section = out.Group("extraoptions");
        SaveProductExtraOptions(out, record);
    }
    {
        const auto section = out.Group("quantity");
        SaveProductQuantity(out, record);
    }
    {
        const auto section = out.Group("internal");
        SaveInternalInformation(out, record, productId, categoryId);
    }
    const auto section = out.Group("images");
    SaveImagesInformation(out, record, productId, categoryId, projectFolder, keepImagePaths);
}

void ProjectManager::SaveProductInformation(ElementStream &out, const ProductRecord &r)
{
    // An untyped title or short description is written as the placeholder the product shows.
    out.Filtered("title", r.mainheaderisset ? r.title : _("Title"));
    out.Filtered("shortdescription", r.secondaryheaderisset ? r.shortdescription : _("Short Description"));
    out.Text("longdescription", RemoveInvalidXmlChars(r.longdescription, true));
    // The weight is stored as a whole number with its count of decimals beside it: 1250 with 3
    // decimals stands for 1.250. The text has no decimal mark, so SetWeightFromText goes by the
    // stored count when it reads the weight back.
    out.Text("weight", Int64ToText(r.weight.GetValue()));
    out.Integer("weightdecimals", r.weight.GetDecimals());
    out.Text("weightunits", WeightUnitText(r.weightunits));
    out.Flag("showweight", r.showweight);
    out.Flag("isstarred", r.flags & ProductRecord::kStarred);
    out.Filtered("metakeywords", r.metakeywords);
    out.Filtered("metadescription", r.metadescription);
    out.Flag("isuploaded", r.flags & ProductRecord::kUploaded);
    out.Filtered("sku", r.sku);
    out.Flag("showstock", r.showstock);
}

void ProjectManager::SaveProductPricing(ElementStream &out, const ProductRecord &r)
{
    out.Amount("retailprice", r.retailprice);
    out.Amount("yourprice", r.yourprice);
    out.Amount("discount", r.discount);
    out.Flag("applypercent", r.applypercent);
}

void ProjectManager::SaveProductCharging(ElementStream &out, const ProductRecord &r)
{
    out.Filtered("tax", r.tax);
    out.Amount("shipping", r.shipping);
    out.Flag("defaultshipping", r.defaultshipping);
    out.Amount("handling", r.handling);
}

void ProjectManager::SaveProductExtraOptions(ElementStream &out, const ProductRecord &r)
{
    // One "option" per slot up to the last one in use, so that every list comes back in its own
    // slot; a free slot is an "option" with an empty label and no items.
    auto used = [&r](int slot) { return !r.optionslots[slot].empty() && r.options.count(r.optionslots[slot]); };
    // Stays -1 when no slot is in use, and then no "option" is written. With only the second slot
    // in use last is 1, so an empty option is written first and the list after it.
    int last = -1;
    for (int slot = 0; slot < ProductRecord::kOptionSlots; ++slot)
        if (used(slot))
            last = slot;
    for (int slot = 0; slot <= last; ++slot) {
        const auto option = out.Group("option");
        if (!used(slot)) {
            out.Text("label", "");
            continue;
        }
        out.Filtered("label", r.optionslots[slot]);
        const auto items = out.Group("items");
        // used() has already found this label in r.options, so at() cannot throw here.
        for (const OptionValue &value : r.options.at(r.optionslots[slot])) {
            const auto item = out.Group("item");
            out.Filtered("label", value.label);
            out.Text("price", OptionPriceText(value.price));
        }
    }
    out.Flag("forceoptions", r.forceoptions);
}

void ProjectManager::SaveProductQuantity(ElementStream &out, const ProductRecord &r)
{
    out.Text("typequantity", QuantityModeText(r.typequantity));
    out.Integer("defaultquantity", r.defaultquantity);
    out.Integer("minrangequantity", r.minrangequantity);
    out.Integer("maxrangequantity", r.maxrangequantity);
}

void ProjectManager::SaveInternalInformation(ElementStream &out, const ProductRecord &r, int productId,
                                             int categoryId)
{
    // Products are not grouped by category in the file, so each one carries its category's id.
    // Both ids come from the caller, which took them from the order being saved, and not from the
    // record.
    out.Integer("id", productId);
    out.Text("status", ItemStateText(r.status));
    out.Integer("catid", categoryId);
    out.Flag("anyfieldnotdefault", r.anyfieldnotdefault);
    out.Flag("mainheaderisset", r.mainheaderisset);
    out.Flag("secondaryheaderisset", r.secondaryheaderisset);
    out.Flag("priceisset", r.priceisset);
    out.Text("prevstatus", ItemStateText(r.prevstatus));
}

// Reads the file into a tree and takes the products one by one: read the sections, fill in
// defaults, settle the SKU, check the ids, add the record to the catalogue and tell the window.
// The first product that cannot be taken ends the load, and by then those before it have been
// added.
int ProjectManager::LoadProducts(const wxString &path, bool noProductCounts)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "ProjectManager::LoadProducts -> The Object is not initialized");
    XmlReadTree doc;
    if (!doc.Load(path))
        return Fail(FileFailure(path, doc.GetLoadError()));
    const XmlReadNode *root = doc.GetRoot();
    if (!root || !root->IsNamed("root"))
        return Fail(FileFailure(path, _("its outermost element is not \"root\"")));
    m_maxLoadedProductId = 0;
    const wxString projectFolder = wxFileName(path).GetPath();
    // Stored picture texts begin with the project folder's own name, as ProjectImageText builds
    // them, so they are joined to the folder's parent. For "/home/me/Shop_files/products.xml" the
    // project folder is "/home/me/Shop_files" and base is "/home/me".
    wxFileName holder = wxFileName::DirName(projectFolder);
    holder.RemoveLastDir();
    const wxString base = holder.GetPath();

    CProductManager *products = CProductManager::GetInstance();
    MainWindowServices *window = CatalogueHost::MainWindow();
    std::set<int> loadedIds;
    StoredFileResolver pictures;
    // Every child of the root is read as a product, whatever its element name. The record and both
    // ids are made anew each time, so nothing carries over from the product before.
    for (const XmlReadNode *node = root->GetChildren(); node; node = node->GetNext()) {
        ProductRecord record;
        int productId = -1, categoryId = -1;
        wxString outOfRange;
        // The ids come from the "internal" section, which SaveProduct writes near the end, so
        // whatever depends on them has to wait until Walk has gone through all sections.
        Walk(node, {{"information", [&](const XmlReadNode *n) { LoadProductInformation(n, record); }},
                    {"pricing", [&](const XmlReadNode *n) { LoadProductPricing(n, record); }},
                    {"charging", [&](const XmlReadNode *n) { LoadProductCharging(n, record); }},
                    {"extraoptions", [&](const XmlReadNode *n) { LoadProductExtraOptions(n, record); }},
                    {"quantity", [&](const XmlReadNode *n) { LoadProductQuantity(n, record); }},
                    {"internal",
                     [&](const XmlReadNode *n) {
                         LoadInternalInformation(n, record, productId, categoryId, outOfRange);
                     }},
                    {"images", [&](const XmlReadNode *n) { LoadImagesInformation(n, record, base, projectFolder, pictures); }}});
        if (!outOfRange.empty())
            return Fail(FileFailure(path, outOfRange));
        // Must come before the SKU test: a product without a SKU gets its default one here, and
        // that may be taken as well. It also settles the title that the messages below show.
        AdjustLoadedProduct(record);
        // The highest id met in the file so far. A missing id, still -1, cannot lower it below the
        // 0 it starts from.
        m_maxLoadedProductId = std::max(m_maxLoadedProductId, productId);

        // Two SKUs that differed only in what the file cannot keep (blanks at the ends, control
        // characters) read back as one: the later product takes the next default SKU.
        bool free = true;
        if (products->CheckSKU(record.sku, free) == WL_OK && !free) {
            // Copied first because GetNextFreeSKU writes its answer into record.sku, and the
            // warning names both the old and the new SKU.
            const wxString taken = record.sku;
            if (products->GetNextFreeSKU(record.sku) == WL_OK) {
                m_skuWarnings.Add(wxString::Format(_("\"%s\" (SKU %s) now has the SKU %s"), record.title, taken,
                                                   record.sku));
                WL_TRACE_WRITE(1, "ProjectManager::LoadProducts() --> SKU taken, given another: " + taken + " -> " +
                                      record.sku);
            }
        }
        // A product the catalogue cannot hold refuses the whole file: loading the rest would let
        // the next save drop it for good.
        const wxString refused = RefusedProduct(record, productId, categoryId, loadedIds);
        if (!refused.empty())
            return Fail(FileFailure(path, refused));
        if (products->AddProduct(categoryId, productId, record) != WL_OK)
            return Fail(FileFailure(path, wxString::Format(_("its product \"%s\" (id %d) cannot be placed in its "
                                                             "category"),
                                                           ShortForMessage(record.title), productId)));
        // Noted only after the product has been added, so that RefusedProduct can turn away a
        // later product with the same id.
        loadedIds.insert(productId);
        // There may be no main window, and then no tile is asked for. A tile that could not be
        // made is only traced, since the product is already in the catalogue.
        if (window && window->OnLoadProduct(categoryId, productId, record, noProductCounts, -1, {}) != 0)
            WL_TRACE_WRITE(1, wxString::Format("ProjectManager::LoadProducts() --> The window made no tile for "
                                               "cat = %d prod = %d",
                                               categoryId, productId));
        ShowCatalogueProgress(_("Loading Product: ") + record.title, true);
    }
    WL_RETURN(WL_OK, "");
}

void ProjectManager::LoadProductInformation(const XmlReadNode *section, ProductRecord &r)
{
    wxString weight;
    // The weight is held as text until Walk is done, because its meaning depends on
    // "weightdecimals" and "weightunits", which SaveProductInformation writes after it. If no
    // weight text is found, the record keeps the weight it was created with.
    bool hasWeight = false;
    int weightDigits = -1; // weights written before they kept their digits
    Walk(section, {{"title", AsText(r.title)},
                   {"shortdescription", AsText(r.shortdescription)},
                   {"longdescription",
                    [&r](const XmlReadNode *n) {
                        n->GetAllText(r.longdescription);
                        // Takes off blanks at the end only; those at the start are part of the
                        // description.
                        r.longdescription.Trim(true);
                    }},
                   {"weight", [&](const XmlReadNode *n) { hasWeight = n->GetAllText(weight); }},
                   {"weightdecimals", AsInteger(weightDigits)},
                   {"weightunits", [&r](const XmlReadNode *n) { r.weightunits = WeightUnitFromText(Text(n)); }},
                   {"showweight", AsFlag(r.showweight)},
                   {"isstarred", AsFlagBit(r.flags, ProductRecord::kStarred)},
                   {"metakeywords", AsText(r.metakeywords)},
                   {"metadescription", AsText(r.metadescription)},
                   {"isuploaded", AsFlagBit(r.flags, ProductRecord::kUploaded)},
                   {"sku", AsText(r.sku)},
                   {"showstock", AsFlag(r.showstock)}});
    if (hasWeight)
        SetWeightFromText(weight, r, weightDigits, r.weightunits);
}

void ProjectManager::LoadProductPricing(const XmlReadNode *section, ProductRecord &r)
{
    // An element that is missing leaves its field at the value a new ProductRecord has.
    Walk(section, {{"retailprice", AsAmount(r.retailprice)},
                   {"yourprice", AsAmount(r.yourprice)},
                   {"discount", AsAmount(r.discount)},
                   {"applypercent", AsFlag(r.applypercent)}});
}

void ProjectManager::LoadProductCharging(const XmlReadNode *section, ProductRecord &r)
{
    Walk(section, {{"tax",
                    [&r](const XmlReadNode *n) {
                        // Older files hold the name in a "description" child.
                        if (n->BeginsWithElement() && n->GetChildren()->IsNamed("description"))
                            n->GetChildren()->GetAllText(r.tax);
                        else
                            n->GetAllText(r.tax);
                    }},
                   {"shipping", AsAmount(r.shipping)},
                   {"defaultshipping", AsFlag(r.defaultshipping)},
                   {"handling", AsAmount(r.handling)}});
}

// Reads two layouts into the same two places: r.options holds each list under its label, and
// r.optionslots says which list a slot shows. The older layout names its two lists by element and
// puts the items beside them; the newer one nests the label and the priced items in an "option"
// and goes by position.
void ProjectManager::LoadProductExtraOptions(const XmlReadNode *section, ProductRecord &r)
{
    int options = 0;         // "option" elements met, free slots included
    wxString older[2];       // the lists of the older "option1" and "option2" layout
    auto olderList = [&r, &older](int slot) {
        // The returned function runs after olderList has ended, so slot is captured by value. The
        // record and older outlive the Walk and are captured by reference.
        return [&r, &older, slot](const XmlReadNode *n) {
            older[slot] = Text(n);
            // Indexing creates the entry, so a list without items is kept too. clear() drops the
            // items of an earlier list with the same name.
            r.options[older[slot]].clear();
            r.optionslots[slot] = older[slot];
        };
    };
    auto olderItem = [&r, &older](int slot) {
        return [&r, &older, slot](const XmlReadNode *n) {
            // An item belongs to the list element read before it, so one that comes before its
            // list, or after a list without a name, is dropped. The older layout has no prices,
            // hence the 0.
            if (!older[slot].empty())
                r.options[older[slot]].emplace_back(Text(n), 0);
        };
    };
    Walk(section, {{"option1", olderList(0)},
                   {"option1item", olderItem(0)},
                   {"option2", olderList(1)},
                   {"option2item", olderItem(1)},
                   {"option",
                    [&](const XmlReadNode *n) {
                        wxString label;
                        bool hasItems = false;
                        std::vector<OptionValue> values;
                        Walk(n, {{"label", AsText(label)},
                                 {"items", [&](const XmlReadNode *items) {
                                      hasItems = true;
                                      Walk(items, {{"item", [&](const XmlReadNode *item) {
                                                        wxString itemLabel, price;
                                                        Walk(item, {{"label", AsText(itemLabel)}, {"price", AsText(price)}});
                                                        values.emplace_back(itemLabel, OptionPriceFromText(price));
                                                    }}});
                                  }}});
                        // A free slot was written without "items", so it only moves the count on:
                        // an empty option followed by "Size" puts "Size" in slot 1, where it was
                        // saved. A list beyond the last slot is kept under its label but gets no
                        // slot, which keeps the index within kOptionSlots.
                        if (hasItems) {
                            r.options[label] = values;
                            if (options < ProductRecord::kOptionSlots)
                                r.optionslots[options] = label;
                        }
                        ++options;
                    }},
                   {"forceoptions", AsFlag(r.forceoptions)}});
}

void ProjectManager::LoadProductQuantity(const XmlReadNode *section, ProductRecord &r)
{
    Walk(section, {{"typequantity", [&r](const XmlReadNode *n) { r.typequantity = QuantityModeFromText(Text(n)); }},
                   {"defaultquantity", AsInteger(r.defaultquantity)},
                   {"minrangequantity", AsInteger(r.minrangequantity)},
                   {"maxrangequantity", AsInteger(r.maxrangequantity)}});
}

void ProjectManager::LoadInternalInformation(const XmlReadNode *section, ProductRecord &r, int &productId,
                                             int &categoryId, wxString &failure)
{
    // AsId is given failure to report through, and LoadProducts refuses the file if it holds a
    // text once the product's sections are read.
    Walk(section, {{"id", AsId(productId, failure)},
                   {"catid", AsId(categoryId, failure)},
                   {"status", [&r](const XmlReadNode *n) { r.status = ItemStateFromText(Text(n)); }},
                   {"prevstatus", [&r](const XmlReadNode *n) { r.prevstatus = ItemStateFromText(Text(n)); }},
                   {"anyfieldnotdefault", AsFlag(r.anyfieldnotdefault)},
                   {"mainheaderisset", AsFlag(r.mainheaderisset)},
                   {"secondaryheaderisset", AsFlag(r.secondaryheaderisset)},
                   {"priceisset", AsFlag(r.priceisset)}});
    // Set after Walk, when "id" has been read wherever it stands in the section.
    // AdjustLoadedProduct builds the default SKU from it. Without an "id" it is -1, and
    // RefusedProduct then turns the product away.
    r.id = productId;
}

// Settles the fields that follow from others, once all sections have been read. LoadProducts does
// not look at the result.
int ProjectManager::AdjustLoadedProduct(ProductRecord &record)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // The title goes by the stored flag: when it was never typed, the text in the file gives way
    // to the placeholder in the present interface language.
    if (!record.mainheaderisset)
        record.title = _("Title");
    // Here the text decides and the flag read from the file is overwritten. The placeholder that
    // SaveProductInformation writes for an untyped description reads back as not set in the same
    // language; a different text, even an empty one, counts as set.
    record.secondaryheaderisset = record.shortdescription != _("Short Description");
    // The edit fields are copied only now, after the placeholder title has been put in, so that
    // they start out equal to the record's own values.
    record.edittitle = record.title;
    record.editshortdescription = record.shortdescription;
    record.editretailprice = record.retailprice;
    if (record.sku.empty())
        record.sku = CProductManager::DefaultSku(record.id);
    WL_RETURN(WL_OK, "");
}
