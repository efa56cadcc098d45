// The product search of CProductManager and what the category panes keep of it: the products a
// search hid while they were selected, and the number of products each pane shows.
#include "catalogue/ProductManager.h"
#include "foundation/TraceReturn.h"

#include <algorithm>
#include <locale>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace {
enum SearchField { kAll, kTitle, kShortDescription, kLongDescription, kOptionNames, kFeatured, kSku };

static_assert(std::is_same<wxStringCharType, wchar_t>::value, "the search reads the strings' own characters");

// Letter case of every script, whatever the process's own locale ("C" in the console tools).
const std::ctype<wchar_t> &Letters()
{
    static const std::locale unicode = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error &) {
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(unicode);
}

wchar_t Lower(wchar_t c)
{
    if (c < 0x80)
        return c >= L'A' && c <= L'Z' ? wchar_t(c + (L'a' - L'A')) : c;
    return Letters().tolower(c);
}

// Finds one text inside fields, letter case ignored unless asked. The text is lowered once per
// search and the fields are read in place, never copied.
class TextFinder
{
public:
    TextFinder(const wxString &text, bool matchCase) : m_matchCase(matchCase), m_text(text.ToStdWstring())
    {
        if (!matchCase)
            std::transform(m_text.begin(), m_text.end(), m_text.begin(), Lower);
        m_first = m_text.empty() ? 0 : m_text[0];
        // An ASCII character lowers to the first one only as itself or its capital.
        m_firstUpper = m_first >= L'a' && m_first <= L'z' ? wchar_t(m_first - (L'a' - L'A')) : m_first;
    }

    bool In(const wxString &field) const
    {
        const wchar_t *begin = field.wx_str();
        const size_t length = field.length(), n = m_text.size();
        if (n > length)
            return false;
        if (m_matchCase)
            return std::wstring_view(begin, length).find(m_text) != std::wstring_view::npos;
        const wchar_t *last = begin + (length - n);
        for (const wchar_t *at = begin; at <= last; ++at) {
            // A cheap test of the first character before the folded comparison of the rest.
            if (*at < 0x80 ? *at != m_first && *at != m_firstUpper : Lower(*at) != m_first)
                continue;
            size_t i = 1;
            while (i < n && Lower(at[i]) == m_text[i])
                ++i;
            if (i == n)
                return true;
        }
        return false;
    }

private:
    bool m_matchCase;
    std::wstring m_text;
    wchar_t m_first = 0;
    wchar_t m_firstUpper = 0;
};

bool AnyListName(const TextFinder &finder, const ProductRecord &r)
{
    return std::any_of(r.options.begin(), r.options.end(), [&](const auto &list) { return finder.In(list.first); });
}

bool Matches(const TextFinder &finder, int field, const ProductRecord &r)
{
    switch (field) {
    case kAll:
        return finder.In(r.title) || finder.In(r.shortdescription) || finder.In(r.longdescription) ||
               AnyListName(finder, r) || finder.In(r.sku);
    case kTitle:
        return finder.In(r.title);
    case kShortDescription:
        return finder.In(r.shortdescription);
    case kLongDescription:
        return finder.In(r.longdescription);
    case kOptionNames:
        return AnyListName(finder, r);
    case kSku:
        return finder.In(r.sku);
    default:
        return false;
    }
}
} // namespace

int CProductManager::SearchProducts(const wxString &text, int field, SearchResult &result, bool matchCase)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    result.clear();
    if (field != kFeatured && text.empty())
        WL_RETURN(WL_OK, "");
    const TextFinder finder(text, matchCase);
    for (const auto &cat : m_categories) {
        if (cat.second.order.empty())
            continue;
        std::vector<std::pair<int, bool>> &found = result[cat.first];
        found.reserve(cat.second.order.size());
        for (const Entry *e : cat.second.order) {
            const bool hit = field == kFeatured ? (e->second.flags & ProductRecord::kStarred) != 0
                                                : Matches(finder, field, e->second);
            found.emplace_back(e->first, hit);
        }
    }
    WL_RETURN(WL_OK, "");
}

int CProductManager::SetShow(int categoryId, const std::vector<std::pair<int, bool>> &shown)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(categoryId, [&](Category &cat) {
        // A search result follows the display order: each entry is the next one there, and only
        // an id out of that order is looked up.
        auto next = cat.order.begin();
        for (const auto &[id, show] : shown) {
            Entry *entry = nullptr;
            if (next != cat.order.end() && (*next)->first == id) {
                entry = *next++;
            } else {
                const auto found = cat.products.find(id);
                if (found == cat.products.end())
                    continue;
                entry = &*found;
            }
            entry->second.visible = show;
        }
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::ClearHiddedSelectedProducts(int categoryId)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(categoryId, [&](Category &cat) {
        m_iNumHiddedSelectedProducts -= int(cat.hiddenSelected.size());
        cat.hiddenSelected.clear();
        m_bHiddedSelectedProducts = m_iNumHiddedSelectedProducts > 0;
    });
    WL_RETURN(rc.code, rc.message);
}

int CProductManager::IsHiddenHiddedSelectedProduct(int categoryId, int productId, bool &hidden)
{
    WL_TRACE_ENTRY();
    hidden = false;
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // An unknown category holds no hidden selection; that is no error to this question.
    if (const Category *cat = Find(categoryId))
        hidden = std::find(cat->hiddenSelected.begin(), cat->hiddenSelected.end(), productId) !=
                 cat->hiddenSelected.end();
    WL_RETURN(WL_OK, "");
}

int CProductManager::SetShowedProductAmount(int categoryId, int count)
{
    WL_TRACE_ENTRY();
    const TraceOutcome rc = OnCategory(categoryId, [&](Category &cat) { cat.shown = count; });
    WL_RETURN(rc.code, rc.code == WL_BAD_PARAMS ? "CProductManager::SetShowedProductAmount -> Bad Params" : rc.message);
}
