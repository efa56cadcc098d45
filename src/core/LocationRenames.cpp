#include "core/LocationRenames.h"

#include "core/ProjectManager.h"
#include "foundation/ResultCodes.h"

namespace {
// The map keyed by the new names, each taking what its origin held; names whose origin holds
// nothing are left to UpdateLocations. All read from the map as it was, so two locations may
// swap their names.
template <class Map>
Map Renamed(const Map &old, const std::vector<LocationRename> &list)
{
    Map renamed;
    for (const LocationRename &entry : list) {
        const auto found = entry.origin.empty() ? old.end() : old.find(entry.origin);
        if (found != old.end())
            renamed[entry.name] = found->second;
    }
    return renamed;
}
}

int UpdateRenamedLocations(ProjectManager &project, const std::vector<LocationRename> &list)
{
    ShopSettingsRecord s;
    int rc = project.GetProject(s);
    if (rc != WL_OK)
        return rc;
    s.taxvalues = Renamed(s.taxvalues, list);
    s.shippingtax = Renamed(s.shippingtax, list);
    for (auto &method : s.weightprices)
        method.second = Renamed(method.second, list);
    s.taxlocations.clear();
    std::vector<wxString> names;
    for (const LocationRename &entry : list) {
        if (s.taxvalues.count(entry.name))
            s.taxlocations.push_back(entry.name);
        names.push_back(entry.name);
    }
    rc = project.SetProject(s);
    return rc != WL_OK ? rc : project.UpdateLocations(names);
}
