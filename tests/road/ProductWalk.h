#pragma once
// Finding a product as a shop owner does in the detail view: from the first product on with the
// View menu's Next Product, until the title field shows it.
#include "road/Road.h"

#include <string>

class ProductWalk
{
public:
    // Shows the product of that title in the detail view; throws when no product has it.
    static void To(Road &road, const std::string &title);

    // The detail view's title and price fields.
    static const std::string TitleField;
    static const std::string PriceField;
};
