#pragma once
// A preview asked for as a shop owner asks for it: a command of the Actions menu, its warnings
// answered, until the browser is asked to open a page of the generated store.
#include "road/Road.h"

#include <string>

class Preview
{
public:
    // Chooses the main window's menu command (e.g. "Actions/Preview Shop/Default Browser"), lets the
    // preview's warning go on and, with passWarnings, answers any other warning with OK; waits for
    // the browser's launch and returns its command line.
    static std::string Launch(Road &road, const std::string &menuPath, bool passWarnings, int timeoutMs);
};
