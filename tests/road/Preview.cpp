/*
 * Gives a preview command and looks again and again until the list of launches grows, clicking
 * away warnings between looks.
 */
#include "road/Preview.h"

#include "road/RoadSteps.h"

std::string Preview::Launch(Road &road, const std::string &menuPath, bool passWarnings, int timeoutMs)
{
    // Counted before the command, so that an earlier launch is not taken for this one.
    const size_t launched = road.Launches().size();
    road.Menu(RoadStore::MainTitle, menuPath);
    road.WaitUntil(
        [&] {
            if (road.HasWindow("Preview Warning"))
                road.Click("Preview Warning", "#5100");
            if (passWarnings && road.HasWindow("Warning"))
                road.Click("Warning", "=OK");
            return road.Launches().size() > launched;
        },
        "the browser's launch", timeoutMs);
    return road.Launches().back();
}
