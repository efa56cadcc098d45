// The application of a checked CSV import: products updated, moved and added, missing categories
// made. A refusal of the catalogue puts back everything done before it.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/CategoriesManager.h"
#include "catalogue/CategoryViewServices.h"
#include "catalogue/MainWindowServices.h"
#include "catalogue/ProductManager.h"
#include "catalogue/SellingPrice.h"
#include "catalogue/SkinPictures.h"
#include "core/CsvProductFields.h"
#include "foundation/CSVHelper.h"
#include "foundation/Money.h"
#include "foundation/ProductOption.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"
#include "settings/ConfigWLM.h"

#include <wx/intl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

using CsvFields::Kind;

// What an import did to the catalogue, to be taken back in reverse order when a later step is
// refused, with the id and SKU counters as they were.
class ImportJournal
{
public:
    ImportJournal()
    {
        m_categories->GetNextFreeId(m_nextCategoryId);
        m_products->GetNextFreeId(m_nextProductId);
        m_products->GetNextFreeSKUNumber(m_nextSku);
        std::map<int, CategoryRecord> all;
        m_categories->GetAllCategories(all);
        for (const auto &[id, category] : all)
            m_expanded[id] = category.collapse;
    }

    void Record(std::function<void()> undo) { m_steps.push_back(std::move(undo)); }

    void Rollback()
    {
        for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
            (*step)();
        m_steps.clear();
        // A new category expanded may have collapsed the one expanded longest ago.
        for (const auto &[id, state] : m_expanded) {
            int now = state;
            if (m_categories->GetExpandCollapse(id, now) == WL_OK && now != state)
                m_categories->SetExpandCollapse(id, state);
        }
        m_categories->SetNextFreeId(m_nextCategoryId);
        m_products->SetNextFreeId(m_nextProductId);
        m_products->SetNextFreeSKU(m_nextSku);
    }

private:
    CCategoriesManager *m_categories = CCategoriesManager::GetInstance();
    CProductManager *m_products = CProductManager::GetInstance();
    std::vector<std::function<void()>> m_steps;
    std::map<int, int> m_expanded;
    int m_nextCategoryId = 0;
    int m_nextProductId = 0;
    int m_nextSku = 0;
};

// The categories by label (the lowest id of a label, as the categories manager finds one); those
// an import makes join as they are made.
class CategoryLabels
{
public:
    explicit CategoryLabels(ImportJournal &journal) : m_journal(journal)
    {
        std::map<int, CategoryRecord> all;
        m_categories->GetAllCategories(all);
        for (const auto &[id, category] : all)
            m_ids.emplace(category.name, id);
    }

    // The category of the label, made under the parent when missing (a missing parent made at
    // the top level); false when the catalogue refused one.
    bool Find(const wxString &label, const wxString &parentLabel, int &id)
    {
        const auto found = m_ids.find(label);
        if (found != m_ids.end()) {
            id = found->second;
            return true;
        }
        int parentId = -1;
        return (parentLabel.empty() || Find(parentLabel, wxString(), parentId)) && Make(label, parentId, id);
    }

private:
    // Into the model first; the view builds the pane of what the model holds.
    bool Make(const wxString &label, int parentId, int &id)
    {
        if (m_categories->GetNextFreeId(id) != WL_OK || m_categories->AddCategory(id, label, parentId) != WL_OK)
            return false;
        const int made = id;
        m_journal.Record([this, made] {
            CategoryViewServices *view = CatalogueHost::CategoryView();
            if (!view || !view->DelCategory(made))
                m_categories->DelCategory(made, false);
        });
        m_ids.emplace(label, id);
        CategoryRecord record;
        CategoryViewServices *view = CatalogueHost::CategoryView();
        return !view || (m_categories->GetCategory(id, record) == WL_OK && view->OnLoadCategory(record, id, 0));
    }

    ImportJournal &m_journal;
    CCategoriesManager *m_categories = CCategoriesManager::GetInstance();
    std::map<wxString, int> m_ids;
};

} // namespace

int ProjectManager::ImportValidRegisters(CCSVHelper &csv)
{
    WL_TRACE_ENTRY();
    CProductManager *products = CProductManager::GetInstance();
    MainWindowServices *window = CatalogueHost::MainWindow();
    if (window)
        window->SetGaugeRange(int(m_csvValidRows.size()));
    StartCatalogueProgress();
    ImportJournal journal;
    CategoryLabels labels(journal);
    auto refuse = [&](const wxString &sku) {
        journal.Rollback();
        m_csvErrors.emplace_back(_("Problem importing the products:"),
                                 wxString::Format(_("The product with the SKU \"%s\" could not be stored; nothing "
                                                    "was imported."),
                                                  sku));
        return WL_FAILED;
    };

    const wxString importing = _("Importing Product: ");
    // Each cell is read as its check read it: a text straight into the product's field, any other
    // into a text kept from cell to cell.
    wxString cell, weight;
    for (const size_t index : m_csvValidRows) {
        const CsvRecord &row = m_csvRows[index];
        const wxString &sku = row.sku;
        ProductRecord product;
        int categoryId = -1, productId = -1;
        const bool isNew = !products->FindSKU(sku, categoryId, productId);
        if (isNew) {
            products->GetNextFreeId(productId);
            product.sku = sku;
            product.weightunits = m_current.weightunit;
        } else {
            products->GetProduct(categoryId, productId, product);
        }
        product.id = productId;
        // Only a product that was there already goes back to its former record on a rollback.
        std::optional<ProductRecord> before;
        if (!isNew)
            before = product;
        int target = categoryId;
        if (m_csvCategoryColumn >= 0 && !labels.Find(row.category, row.parent, target))
            WL_RETURN(refuse(sku), "");

        // Without a weight column the weight stays; a weight cell is a number in its unit.
        bool weighed = false;
        for (size_t i = 0; i < m_csvHeader.size(); ++i) {
            const int code = m_csvHeader[i];
            const Kind kind = CsvFields::KindOf(code);
            if (kind == Kind::Sku || kind == Kind::Category || kind == Kind::Parent)
                continue;
            wxString &text = kind == Kind::Text ? *CsvFields::TextField(product, code) : cell;
            const auto [bytes, length] = row.Field(i);
            csv.ClearedFieldText(bytes, length, text);
            if (CsvFields::IsFreeText(kind))
                CsvFields::DropSpreadsheetMark(text);
            switch (kind) {
            case Kind::Sku:
            case Kind::Category:
            case Kind::Parent:
            case Kind::Text:
                break;
            case Kind::Number:
                if (code == CsvFields::Weight) {
                    weight = text;
                    weighed = true;
                } else {
                    *CsvFields::MoneyField(product, code) = ParseMoneyText(text);
                }
                break;
            case Kind::WeightUnit:
                product.weightunits = WeightUnitFromText(text);
                break;
            case Kind::Boolean:
                if (const uint16_t bit = CsvFields::FlagBit(code))
                    product.flags = uint16_t(TextToBool(text) ? product.flags | bit : product.flags & ~bit);
                else
                    *CsvFields::BooleanField(product, code) = TextToBool(text);
                break;
            case Kind::Option:
                SetOptions(product, code - CsvFields::Options1, text);
                break;
            case Kind::QuantityMode:
                product.typequantity = QuantityModeFromText(text);
                break;
            case Kind::Integer:
                *CsvFields::IntegerField(product, code) = int(TextToLong(text));
                break;
            case Kind::Image:
                ImportImage(text, product.images[code - CsvFields::Image0]);
                break;
            }
        }
        if (weighed) {
            // Whole units at least with the unit's digits, as the window writes them.
            SetWeightFromText(weight, product, 0, product.weightunits);
            const int digits = WeightUnitDigits(product.weightunits);
            if (product.weight.GetDecimals() < digits)
                product.weight.SetDecimals(digits);
        }
        AdjustValues(product, isNew);

        if (isNew) {
            // The model first: the view shows only what the model holds.
            if (products->AddProduct(target, productId, product) != WL_OK)
                WL_RETURN(refuse(sku), "");
            journal.Record([=] {
                // The view deletes only a product it made a tile for.
                CategoryViewServices *view = CatalogueHost::CategoryView();
                if (!view || view->DelProduct(target, productId) != WL_OK) {
                    int position = 0;
                    std::vector<int> following;
                    CProductManager::GetInstance()->DelProduct(target, productId, position, following);
                }
            });
            if (window && window->OnLoadProduct(target, productId, product, true, -1, {}) != 0)
                WL_TRACE_WRITE(1, wxString::Format("ProjectManager::ImportValidRegisters() --> The window made no "
                                                   "tile for cat = %d prod = %d",
                                                   target, productId));
        } else {
            if (target != categoryId) {
                int place = 0;
                products->GetProductPosition(categoryId, productId, place);
                if (products->MoveProduct(categoryId, target, productId) != WL_OK)
                    WL_RETURN(refuse(sku), "");
                journal.Record([=] {
                    CProductManager *pm = CProductManager::GetInstance();
                    int first = 0;
                    std::vector<int> changed;
                    if (pm->MoveProduct(target, categoryId, productId) == WL_OK)
                        pm->ReArrangeProductsForUndo(categoryId, productId, place - 1, first, changed);
                });
            }
            if (products->ModifyProduct(target, productId, product) != WL_OK)
                WL_RETURN(refuse(sku), "");
            journal.Record([=, before = *before] {
                CProductManager::GetInstance()->ModifyProduct(target, productId, before);
            });
        }
        if (ImportProgressCancelled([&] { return importing + sku; })) {
            journal.Rollback();
            WL_RETURN(WL_FAILED, "Cancelled");
        }
    }
    FinishCatalogueProgress();
    if (window) {
        // The window looks at Cancel while it lays the imported tiles out; cancelled, it is laid
        // out again for the catalogue as it was.
        const wxString settingUp = _("Setting up the interface...");
        if (ImportProgressCancelled(settingUp, true)) {
            journal.Rollback();
            WL_RETURN(WL_FAILED, "Cancelled");
        }
        window->SetUpInterfaceForLoad();
        if (ImportProgressCancelled(settingUp, true)) {
            journal.Rollback();
            window->SetUpInterfaceForLoad();
            WL_RETURN(WL_FAILED, "Cancelled");
        }
    }
    CatalogueHost::RefreshPropertiesTab();
    WL_RETURN(WL_OK, "");
}

int ProjectManager::AdjustValues(ProductRecord &product, bool isNew)
{
    product.yourprice = SellingPrice(product.retailprice, product.discount, product.applypercent);
    if (!isNew)
        return WL_OK;
    if (product.title.empty())
        product.title = _("Title");
    if (product.shortdescription.empty())
        product.shortdescription = _("Short Description");
    product.status = product.prevstatus = 1; // "Populated"
    product.anyfieldnotdefault = product.mainheaderisset = product.secondaryheaderisset = product.priceisset = true;
    product.visible = true;
    product.edittitle = product.title;
    product.editshortdescription = product.shortdescription;
    product.editretailprice = product.retailprice;
    product.editanyfieldnotdefault = product.editmainheaderisset = product.editsecondaryheaderisset =
        product.editpriceisset = true;
    return WL_OK;
}

int ProjectManager::SetOptions(ProductRecord &product, int slot, const wxString &text)
{
    wxString name;
    std::vector<OptionValue> values;
    ParseProductOption(text, name, values);
    wxString &slotName = product.optionslots[slot];
    // The slot's old list goes, unless another slot shows it too.
    if (!slotName.empty() &&
        std::count(product.optionslots.begin(), product.optionslots.end(), slotName) == 1)
        product.options.erase(slotName);
    if (!name.empty())
        product.options[name] = values;
    slotName = name;
    return WL_OK;
}

int ProjectManager::ImportImage(const wxString &text, ImageRecord &image)
{
    // The check read the picture already; the record keeps its path, as a picture chosen in the
    // window does.
    image.isset = !text.empty();
    image.full = text.empty() ? wxString() : CsvPicturePath(text);
    static const wxString placeholder = wxS("NoImageLarge.png");
    image.image = text.empty() ? SkinPictures::Picture(placeholder) : wxImage();
    return WL_OK;
}
