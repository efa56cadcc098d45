#pragma once
// The Location Manager's list with renames: each name with the project location it came from
// (empty for a new one). A renamed location keeps its taxes, its tax on shipping and every weight
// method's prices; the list then becomes the project's as UpdateLocations makes it.
#include <wx/string.h>

#include <vector>

class ProjectManager;

struct LocationRename
{
    wxString name;
    wxString origin;
};

int UpdateRenamedLocations(ProjectManager &project, const std::vector<LocationRename> &list);
