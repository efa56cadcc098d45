#pragma once
// What the publishing steps do through the windows again and again: choose the server the store
// goes to (the Server page of the shop settings and its servers dialog), publish with Actions →
// Publish until the progress window ends, and find the store the program generated.
#include "road/RoadSteps.h"

#include <string>
#include <vector>

class Publishing
{
public:
    // Chooses the profile on the Server page, first making it in the servers dialog when the list
    // lacks it (server 127.0.0.1, the test user, the protocol, the port and any connection count),
    // and types its remote folder.
    static void ChooseServer(Road &road, const RoadStore::ServerProfile &profile, int port);
    // Chooses Actions → Publish, passes the warning before it and waits until the progress
    // window's OK button wakes; answers the window's main message and leaves it open. shopServed:
    // a web server answers at the shop's address, so that no question about it may come. Beside
    // the road's other parts on a busy machine, the whole store may take minutes to travel.
    static std::string Publish(Road &road, int timeoutMs = 300000, bool shopServed = false);
    // The same in two halves: the command, up to the progress window's showing (the store is
    // saved and generated first), and the wait.
    static void Start(Road &road, int timeoutMs = 30000);
    static std::string WaitForEnd(Road &road, int timeoutMs = 300000, bool shopServed = false);
    // Answers what a publication asks on its way, as the shop owner does; throws on any other
    // question.
    static void AnswerQuestions(Road &road, bool shopServed = false);
    // The messages the progress window lists, one per row.
    static std::vector<std::string> ProgressMessages(Road &road);
    // The progress window's bar as "value/range".
    static std::string ProgressBar(Road &road);
    // Closes the ended progress window with OK.
    static void CloseProgress(Road &road);
    // The folder of the store the program generated last, below the user's data folder.
    static std::string GeneratedStore(Road &road);

    // The progress window's title while a publication runs.
    static const std::string ProgressTitle;
    // Its main message after a publication that went well.
    static const std::string Succeeded;
};
