/*
 * Steps through the products from the first one, reading the title field after each step, and
 * gives up once it has taken more steps than there are products.
 */
#include "road/ProductWalk.h"

#include "road/RoadSteps.h"

#include <wx/utils.h>

const std::string ProductWalk::TitleField = "#10005";
const std::string ProductWalk::PriceField = "#10002";

void ProductWalk::To(Road &road, const std::string &title)
{
    const std::string &main = RoadStore::MainTitle;
    // Either command is off when its view or product shows already.
    for (const char *command : {"View/Product Detail", "View/First Product"}) {
        try {
            road.Menu(main, command);
        } catch (const RoadError &) {
        }
    }
    for (size_t walked = 0; road.Find(main, TitleField).value != title; ++walked) {
        if (walked > RoadStore::Products.size())
            throw RoadError("no product " + title + " in the detail view");
        const std::string before = road.Find(main, TitleField).value;
        road.Menu(main, "View/Next Product");
        // Without this wait the loop could read the old title again; neighbouring products must
        // therefore have different titles.
        road.WaitUntil([&] { return road.Find(main, TitleField).value != before; }, "the next product");
    }
}
