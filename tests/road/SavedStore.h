#pragma once
// The store the road has made and saved, kept for runs that walk only a later part of the road:
// each such run starts the program anew in folders of its own on a copy of it. The folder that
// keeps it is named by WL_ROAD_STORE; without it a run walks the road from its start.
#include "road/Road.h"

#include <string>

namespace SavedStore {
// The folder named by WL_ROAD_STORE, or "".
std::string Folder();
// Keeps the project as it is saved now in the folder, in place of what the folder held.
void Keep(Road &road);
// Copies the kept project into the run's own files and opens the copy on a newly started program.
void OpenCopy(Road &road);
// Starts the program, passes the tips if it shows them, and opens the project file through
// File → Open Shop, as a shop owner does after a restart.
void StartAndOpen(Road &road, const std::string &project);
} // namespace SavedStore
