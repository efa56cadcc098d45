/*
 * Checks the categories of a file and lists their indices with parents first. One pass rejects a
 * missing or repeated id and maps ids to indices, a second rejects an impossible parent, and a
 * third climbs from each category towards its top one. The climb depends on the passes before it:
 * every parent id is known by then. After a false answer the order may be partly filled.
 */
#include "core/CategoryLoadOrder.h"

#include "foundation/MessageText.h"

#include <wx/intl.h>

#include <map>

namespace {

wxString Named(const CategoryLoadOrder::Entry &entry)
{
    return wxString::Format("\"%s\" (id %d)", ShortForMessage(entry.name), entry.id);
}

} // namespace

bool CategoryLoadOrder::Arrange(const std::vector<Entry> &entries, std::vector<size_t> &order, wxString &reason)
{
    order.clear();
    std::map<int, size_t> byId;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries[i];
        if (entry.id < 0) {
            reason = wxString::Format(_("its category \"%s\" has no \"id\""), ShortForMessage(entry.name));
            return false;
        }
        if (!byId.emplace(entry.id, i).second) {
            reason = wxString::Format(_("its category \"%s\" has the id %d, which an earlier category already has"),
                                      ShortForMessage(entry.name), entry.id);
            return false;
        }
    }
    for (const Entry &entry : entries) {
        if (entry.parentId == entry.id) {
            reason = wxString::Format(_("its category %s names itself as its parent"), Named(entry));
            return false;
        }
        if (entry.parentId >= 0 && !byId.count(entry.parentId)) {
            reason = wxString::Format(_("its category %s names the parent %d, which does not exist"), Named(entry),
                                      entry.parentId);
            return false;
        }
    }
    // Each category after its chain of parents, walked once: 0 not yet, 1 on the walk, 2 placed.
    std::vector<char> state(entries.size(), 0);
    std::vector<size_t> chain;
    for (size_t start = 0; start < entries.size(); ++start) {
        chain.clear();
        // A parent that is already placed ends the climb, so each index enters a chain only once.
        for (size_t at = start; state[at] == 0;) {
            state[at] = 1;
            chain.push_back(at);
            if (entries[at].parentId < 0)
                break;
            at = byId.at(entries[at].parentId);
            // State 1 can only stem from this same climb, as a finished chain is set to 2
            // throughout.
            if (state[at] == 1) {
                reason = wxString::Format(_("its category %s is its own ancestor: its parents form a loop"),
                                          Named(entries[at]));
                return false;
            }
        }
        // The chain runs from child to parent and is placed backwards: if entry 0 has entry 1, a
        // top category, as its parent, the chain 0, 1 is placed as 1, 0.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            state[*it] = 2;
            order.push_back(*it);
        }
    }
    return true;
}
