// Writing the store's products to a CSV file in UTF-8, by the columns of a field set.
#include "core/ProjectManager.h"

#include "catalogue/CategoriesManager.h"
#include "catalogue/ProductManager.h"
#include "core/CsvProductFields.h"
#include "foundation/ReplacingFile.h"
#include "foundation/ResultCodes.h"
#include "foundation/TextConversions.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"

#include <wx/intl.h>

#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The UTF-8 bytes of a text, enclosed in quotes and with its quotes doubled when asked; false for
// a text that UTF-8 cannot hold.
bool AppendUtf8(std::string &out, const wxString &text, bool quoted = false)
{
    // Where this text begins, so that a failed or restarted encoding can be taken back without
    // harming what out already holds.
    const size_t start = out.size();
    if (quoted)
        out += '"';
    // Most texts are encoded here at once, without a buffer of their own; from the surrogates up
    // the toolkit's converter decides what UTF-8 can hold.
    bool plain = true;
    for (const wchar_t *c = text.wc_str(), *end = c + text.length(); c != end; ++c) {
        const wxUint32 code = wxUint32(*c);
        if (code < 0x80) {
            // The doubled quote keeps the field whole: 5" nail is written as "5"" nail".
            if (code == '"' && quoted)
                out += '"';
            out += char(code);
        } else if (code < 0xD800) {
            AppendUtf8Char(out, code);
        } else {
            plain = false;
            break;
        }
    }
    if (!plain) {
        // Drops the opening quote and everything encoded so far, as the converter starts again
        // from the first character.
        out.resize(start);
        const wxScopedCharBuffer bytes = text.utf8_str();
        // An empty text never gets here, since the loop above has nothing to stop at; no bytes
        // therefore means that the conversion failed. out is then back at its old length.
        if (bytes.length() == 0)
            return false;
        if (quoted)
            out += '"';
        // Going byte by byte is sound: in UTF-8 the byte of a quote never occurs inside a longer
        // character.
        for (const char c : std::string_view(bytes.data(), bytes.length())) {
            if (c == '"' && quoted)
                out += '"';
            out += c;
        }
    }
    if (quoted)
        out += '"';
    return true;
}

} // namespace

// Builds the whole file in memory and opens the target only when every field has been converted,
// so a text that cannot be encoded leaves the disk untouched. The reasons for a failure are
// collected in m_csvErrors, which GetCSVError hands out.
int ProjectManager::ExportToCSV(const wxString &path, const wxString &separator, const wxString &lineEnd,
                                const wxString &fieldSet)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    m_csvErrors.clear();
    // An empty name means the set called "All" in the current language. A name that is not found
    // falls back to the first set of the map, and only a project without sets fails.
    auto set = m_current.gridfieldsets.find(fieldSet.empty() ? _("All") : fieldSet);
    if (set == m_current.gridfieldsets.end())
        set = m_current.gridfieldsets.begin();
    if (set == m_current.gridfieldsets.end())
        WL_RETURN(WL_FAILED, "The project has no field set");
    const std::vector<int> &codes = set->second;

    std::string content, sep, end;
    AppendUtf8(sep, separator);
    AppendUtf8(end, lineEnd);
    for (size_t i = 0; i < codes.size(); ++i) {
        // The separator goes before each column but the first, so no line ends with one. Column
        // names are written without quotes, unlike the fields below.
        content += i ? sep : std::string();
        AppendUtf8(content, CsvColumnName(codes[i]));
    }
    content += end;

    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    CProductManager *products = CProductManager::GetInstance();
    std::list<int> categoryOrder;
    std::map<int, std::list<int>> productOrder;
    categories->GetCategoriesOrder(categoryOrder);
    products->GetProductsOrder(productOrder);
    wxString made;
    for (int categoryId : categoryOrder) {
        // Products filed under a negative category id are not exported.
        if (categoryId < 0)
            continue;
        wxString label, parentLabel;
        int parentId = -1;
        categories->GetLabel(categoryId, label);
        // For a top category parentLabel stays empty.
        if (categories->GetCategoryParent(categoryId, parentId) == WL_OK && parentId >= 0)
            categories->GetLabel(parentId, parentLabel);
        // A category missing from the map gets an empty list here and so adds no lines.
        for (int productId : productOrder[categoryId]) {
            // The stored record, unless an untyped title or short description shows its placeholder.
            const ProductRecord *product = products->PeekProduct(categoryId, productId);
            std::optional<ProductRecord> shown;
            if (!product || !product->mainheaderisset || !product->secondaryheaderisset) {
                // The copy lives in shown, declared outside this block, because product points
                // into it until the line is finished.
                products->GetProduct(categoryId, productId, shown.emplace());
                product = &*shown;
            }
            for (size_t i = 0; i < codes.size(); ++i) {
                const wxString &text = CsvFields::ExportText(*product, codes[i], label, parentLabel, made);
                if (i)
                    content += sep;
                if (!AppendUtf8(content, text, true)) {
                    // AppendUtf8 has removed its partial output, so an empty quoted field takes
                    // its place and the later columns keep their positions. The loop goes on, so
                    // that one run reports every bad field.
                    content += "\"\"";
                    m_csvErrors.emplace_back(_("Couldn't convert the data of the shop to a proper codification."),
                                             _("Please check your product \"") + product->sku +
                                                 _("\" as the field \"") + CsvColumnName(codes[i]) +
                                                 _("\" contains some invalid characters \"") + text + _("\"."));
                }
            }
            content += end;
        }
    }
    // Checked after all products, before the file is created.
    if (!m_csvErrors.empty())
        WL_RETURN(WL_FAILED, "Couldn't convert the data of the shop to a proper codification.");

    WL_TRACE_WRITE(3, wxString::Format("Creating \"%s\" csv file.\n", path));
    ReplacingFile file(path);
    if (!file.IsOpened()) {
        m_csvErrors.emplace_back(_("Failed during creation"), wxString::Format(_("Couldn't create \"%s\" csv file."), path));
        WL_RETURN(WL_FAILED, "Failed during creation");
    }
    // Writing alone is not enough: the export succeeds only when Commit does too.
    if (!file.Write(content.data(), content.size()) || !file.Commit()) {
        m_csvErrors.emplace_back(_("Failed when closing files."),
                                 wxString::Format(_("Couldn't close \"%s\" csv file.\n"), path));
        WL_RETURN(WL_FAILED, "Failed when closing files.");
    }
    WL_RETURN(WL_OK, "");
}
